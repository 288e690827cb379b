// The main window of Examdesk: its class, its creation and its window procedure.
#pragma once

#include <windows.h>

#include <cstddef>

// The instance the main window was created with; the about box is loaded from it.
extern HINSTANCE g_hInstance;
// String 103, the title at creation, and string 109, the window class name.
extern wchar_t g_windowTitle[100];
extern wchar_t g_windowClass[100];

// Registers the class under g_windowClass; a failure shows when the window is made.
void RegisterMainWindowClass(HINSTANCE instance);
// Makes, shows and paints the main window; false when it could not be made.
bool CreateMainWindow(HINSTANCE instance, int showCommand);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

// What a WM_COMMAND of the main window asks for.
enum class MainCommand { ChooseTest, Answer, Scroll, ShowMistakes, Guide, About, Exit, Ignore, Default };

struct CommandRequest {
    MainCommand command;
    // For ChooseTest: the 0-based position of the test in the catalogue.
    std::size_t testIndex;
    // For Scroll: the scroll bar request (SB_PAGEUP, SB_PAGEDOWN, SB_TOP, SB_BOTTOM).
    int scrollRequest = 0;
};

// The decision on a WM_COMMAND's wParam: the command in the low word, and for the
// push buttons of the screen, their notification code in the high word.
CommandRequest ClassifyCommand(WPARAM wParam);

// What a control's notice tells of the keyboard focus: buttons, the typed field and the
// drop-down lists each say it with codes of their own, which mean other things from the
// others. A menu's or an accelerator's command (codes 0 and 1) is none.
enum class FocusNotice { None, Gained, Lost };
FocusNotice ClassifyFocusNotice(WPARAM wParam);
