#include "ui/StartScreen.h"

#include <algorithm>

#include "common/Error.h"
#include "common/Handles.h"
#include "model/ScreenLayout.h"
#include "ui/ScreenDpi.h"
#include "ui/TestScreen.h"

namespace {

// A name is shown as it was typed: "&" is no mnemonic here.
constexpr UINT kCentredLines = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

// Draws the text centred between the side margins from y on; y moves on below it.
void DrawCentredLines(HDC dc, const std::wstring& text, int clientWidth, int& y, const ScreenDistances& distances)
{
    const int left = distances.sideMargin;
    const int right = std::max(left + 1, clientWidth - left);
    RECT measured = {left, y, right, y};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kCentredLines | DT_CALCRECT);
    RECT bounds = {left, y, right, measured.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kCentredLines);
    y = AddClamped(measured.bottom, distances.blockGap);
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
    const CSelection fixedFont(dc, FixedFontAt(dpi));
    int y = distances.topMargin;
    DrawCentredLines(dc, learner, client.right, y, distances);
    DrawCentredLines(dc, kChooseTestHint, client.right, y, distances);
}
