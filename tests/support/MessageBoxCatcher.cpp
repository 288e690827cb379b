#include "tests/support/MessageBoxCatcher.h"

#include "tests/support/WindowText.h"

namespace {

thread_local MessageBoxCatcher* t_catcher = nullptr;

}  // namespace

MessageBoxCatcher::MessageBoxCatcher(std::set<std::wstring> ignoredCaptions)
    : m_hook(SetWindowsHookExW(WH_CBT, HookProc, nullptr, GetCurrentThreadId())), m_ignored(std::move(ignoredCaptions))
{
    t_catcher = this;
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    UnhookWindowsHookEx(m_hook);
    t_catcher = nullptr;
}

LRESULT CALLBACK MessageBoxCatcher::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    MessageBoxCatcher* self = t_catcher;
    if (code == HCBT_ACTIVATE && self) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        const std::wstring caption = WindowText(box);
        // Wine reports the activation of other processes' windows to this hook as well;
        // only boxes of this thread are the code under test's.
        const bool ours = GetWindowThreadProcessId(box, nullptr) == GetCurrentThreadId();
        if (ours && ClassName(box) == L"#32770" && !self->m_ignored.count(caption)) {
            self->m_boxes.push_back({caption, MessageBoxText(box), GetWindow(box, GW_OWNER)});
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
