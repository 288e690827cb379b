#include "tests/support/BitmapFiles.h"

#include <cstdlib>

namespace {

constexpr std::uint32_t kHeadersSize = 54;

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int byte = 0; byte < size; ++byte)
        bytes.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
}

std::uint32_t RowSize(std::int32_t width)
{
    return (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
}

std::string Headers(std::int32_t width, std::int32_t height, std::uint32_t pixelBytes)
{
    std::string bytes = "BM";
    AppendLittleEndian(bytes, kHeadersSize + pixelBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, kHeadersSize, 4);
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, 24, 2);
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

std::string BitmapBytes(std::int32_t width, std::int32_t height, COLORREF colour)
{
    const std::uint32_t rows = static_cast<std::uint32_t>(std::abs(height));
    const std::uint32_t rowSize = RowSize(width);
    std::string bytes = Headers(width, height, rows * rowSize);
    std::string row;
    for (std::int32_t column = 0; column < width; ++column) {
        row.push_back(static_cast<char>(GetBValue(colour)));
        row.push_back(static_cast<char>(GetGValue(colour)));
        row.push_back(static_cast<char>(GetRValue(colour)));
    }
    row.resize(rowSize, '\0');
    for (std::uint32_t index = 0; index < rows; ++index)
        bytes += row;
    return bytes;
}
