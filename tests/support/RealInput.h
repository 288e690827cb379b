// Real input for tests of Examdesk's windows: keys and mouse clicks put into the system's
// input queue with SendInput, and the program's own message loop run until it has handled
// them and all they caused.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct Key {
    WORD code;
    bool shift = false;
    bool alt = false;
    bool control = false;
};

// Puts each key, with its modifiers held around it, into the input queue; false when the
// system took fewer events than were given.
bool SendKeys(const std::vector<Key>& keys);

// The text typed character by character, as a keyboard of any layout would type it.
bool SendText(const std::wstring& text);

// A click of the left mouse button at a point of the screen, and at the centre of a window.
bool ClickAt(POINT screen);
bool ClickCentreOf(HWND window);

// A click of the left mouse button at a point of the window's client area.
bool ClickAt(HWND window, POINT client);

// The mouse wheel turned by notches (positive away from the user) with the pointer over
// the centre of the window, where the system sends the wheel's messages.
bool TurnWheelOver(HWND window, int notches);

// Runs the program's message loop (ui/MessageLoop.h) until no message waits and no
// message box of this thread is open: a thread timer's message comes only when no other
// one waits.
void RunUntilIdle(HACCEL accelerators);
