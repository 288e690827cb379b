// The test screen's arithmetic and texts, apart from the drawing: the counter lines,
// the centring of a row and the growth of a measured size into a button's size.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct CounterLine {
    std::wstring text;
    COLORREF colour;
};

// Tries, questions, right answers and wrong answers, each a label and a number.
std::array<CounterLine, 4> ComposeCounterLines(std::size_t tries, std::size_t questions, std::int32_t rightCount,
                                               std::int32_t wrongCount);

// The left edge of a row of the given width centred in the client width; halves are
// truncated, so a row wider than the client starts left of it.
int CentredLeft(int clientWidth, int rowWidth);

// value + step, held at the limits of int: picture sizes come from files.
int AddClamped(int value, int step);
