/*
 * Builds BMP files in memory as byte strings. Both kinds of whole file go through one routine,
 * which works out the padded row size, writes the headers from it, then repeats a single prepared
 * row. The header-only function uses the same header writer but adds no pixels, so its dimensions
 * never size a buffer.
 */
#include "tests/support/BitmapFiles.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr std::uint32_t kHeadersSize = 54;

// Shifts out the lowest byte first, whatever the host's byte order: 54 in four bytes becomes 36 00
// 00 00.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int byte = 0; byte < size; ++byte)
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

// Rows in a BMP file fill whole groups of four bytes. Adding 3 before the integer division rounds
// up: 5 pixels of 3 bytes give 15, then 18 / 4 * 4 = 16.
std::uint32_t RowSize(std::int32_t width, std::uint32_t bytesPerPixel)
{
    return (static_cast<std::uint32_t>(width) * bytesPerPixel + 3) / 4 * 4;
}

std::string Headers(std::int32_t width, std::int32_t height, std::uint32_t pixelBytes, std::uint32_t bitCount = 24)
{
    std::string bytes = "BM";
    AppendLittleEndian(bytes, kHeadersSize + pixelBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, kHeadersSize, 4);
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    // The cast keeps the bits of a negative height, so -2 is stored as FE FF FF FF and reads back
    // as -2.
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, bitCount, 2);
    AppendLittleEndian(bytes, BI_RGB, 4);
    AppendLittleEndian(bytes, pixelBytes, 4);
    AppendLittleEndian(bytes, 2835, 4);
    AppendLittleEndian(bytes, 2835, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 0, 4);
    return bytes;
}

}  // namespace

std::string BitmapHeaderBytes(std::int32_t width, std::int32_t height)
{
    return Headers(width, height, 0);
}

namespace {

// Every pixel the colour, followed by the alpha byte when one is given.
std::string BitmapOfOneColour(std::int32_t width, std::int32_t height, COLORREF colour, std::optional<std::uint8_t> alpha)
{
    // The sign of the height only tells the row order, so the row count drops it.
    const std::uint32_t rows = static_cast<std::uint32_t>(std::abs(height));
    const std::uint32_t rowSize = RowSize(width, alpha ? 4 : 3);
    std::string bytes = Headers(width, height, rows * rowSize, alpha ? 32 : 24);
    std::string row;
    for (std::int32_t column = 0; column < width; ++column) {
        // BMP pixels are stored blue, green, red, the reverse of the order in a COLORREF.
        row.push_back(static_cast<char>(GetBValue(colour)));
        row.push_back(static_cast<char>(GetGValue(colour)));
        row.push_back(static_cast<char>(GetRValue(colour)));
        if (alpha)
            row.push_back(static_cast<char>(*alpha));
    }
    // Pads the row to the size the headers were computed from; 32-bit rows already have it.
    row.resize(rowSize, '\0');
    for (std::uint32_t index = 0; index < rows; ++index)
        bytes += row;
    return bytes;
}

}  // namespace

std::string BitmapBytes(std::int32_t width, std::int32_t height, COLORREF colour)
{
    return BitmapOfOneColour(width, height, colour, std::nullopt);
}

std::string BitmapBytesWithAlpha(std::int32_t width, std::int32_t height, COLORREF colour, std::uint8_t alpha)
{
    return BitmapOfOneColour(width, height, colour, alpha);
}
