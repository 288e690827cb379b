// The "Тесты" popup: one item per test of the catalogue, in the order the tests folder
// was searched, as the first entry of the "&Файл" popup.
#pragma once

#include <windows.h>

#include <string>

#include "common/Error.h"

// Scans the catalogue and builds the popup; a failure is shown in a box and the window
// goes on without the popup.
void BuildTestsMenu(HWND window);

std::wstring TestsMenuFailureText(const CError& error);
