#include "tests/support/MessageBoxCatcher.h"

#include "tests/support/RealInput.h"
#include "tests/support/WindowText.h"

namespace {

thread_local MessageBoxCatcher* t_catcher = nullptr;

// The icon flag whose system icon the box's icon control shows.
UINT IconStyle(HWND box)
{
    const struct {
        UINT flag;
        const wchar_t* icon;
    } icons[] = {{MB_ICONWARNING, IDI_WARNING}, {MB_ICONERROR, IDI_ERROR}, {MB_ICONINFORMATION, IDI_INFORMATION},
                 {MB_ICONQUESTION, IDI_QUESTION}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
            continue;
        const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        for (const auto& icon : icons) {
            if (shown && shown == LoadIconW(nullptr, icon.icon))
                return icon.flag;
        }
        return shown ? MB_USERICON : 0;
    }
    return 0;
}

// The buttons flag for the set of push buttons the box shows (it is about to be shown
// when caught, so the buttons' own style tells which are meant to be seen).
UINT ButtonsStyle(HWND box)
{
    std::set<int> ids;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == L"Button" && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) && GetDlgCtrlID(child) != IDHELP)
            ids.insert(GetDlgCtrlID(child));
    }
    const struct {
        UINT flag;
        std::set<int> ids;
    } sets[] = {{MB_OK, {IDOK}},
                {MB_OKCANCEL, {IDOK, IDCANCEL}},
                {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
                {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
                {MB_YESNO, {IDYES, IDNO}},
                {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
                {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}}};
    for (const auto& known : sets) {
        if (known.ids == ids)
            return known.flag;
    }
    return MB_TYPEMASK;
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher(std::set<std::wstring> ignoredCaptions)
    : m_hook(SetWindowsHookExW(WH_CBT, HookProc, nullptr, GetCurrentThreadId())), m_ignored(std::move(ignoredCaptions))
{
    t_catcher = this;
}

MessageBoxCatcher::MessageBoxCatcher(BoxReply reply, std::set<std::wstring> ignoredCaptions)
    : MessageBoxCatcher(std::move(ignoredCaptions))
{
    m_reply = reply;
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
        // A box activated again (when another program's window took the activation for a
        // moment) is still one box.
        if (ours && box != self->m_lastBox && ClassName(box) == L"#32770" && !self->m_ignored.count(caption)) {
            self->m_lastBox = box;
            self->m_boxes.push_back(
                {caption, MessageBoxText(box), GetWindow(box, GW_OWNER), IconStyle(box) | ButtonsStyle(box)});
            self->Close(box);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Real input is sent once the box's own loop runs: while it is being activated, the
// keyboard focus is not in it yet.
void MessageBoxCatcher::Close(HWND box)
{
    if (m_reply)
        SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Reply);
    else
        PostMessageW(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK MessageBoxCatcher::Reply(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    MessageBoxCatcher* self = t_catcher;
    if (!self || !IsWindow(self->m_lastBox))
        return;
    const HWND button = GetDlgItem(self->m_lastBox, self->m_reply->button);
    if (self->m_reply->key)
        SendKeys({{self->m_reply->key}});
    else if (button)
        ClickCentreOf(button);
    else
        PostMessageW(self->m_lastBox, WM_COMMAND, IDOK, 0);
}
