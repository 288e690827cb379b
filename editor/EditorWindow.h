// The editor's main window: the list of the test's questions, the form of the selected
// one, the problems pane, and the menu's commands on files, edits and the test.
#pragma once

#include <windows.h>

#include <string>

// The window's class, registered once per process.
void RegisterEditorClass(HINSTANCE instance);

// A window with a new test, or with the file at path when one is given. Null when the
// window cannot be made.
HWND CreateEditorWindow(HINSTANCE instance, const std::wstring& path, int showCommand);

// Dispatches the thread's messages, offering each to the accelerators and then to the
// dialog keys of its top-level window (common/DialogKeys.h), until WM_QUIT.
int RunEditorLoop(HACCEL accelerators);

// The caption of the window: the file's name (or "Новый тест"), "*" while it has
// changes not saved, and the program's name.
std::wstring EditorCaption(const std::wstring& path, bool changed);
