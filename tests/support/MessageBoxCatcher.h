// Catches the message boxes the code under test opens on this thread: records their
// caption, text and style and closes them with OK, so that no test waits on a box.
#pragma once

#include <windows.h>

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

class MessageBoxCatcher {
public:
    // Dialogs whose caption is in `ignoredCaptions` are left alone (a test drives them).
    explicit MessageBoxCatcher(std::set<std::wstring> ignoredCaptions = {});
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return m_boxes; }
    void Clear() { m_boxes.clear(); }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook;
    std::set<std::wstring> m_ignored;
    std::vector<CaughtBox> m_boxes;
    HWND m_lastBox = nullptr;
};
