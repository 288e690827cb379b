// Lines of text the test screen draws, checked from the pixels: the same text drawn apart
// in the screen's fixed font on the window's background, compared pixel by pixel.
#pragma once

#include <windows.h>

#include <string>

// The text's extent in the screen's fixed font.
SIZE FixedFontExtent(HWND window, const std::wstring& text);

struct DrawnTextComparison {
    // Pixels of the client area from `at` on that differ from the text drawn apart.
    int differing;
    // Black pixels of the text drawn apart: how much there was to compare.
    int ink;
};

DrawnTextComparison CompareWithFixedFontText(HWND window, const std::wstring& text, POINT at);
