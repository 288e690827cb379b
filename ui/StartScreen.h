// What the main window shows after sign-in until a test is chosen: who is signed in, and
// where the tests are.
#pragma once

#include <windows.h>

#include <string>

// The line under the learner's name. The menu path is written with ">": the screen's
// raster fonts hold the letters of one code page, which has no arrow.
inline const std::wstring kChooseTestHint = L"Выберите тест в меню Файл > Тесты";

// The learner's name and the hint, each centred and wrapped to the client width, from the
// screen's top margin down, in the screen's fixed font.
void PaintStartScreen(HWND window, HDC dc, const std::wstring& learner);
