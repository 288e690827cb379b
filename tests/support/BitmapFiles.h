// Bitmap files for tests and benchmarks: real 24-bit and 32-bit BMP files, and header bytes
// carrying any width and height, as outside files may.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The 14-byte file header and the 40-byte info header of a 24-bit bitmap; a negative
// height is a top-down bitmap.
std::string BitmapHeaderBytes(std::int32_t width, std::int32_t height);

// A whole bitmap file of one colour.
std::string BitmapBytes(std::int32_t width, std::int32_t height, COLORREF colour);

// A whole 32-bit bitmap file of one colour, every pixel with the alpha byte given.
std::string BitmapBytesWithAlpha(std::int32_t width, std::int32_t height, COLORREF colour, std::uint8_t alpha);
