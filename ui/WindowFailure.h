// A failure that ended the handling of a main-window message. The window procedure holds
// it instead of letting the exception unwind through the system's dispatch frames; the
// message loop then ends and shows it.
#pragma once

#include "common/Error.h"

// The first failure is kept; later ones cannot happen, since the window's handlers do
// nothing that can fail once one is held.
void RecordWindowFailure(const CError& error);
bool HasWindowFailure();
// The held failure, or null. It stays held for the rest of the process.
const CError* RecordedWindowFailure();
// Lets the window's handlers run again (used where a new main window is made).
void ForgetWindowFailure();
