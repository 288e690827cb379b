// The DPI the test screen is drawn for, its fonts at that DPI, and the window's move to a
// monitor of another DPI. At 96 DPI the screen draws with the stock fonts; at other DPIs
// with fonts of the DPI's size, made once for each DPI and kept while the program runs.
#pragma once

#include <windows.h>

#include "model/TextMeasure.h"

// The window's DPI as the system gives it: its monitor's, where the system tells DPI by
// window; else the DPI of its device context.
int ScreenDpi(HWND window);

// The screen's fonts at the DPI: the stock fonts at 96 DPI.
ScreenFonts ScreenFontsAt(int dpi);

// The fixed-pitch font of the counters, the question and the answers' texts.
HGDIOBJ FixedFontAt(int dpi);

// The font the screen's buttons draw their captions in: the stock system font at 96 DPI,
// which a button draws with when it is given no font.
HGDIOBJ CaptionFontAt(int dpi);

// The font a control is given at the DPI: none at 96 DPI, where it draws with the
// system font.
HGDIOBJ ControlFontAt(int dpi);

// Gives a button the caption font of the DPI; at 96 DPI it keeps drawing with the system
// font.
void GiveCaptionFont(HWND button, int dpi);

// WM_DPICHANGED: the window takes the rectangle the system suggests for the new monitor,
// its buttons the caption font of the new DPI, and the screen is laid out and painted
// again for it.
void FollowDpiChange(HWND window, LPARAM suggestedRect);
