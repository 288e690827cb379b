#include "tests/support/WindowText.h"

// Grows the buffer until the text fits, without asking for its length first: for another
// process's window that would send a message, and a hung program would hang the caller.
std::wstring WindowText(HWND window)
{
    for (std::size_t size = 256;; size *= 2) {
        std::wstring text(size, L'\0');
        const int copied = GetWindowTextW(window, text.data(), static_cast<int>(size));
        if (static_cast<std::size_t>(copied) + 1 < size) {
            text.resize(static_cast<std::size_t>(copied));
            return text;
        }
    }
}

std::wstring ClassName(HWND window)
{
    // Class names are at most 256 characters long.
    wchar_t name[257] = {};
    GetClassNameW(window, name, 257);
    return name;
}

std::wstring MessageBoxText(HWND box) { return WindowText(GetDlgItem(box, 0xFFFF)); }
