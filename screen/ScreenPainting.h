// The drawing of the test screen's pieces where the layout put them: lines of text in
// their colours, pictures and the frames that stand for pictures that cannot be shown.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "model/ScreenLayout.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kRed = RGB(225, 0, 0);

void SetColour(HDC dc, COLORREF colour);

void DrawLine(HDC dc, int x, int y, std::wstring_view text);

// The text's lines where its layout puts them, those inside the part being painted only.
void DrawCentredText(HDC dc, const std::wstring& text, const CentredTextLayout& layout);

// The picture's rectangle, whichever way its measured size points.
RECT PictureRect(POINT place, SIZE size);

// The picture of the file at place, at that size.
void DrawPicture(HDC dc, const std::wstring& path, POINT place, SIZE size);

// The frame that stands for a picture that cannot be shown, with the file's name in it
// in the dc's current font, at the DPI.
SIZE PictureFrameSize(HDC dc, const std::wstring& path, int dpi);
void DrawPictureFrame(HDC dc, const std::wstring& path, POINT place, int dpi);
