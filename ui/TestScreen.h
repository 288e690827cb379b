// The test screen's arithmetic and texts, apart from the drawing: the counter lines,
// the centring of a row, the growth of a measured size into a button's size and the
// size of a picture read from its bitmap file's headers.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The file header and the part of the info header that the screen reads of a picture.
constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
using BitmapHeaders = std::array<std::uint8_t, kBitmapFileHeaderSize + kBitmapInfoHeaderSize>;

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

// The width and height fields of the info header, signed as stored.
SIZE BitmapSizeFromHeaders(const BitmapHeaders& headers);

// True when the file header's offset of the pixels lies inside a file of that size.
bool IsPixelOffsetInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize);

// True when every byte of pixels the headers announce lies inside a file of that size:
// all rows of an uncompressed picture, the stated image size of a compressed one.
bool ArePixelsInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize);
