// The learners' guide: a web page beside the program, opened by "Справка" and F1.
#pragma once

#include <windows.h>

#include <string>

// The guide's file in the program folder.
std::wstring GuidePath();

// Opens the guide with the program the system opens web pages with. A guide that is not
// there, or that nothing opens, is told in the error box; the program goes on.
void ShowGuide(HWND window);
