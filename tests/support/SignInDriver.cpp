/*
 * Turns a list of steps into actions on the open sign-in dialog, driven by a thread timer. The
 * constructor publishes the script in g_script, through which the static Tick reaches it, so one
 * script at a time can be live; the destructor stops the timer before clearing the pointer.
 */
#include "tests/support/SignInDriver.h"

#include "ui/Resource.h"

namespace {

SignInScript* g_script = nullptr;

// Ticks after the last step before the dialog counts as left open: five seconds.
constexpr int kPatienceTicks = 500;
constexpr UINT kTickMs = 10;

}  // namespace

DialogStep TypeName(std::wstring name)
{
    return [name = std::move(name)](HWND dialog) { SetDlgItemTextW(dialog, IDC_USERNAME, name.c_str()); };
}

DialogStep Press(WORD button)
{
    // Posted, not sent: a click that opens a message box would hold a sending caller until the box
    // closed.
    return [button](HWND dialog) { PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); };
}

DialogStep PressKey(WPARAM key)
{
    return [key](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDC_USERNAME), WM_KEYDOWN, key, 0); };
}

DialogStep PressCloseButton()
{
    return [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); };
}

SignInScript::SignInScript(std::vector<DialogStep> steps) : m_steps(std::move(steps))
{
    g_script = this;
    m_timer = SetTimer(nullptr, 0, kTickMs, Tick);
}

SignInScript::~SignInScript()
{
    KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

void CALLBACK SignInScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    SignInScript* self = g_script;
    const HWND dialog = FindWindowW(L"#32770", kSignInCaption.c_str());
    if (!self || !dialog || GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId())
        return;
    self->m_dialog = dialog;
    // The index moves on before the step runs. With no steps left, idle ticks are counted, and the
    // 501st ends the dialog.
    if (self->m_next < self->m_steps.size())
        self->m_steps[self->m_next++](dialog);
    else if (++self->m_idleTicks > kPatienceTicks)
        EndDialog(dialog, kAbandonedDialog);
}
