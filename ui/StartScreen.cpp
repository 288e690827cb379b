#include "ui/StartScreen.h"

#include <algorithm>

#include "common/Error.h"
#include "common/Handles.h"
#include "ui/ScreenLayout.h"
#include "ui/TestScreen.h"

namespace {

// A name is shown as it was typed: "&" is no mnemonic here.
constexpr UINT kCentredLines = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

// Draws the text centred between the side margins from y on; y moves on below it.
void DrawCentredLines(HDC dc, const std::wstring& text, int clientWidth, int& y)
{
    const int right = std::max(kSideMargin + 1, clientWidth - kSideMargin);
    RECT measured = {kSideMargin, y, right, y};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kCentredLines | DT_CALCRECT);
    RECT bounds = {kSideMargin, y, right, measured.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kCentredLines);
    y = AddClamped(measured.bottom, kBlockGap);
}

}  // namespace

void PaintStartScreen(HWND window, HDC dc, const std::wstring& learner)
{
    RECT client = {};
    CheckLastError(GetClientRect(window, &client) != FALSE);
    SetBkMode(dc, TRANSPARENT);
    CheckLastError(SetTextColor(dc, RGB(0, 0, 0)) != CLR_INVALID);
    const CSelection fixedFont(dc, GetStockObject(SYSTEM_FIXED_FONT));
    int y = kTopMargin;
    DrawCentredLines(dc, learner, client.right, y);
    DrawCentredLines(dc, kChooseTestHint, client.right, y);
}
