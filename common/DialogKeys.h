// The keys a program's windows share with its dialogs: a message offered to the
// accelerators and then to the dialog keys (Tab, the arrows, mnemonics, Enter) of the
// top-level window it is for, whichever of its controls has the focus.
#pragma once

#include <windows.h>

// True when the accelerators or the dialog keys took the message; the message loop then
// neither translates nor dispatches it.
bool TakenByTopLevelWindow(HACCEL accelerators, MSG& message);
