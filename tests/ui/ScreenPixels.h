// What a screen of the main window shows, compared from the pixels: a canvas on which a
// test draws what should be there, and the pixels of a device context's rectangle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "common/Handles.h"

// A bitmap of the given size filled with the window's background colour, with the
// screen's fixed font selected and text drawn without a background, as on the screen.
class Canvas {
public:
    Canvas(HDC like, SIZE size);
    HDC Dc() const { return m_dc.Get(); }
    SIZE Size() const { return m_size; }

private:
    SIZE m_size;
    CMemoryDC m_dc;
    CGdiObject m_bitmap;
    CSelection m_bitmapSelection;
    CSelection m_font;
};

// The pixels of the rectangle of width and height `size` at `from`, row by row.
std::vector<std::uint32_t> Pixels(HDC source, POINT from, SIZE size);
std::vector<std::uint32_t> Pixels(const Canvas& canvas);
