// What Testpack learns of an answer's picture file, as the test screen will take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "packer/TestWarnings.h"

// A picture as the test screen will take it: its size from the headers, then the bitmap
// loaded the same way.
PictureFacts ProbePicture(const std::wstring& path);

// Whether 32-bit pixels (blue, green, red, alpha) have an alpha channel that makes some
// of them transparent: a bitmap whose alpha is 0 throughout carries no channel at all.
bool HasTransparentParts(const std::uint8_t* pixels, std::size_t pixelCount);
