// The message box of the failure handlers and the composition of its text. A handler's
// text is its own Russian sentence followed by the error's full text; a sentence about a
// file names it in double quotes.
#pragma once

#include <string>

#include "common/Error.h"

// "<sentence>. <full text>"
std::wstring ComposeFailureText(const std::wstring& sentence, const CError& error);
// "<sentence>: \"<path>\". <full text>"
std::wstring ComposeFileFailureText(const std::wstring& sentence, const std::wstring& path, const CError& error);

// The box every handler shows: no owner window, the caption "Ошибка", the warning icon.
void ShowErrorBox(const std::wstring& text);
