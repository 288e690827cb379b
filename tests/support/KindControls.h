// The controls of each kind of question driven with real input, as a learner uses them:
// check boxes clicked, words typed into the field, drop-down lists opened and an entry
// chosen with the mouse or the keyboard. They work on a window of this process or of
// another one; `settle` lets the window handle what was put into the input queue (in
// this process: run its message loop; from another one: wait for it).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

using Settle = std::function<void()>;

// A click on the check box's mark, at the left of its caption.
bool ClickCheckMark(HWND box, const Settle& settle);

// The field clicked into, then the text typed.
bool TypeIntoField(HWND field, const std::wstring& text, const Settle& settle);

// The list dropped by a click on it, then the entry (0 the first, the one for none)
// clicked in the list it dropped.
bool ChooseWithMouse(HWND list, int entry, const Settle& settle);

// The list reached by a click, then the entry chosen with Home and Down, the list left
// closed.
bool ChooseWithKeys(HWND list, int entry, const Settle& settle);

// What a list and a field show.
int ChosenEntryOf(HWND list);
std::wstring FieldTextOf(HWND field);
