/*
 * Moves the window's content under its vertical scroll bar. No variable here holds the position:
 * each operation reads the bar back from the window and works out a target row, which ScrollTo
 * clamps and stores in the bar before invalidating the window. The scrolling functions rely on the
 * range FitScrollBar has set, and do nothing while the bar is hidden.
 */
#include "ui/ScreenScroll.h"

#include "model/ScreenLayout.h"
#include "screen/ScreenDpi.h"

namespace {

// A line of the scroll bar's arrows at 96 DPI; a notch of the wheel is three of them.
constexpr int kScrollLine = 20;

int ScrollLine(HWND window)
{
    return ScaleToDpi(kScrollLine, ScreenDpi(window));
}
constexpr int kLinesPerNotch = 3;

struct BarState {
    bool shown;
    SCROLLINFO info;
};

BarState ReadBar(HWND window)
{
    BarState bar = {false, {}};
    bar.info.cbSize = sizeof bar.info;
    bar.info.fMask = SIF_ALL;
    // A range that fits in one page counts as hidden: FitScrollBar's 1, 1, 0 gives 0 - 0 + 1 = 1,
    // not above a page of 1.
    bar.shown = GetScrollInfo(window, SB_VERT, &bar.info) != FALSE &&
                static_cast<long long>(bar.info.nMax) - bar.info.nMin + 1 > bar.info.nPage;
    return bar;
}

void SetBar(HWND window, int contentHeight, int clientHeight, int position)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // nMax is the last row itself, so 900 rows give 899; ScrollTo adds the 1 back.
    info.nMax = contentHeight - 1;
    info.nPage = static_cast<UINT>(clientHeight);
    info.nPos = position;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

int ClientHeight(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return client.bottom;
}

// The whole screen is painted again at the new position: the rows, the pictures and the
// buttons all move.
void ScrollTo(HWND window, int position)
{
    const BarState bar = ReadBar(window);
    if (!bar.shown)
        return;
    const int contentHeight = bar.info.nMax + 1;
    const int clamped = ClampScrollPosition(position, contentHeight, ClientHeight(window));
    if (clamped == bar.info.nPos)
        return;
    SetBar(window, contentHeight, ClientHeight(window), clamped);
    InvalidateRect(window, nullptr, TRUE);
}

// The result may leave the range, as 10 less a line of 20 gives -10; ScrollTo clamps it.
int RequestedPosition(const SCROLLINFO& info, int request, int line)
{
    const int page = static_cast<int>(info.nPage);
    switch (request) {
    case SB_LINEUP:
        return info.nPos - line;
    case SB_LINEDOWN:
        return AddClamped(info.nPos, line);
    case SB_PAGEUP:
        return info.nPos - page;
    case SB_PAGEDOWN:
        return AddClamped(info.nPos, page);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The scroll message carries only 16 bits of the thumb's position; nTrackPos holds 32.
        return info.nTrackPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return info.nMax;
    default:
        return info.nPos;
    }
}

}  // namespace

int FitScrollBar(HWND window, int contentBottom, int clientHeight, bool fromTheTop, const ScreenDistances& distances)
{
    const BarState bar = ReadBar(window);
    if (contentBottom <= clientHeight) {
        // A range no larger than the page hides the bar.
        if (bar.shown)
            SetBar(window, 1, 1, 0);
        return 0;
    }
    const int contentHeight = ScrolledContentHeight(contentBottom, distances);
    // A bar that was hidden has no position to keep, so the rows start at 0.
    const int position =
        ClampScrollPosition(fromTheTop || !bar.shown ? 0 : bar.info.nPos, contentHeight, clientHeight);
    SetBar(window, contentHeight, clientHeight, position);
    return position;
}

void ScrollScreen(HWND window, int request)
{
    const BarState bar = ReadBar(window);
    if (bar.shown)
        ScrollTo(window, RequestedPosition(bar.info, request, ScrollLine(window)));
}

void ScrollScreenByWheel(HWND window, int delta)
{
    const BarState bar = ReadBar(window);
    // Multiplying first keeps part notches: with a 20-pixel line, a delta of 30 gives 30 * 3 * 20
    // / 120 = 15 rows towards the top.
    if (bar.shown)
        ScrollTo(window, bar.info.nPos - delta * kLinesPerNotch * ScrollLine(window) / WHEEL_DELTA);
}

void ScrollIntoView(HWND window, HWND child)
{
    const BarState bar = ReadBar(window);
    if (!bar.shown || !IsWindowVisible(child))
        return;
    RECT bounds = {};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
    const int position = bar.info.nPos;
    // Client coordinates already include the scrolling, so it is added back: a top of 300 at
    // position 200 is content row 500.
    ScrollTo(window, PositionShowing(position, AddClamped(bounds.top, position), AddClamped(bounds.bottom, position),
                                     ClientHeight(window)));
}
