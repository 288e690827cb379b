// The bitmap files that answers name: their size from the headers, and the bitmap
// itself, loaded only once its headers are sound.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Handles.h"

// The file header and the part of the info header that is read of a picture.
constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
using BitmapHeaders = std::array<std::uint8_t, kBitmapFileHeaderSize + kBitmapInfoHeaderSize>;

// The width and height fields of the info header, signed as stored.
SIZE BitmapSizeFromHeaders(const BitmapHeaders& headers);

// True when the file header's offset of the pixels lies inside a file of that size.
bool IsPixelOffsetInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize);

// True when every byte of pixels the headers announce lies inside a file of that size:
// all rows of an uncompressed picture, the stated image size of a compressed one.
bool ArePixelsInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize);

// The size the picture's headers give. Raises CError when the file cannot be opened.
SIZE ReadPictureSize(const std::wstring& path);

// The picture as a bitmap of its own. Raises CError when the file cannot be opened, its
// pixels would lie beyond its end, or the system cannot read it as a bitmap.
CGdiObject LoadPicture(const std::wstring& path);
