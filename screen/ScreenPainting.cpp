#include "screen/ScreenPainting.h"

#include <algorithm>
#include <cstdlib>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "model/PictureFile.h"
#include "model/TextMeasure.h"

namespace {

// The room between a frame that stands for a picture and the file's name in it, at 96 DPI.
constexpr int kFramePadding = 6;

SIZE BitmapSize(const CGdiObject& bitmap)
{
    BITMAP header = {};
    CheckLastError(GetObjectW(bitmap.Get(), sizeof header, &header) != 0);
    return {header.bmWidth, header.bmHeight};
}

}  // namespace

void SetColour(HDC dc, COLORREF colour)
{
    CheckLastError(SetTextColor(dc, colour) != CLR_INVALID);
}

void DrawLine(HDC dc, int x, int y, std::wstring_view text)
{
    TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
}

// Only the lines inside the part of the window being painted are drawn: a text of a
// million characters costs no more to paint than the lines on screen.
void DrawCentredText(HDC dc, const std::wstring& text, const CentredTextLayout& layout)
{
    RECT paint = {};
    GetClipBox(dc, &paint);
    const int height = std::max(1, layout.lineHeight);
    const long long first = std::max(0LL, (static_cast<long long>(paint.top) - layout.top) / height);
    const long long last = (static_cast<long long>(paint.bottom) - layout.top) / height;
    const std::wstring_view view(text);
    for (long long line = first; line <= last && line < static_cast<long long>(layout.lines.size()); ++line) {
        const TextLine& piece = layout.lines[static_cast<std::size_t>(line)];
        DrawLine(dc, layout.left, AddClamped(layout.top, static_cast<int>(line * height)),
                 view.substr(piece.begin, piece.end - piece.begin));
    }
}

// The picture's rectangle, whichever way its measured size points.
RECT PictureRect(POINT place, SIZE size)
{
    const int right = AddClamped(place.x, size.cx);
    const int bottom = AddClamped(place.y, size.cy);
    return {std::min<int>(place.x, right), std::min<int>(place.y, bottom), std::max<int>(place.x, right),
            std::max<int>(place.y, bottom)};
}

// A picture drawn at the size its file gives is copied pixel for pixel; one scaled to the
// screen's DPI is stretched smoothly, each pixel of it averaged from the pixels it covers.
void DrawPicture(HDC dc, const std::wstring& path, POINT place, SIZE size)
{
    const CGdiObject bitmap = LoadPicture(path);
    const SIZE own = BitmapSize(bitmap);
    CMemoryDC memory(dc);
    CSelection picture(memory.Get(), bitmap.Get());
    if (std::abs(size.cx) == own.cx && std::abs(size.cy) == own.cy) {
        BitBlt(dc, place.x, place.y, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
        return;
    }
    const RECT target = PictureRect(place, size);
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, memory.Get(), 0,
               0, own.cx, own.cy, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

SIZE PictureFrameSize(HDC dc, const std::wstring& path, int dpi)
{
    const SIZE name = MeasureLine(dc, NameOfPath(path));
    const int padding = ScaleToDpi(kFramePadding, dpi);
    return {AddClamped(name.cx, 2 * padding), AddClamped(name.cy, 2 * padding)};
}

// In the place of a picture that cannot be shown: a frame with the file's name.
void DrawPictureFrame(HDC dc, const std::wstring& path, POINT place, int dpi)
{
    const SIZE size = PictureFrameSize(dc, path, dpi);
    const RECT frame = {place.x, place.y, AddClamped(place.x, size.cx), AddClamped(place.y, size.cy)};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetColour(dc, kBlack);
    const int padding = ScaleToDpi(kFramePadding, dpi);
    DrawLine(dc, AddClamped(place.x, padding), AddClamped(place.y, padding), NameOfPath(path));
}
