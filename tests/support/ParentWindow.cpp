/*
 * Makes and destroys the one native window each object owns; its messages go to DefWindowProcW.
 */
#include "tests/support/ParentWindow.h"

namespace {

const wchar_t* ParentClassName()
{
    // Initialised once, so the class is registered a single time however many windows are made;
    // later calls return the stored name.
    static const wchar_t* const name = [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = L"TestsParentWindow";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

}  // namespace

ParentWindow::ParentWindow(DWORD style, int width, int height)
    : m_window(CreateWindowExW(0, ParentClassName(), L"", style, 0, 0, width, height, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr))
{
}

ParentWindow::~ParentWindow() { DestroyWindow(m_window); }
