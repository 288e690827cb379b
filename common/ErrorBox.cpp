/*
 * Builds failure texts and shows them; the file variant only extends the sentence with the quoted
 * path and leaves the rest to ComposeFailureText.
 */
#include "common/ErrorBox.h"

#include <windows.h>

std::wstring ComposeFailureText(const std::wstring& sentence, const CError& error)
{
    return sentence + L". " + error.GetFullText();
}

std::wstring ComposeFileFailureText(const std::wstring& sentence, const std::wstring& path, const CError& error)
{
    return ComposeFailureText(sentence + L": \"" + path + L"\"", error);
}

void ShowErrorBox(const std::wstring& text) { MessageBoxW(nullptr, text.c_str(), L"Ошибка", MB_ICONWARNING); }
