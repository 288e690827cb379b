// The sign-in dialog worked as a user works it: the name typed, a button or key pressed.
// The steps act on the open dialog alike when it is this thread's or another process's.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The dialog's caption, by which it is found.
inline const std::wstring kSignInCaption = L"Новый пользователь";

using DialogStep = std::function<void(HWND dialog)>;

// The name field holds the text, as if typed.
DialogStep TypeName(std::wstring name);
// The button (IDOK, IDCANCEL) is clicked.
DialogStep Press(WORD button);
// The key is pressed in the name field.
DialogStep PressKey(WPARAM key);
// The close button of the dialog's caption is clicked.
DialogStep PressCloseButton();

// What a dialog left open long after the last step is ended with, so that no test waits
// on it.
constexpr INT_PTR kAbandonedDialog = 99;

// Plays the steps on this thread's sign-in dialog, one per tick of a thread timer, which
// the dialog's own message loop dispatches; so each step finds the boxes of the one
// before it already closed. The script is made before the dialog is opened.
class SignInScript {
public:
    explicit SignInScript(std::vector<DialogStep> steps);
    ~SignInScript();
    SignInScript(const SignInScript&) = delete;
    SignInScript& operator=(const SignInScript&) = delete;

    std::size_t StepsPlayed() const { return m_next; }
    // The dialog the steps were played on; null before the first.
    HWND Dialog() const { return m_dialog; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::vector<DialogStep> m_steps;
    std::size_t m_next = 0;
    int m_idleTicks = 0;
    UINT_PTR m_timer = 0;
    HWND m_dialog = nullptr;
};
