// A plain top-level window of the tests' own class, standing in for the main window as
// the parent of the answers' radio buttons and of the answer button.
#pragma once

#include <windows.h>

class ParentWindow {
public:
    explicit ParentWindow(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int width = 400, int height = 300);
    ~ParentWindow();
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window;
};
