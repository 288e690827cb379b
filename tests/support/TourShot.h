// The screenshot tours' one step: a line "SHOT <name> <left> <top> <width> <height>" on
// standard output, then a wait for a line on standard input, which the caller writes once
// it has taken the picture of that part of the screen.
#pragma once

#include <windows.h>

void Shot(const char* name, RECT bounds);
// The window's place on the screen, its frame included.
void Shot(const char* name, HWND window);
