/*
 * Draws the learner's name and the hint in two passes: the first measures each text wrapped to the
 * column, the second draws it in the rectangle StackTexts made from those heights. Both passes use
 * the same font, column and wrapping flags, without which a text could outgrow its rectangle.
 */
#include "ui/StartScreen.h"

#include <array>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "model/ScreenLayout.h"
#include "screen/ScreenDpi.h"
#include "ui/TestScreen.h"

namespace {

// A name is shown as it was typed: "&" is no mnemonic here.
constexpr UINT kCentredLines = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

// The height of the text wrapped in the column as it is drawn there.
int MeasureCentredLines(HDC dc, const std::wstring& text, TextColumn column)
{
    // DT_CALCRECT draws nothing and moves the bottom to the last line's end; with the top at 0,
    // that bottom is the height.
    RECT measured = {column.left, 0, column.right, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kCentredLines | DT_CALCRECT);
    return measured.bottom;
}

}  // namespace

void PaintStartScreen(HWND window, HDC dc, const std::wstring& learner)
{
    RECT client = {};
    CheckLastError(GetClientRect(window, &client) != FALSE);
    SetBkMode(dc, TRANSPARENT);
    CheckLastError(SetTextColor(dc, RGB(0, 0, 0)) != CLR_INVALID);
    const int dpi = ScreenDpi(window);
    const ScreenDistances distances = DistancesAt(dpi);
    // Selected before the measuring, since the heights depend on the font.
    const CSelection fixedFont(dc, FixedFontAt(dpi));
    const std::array<const std::wstring*, 2> texts = {&learner, &kChooseTestHint};
    const TextColumn column = StartTextColumn(client.right, distances);
    std::vector<int> heights;
    for (const std::wstring* text : texts)
        heights.push_back(MeasureCentredLines(dc, *text, column));
    const std::vector<RECT> places = StackTexts(column, heights, distances);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        // DrawTextW takes a rectangle it may change, so it gets a copy.
        RECT place = places[index];
        DrawTextW(dc, texts[index]->c_str(), static_cast<int>(texts[index]->size()), &place, kCentredLines);
    }
}
