// The test screen's vertical scroll bar: shown while the screen's rows are taller than
// the client area. Its position is the row of the content at the client area's top;
// the bar itself holds it, and every paint moves the rows up by it.
#pragma once

#include <windows.h>

#include "model/ScreenLayout.h"

// Sets the bar for a screen whose rows end at contentBottom, and gives the position to
// paint with; a new question starts from the top.
int FitScrollBar(HWND window, int contentBottom, int clientHeight, bool fromTheTop,
                 const ScreenDistances& distances);

// Scrolls as a scroll bar request asks (SB_LINEUP to SB_BOTTOM, the thumb's tracking
// among them) and repaints; a line is scaled to the window's DPI.
void ScrollScreen(HWND window, int request);

// Scrolls by the turn of the mouse wheel (WHEEL_DELTA a notch, positive away from the
// learner).
void ScrollScreenByWheel(HWND window, int delta);

// Scrolls, when needed, so that the child window lies inside the client area.
void ScrollIntoView(HWND window, HWND child);
