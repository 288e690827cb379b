// Catches the message boxes the code under test opens on this thread: records their
// caption, text and style and closes them with OK, or with real input as a user answers a
// question box, so that no test waits on a box.
#pragma once

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

struct CaughtBox {
    std::wstring caption;
    std::wstring text;
    HWND owner;
    // The MB_ flags of what the box shows: its icon (MB_ICONWARNING, ..., 0 for none)
    // and its buttons (MB_OK, MB_YESNO, ...).
    UINT style;
};

// Real input that answers a box once it shows: a key typed into it when `key` is not 0,
// else a click on its button of id `button`; a box without that button gets OK.
struct BoxReply {
    WORD key;
    int button;
};

class MessageBoxCatcher {
public:
    // Dialogs whose caption is in `ignoredCaptions` are left alone (a test drives them).
    explicit MessageBoxCatcher(std::set<std::wstring> ignoredCaptions = {});
    // Every box is answered with the reply instead of OK.
    explicit MessageBoxCatcher(BoxReply reply, std::set<std::wstring> ignoredCaptions = {});
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return m_boxes; }
    void Clear() { m_boxes.clear(); }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK Reply(HWND, UINT, UINT_PTR timer, DWORD);
    void Close(HWND box);

    HHOOK m_hook;
    std::set<std::wstring> m_ignored;
    std::optional<BoxReply> m_reply;
    std::vector<CaughtBox> m_boxes;
    HWND m_lastBox = nullptr;
};
