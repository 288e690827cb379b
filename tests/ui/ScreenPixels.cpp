/*
 * Draws an expected picture off screen and reads a rectangle of a device context back as 32-bit
 * values, so that the two compare as vectors.
 */
#include "tests/ui/ScreenPixels.h"

Canvas::Canvas(HDC like, SIZE size)
    : m_size(size),
      m_dc(like),
      m_bitmap(CreateCompatibleBitmap(like, size.cx, size.cy)),
      m_bitmapSelection(m_dc.Get(), m_bitmap.Get()),
      m_font(m_dc.Get(), GetStockObject(SYSTEM_FIXED_FONT))
{
    const RECT all = {0, 0, size.cx, size.cy};
    FillRect(m_dc.Get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(m_dc.Get(), TRANSPARENT);
}

std::vector<std::uint32_t> Pixels(HDC source, POINT from, SIZE size)
{
    BITMAPINFO info = {};
    // The negative height makes the section top-down: the first value is the top left pixel, and
    // at 32 bits the rows follow without padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const CGdiObject section(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CMemoryDC copy(source);
    const CSelection selected(copy.Get(), section.Get());
    BitBlt(copy.Get(), 0, 0, size.cx, size.cy, source, from.x, from.y, SRCCOPY);
    // GDI may batch the copy, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    return std::vector<std::uint32_t>(first, first + static_cast<std::size_t>(size.cx) * size.cy);
}

std::vector<std::uint32_t> Pixels(const Canvas& canvas) { return Pixels(canvas.Dc(), {0, 0}, canvas.Size()); }
