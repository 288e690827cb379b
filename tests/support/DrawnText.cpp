/*
 * Draws the expected text into a memory bitmap of exactly its extent, then compares that bitmap
 * with the window's pixels from the given point on.
 */
#include "tests/support/DrawnText.h"

#include "common/Handles.h"

SIZE FixedFontExtent(HWND window, const std::wstring& text)
{
    const CWindowDC screen(window);
    const CSelection font(screen.Get(), GetStockObject(SYSTEM_FIXED_FONT));
    SIZE size = {};
    GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

DrawnTextComparison CompareWithFixedFontText(HWND window, const std::wstring& text, POINT at)
{
    // An empty text has no width, so both counts stay zero; a test needs the ink count to tell
    // that from a real match.
    const SIZE size = FixedFontExtent(window, text);
    const CWindowDC screen(window);
    const CMemoryDC drawn(screen.Get());
    const CGdiObject bitmap(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    // Locals are destroyed in reverse order, so the selections end before the bitmap and device
    // context they use.
    const CSelection bitmapSelection(drawn.Get(), bitmap.Get());
    const CSelection drawnFont(drawn.Get(), GetStockObject(SYSTEM_FIXED_FONT));
    const RECT cell = {0, 0, size.cx, size.cy};
    FillRect(drawn.Get(), &cell, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(drawn.Get(), TRANSPARENT);
    TextOutW(drawn.Get(), 0, 0, text.c_str(), static_cast<int>(text.size()));
    DrawnTextComparison comparison = {0, 0};
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF expected = GetPixel(drawn.Get(), x, y);
            // A pixel outside the visible area reads as CLR_INVALID and so counts as differing.
            comparison.differing += GetPixel(screen.Get(), at.x + x, at.y + y) != expected;
            comparison.ink += expected == RGB(0, 0, 0);
        }
    }
    return comparison;
}
