// The sign-in dialog, dialog 129: asks for the user's surname and first name and signs
// the user in; it ends with IDOK only once the name was accepted.
#pragma once

#include <windows.h>

#include <string>

#include "common/Error.h"

INT_PTR CALLBACK SignInDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

// The text of the box shown when a name could not be read or was refused.
std::wstring SignInFailureText(const CError& error);
