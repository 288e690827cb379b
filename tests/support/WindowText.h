// What a window shows of itself, for this process's windows and another's alike.
#pragma once

#include <windows.h>

#include <string>

// The window's text: a top-level window's caption, a control's label or contents.
std::wstring WindowText(HWND window);

// The name of the window's class, such as "#32770" for a dialog or message box.
std::wstring ClassName(HWND window);

// The message of a message box: the text of its static control 0xFFFF.
std::wstring MessageBoxText(HWND box);
