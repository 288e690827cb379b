// The message loop of Examdesk, with the top-level error box.
#pragma once

#include <windows.h>

// Dispatches the thread's messages, offering each to the accelerators and then to the
// dialog keys (Tab, the arrows, Enter) of its top-level window first, until WM_QUIT or
// until a main-window handler failed. A failure is then shown once in the
// top-level error box. Returns the wParam of the last message retrieved.
int RunMessageLoop(HACCEL accelerators);
