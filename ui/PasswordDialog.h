// The small dialog that asks for a test's password before its first question.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Asks for the password of the test of that name, owned by the window; the text typed,
// or none when the learner cancelled.
std::optional<std::wstring> AskTestPassword(HWND owner, const std::wstring& testName);

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
