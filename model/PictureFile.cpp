#include "model/PictureFile.h"

#include <cstdlib>

#include "common/Error.h"
#include "common/Files.h"

namespace {

std::int32_t ReadLittleEndian32(const BitmapHeaders& headers, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t byte = 4; byte-- > 0;)
        value = (value << 8) | headers[offset + byte];
    return static_cast<std::int32_t>(value);
}

// What a short file does not hold stays zero.
BitmapHeaders ReadHeaders(const CFileHandle& file)
{
    BitmapHeaders headers = {};
    DWORD read = 0;
    ReadFile(file.Get(), headers.data(), kBitmapFileHeaderSize, &read, nullptr);
    ReadFile(file.Get(), headers.data() + kBitmapFileHeaderSize, kBitmapInfoHeaderSize, &read, nullptr);
    return headers;
}

// Opens the picture to read, as other sessions of the class may at the same moment, and
// hands the open file to `use`.
template <class Use>
auto WithPictureFile(const std::wstring& path, Use use)
{
    const CFileHandle file = OpenToRead(path, kShareWithReaders);
    return use(file);
}

// The system's bitmap loader reads the pixels at the file header's offset, as many rows
// as the headers say, without comparing them with the file's size (Wine's faults on an
// offset beyond the end and on a file cut short of its rows), so a picture from outside
// is refused before it gets there.
void CheckPixelsInsideFile(const std::wstring& path)
{
    const bool inside = WithPictureFile(path, [](const CFileHandle& file) {
        LARGE_INTEGER size = {};
        CheckLastError(GetFileSizeEx(file.Get(), &size) != FALSE);
        return ArePixelsInsideFile(ReadHeaders(file), static_cast<std::uint64_t>(size.QuadPart));
    });
    if (!inside)
        throw CError(static_cast<std::uint32_t>(ERROR_INVALID_DATA));
}

// Loaded as a bitmap of its own, not a shared one, so that its owner can delete it.
HGDIOBJ LoadCheckedBitmap(const std::wstring& path)
{
    CheckPixelsInsideFile(path);
    HANDLE bitmap = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                               LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADTRANSPARENT);
    CheckLastError(bitmap != nullptr);
    return bitmap;
}

}  // namespace

SIZE BitmapSizeFromHeaders(const BitmapHeaders& headers)
{
    constexpr std::size_t widthOffset = kBitmapFileHeaderSize + 4;
    constexpr std::size_t heightOffset = kBitmapFileHeaderSize + 8;
    return {ReadLittleEndian32(headers, widthOffset), ReadLittleEndian32(headers, heightOffset)};
}

bool IsPixelOffsetInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize)
{
    constexpr std::size_t pixelOffsetOffset = 10;
    return static_cast<std::uint32_t>(ReadLittleEndian32(headers, pixelOffsetOffset)) < fileSize;
}

SIZE ReadPictureSize(const std::wstring& path)
{
    return WithPictureFile(path, [](const CFileHandle& file) { return BitmapSizeFromHeaders(ReadHeaders(file)); });
}

CGdiObject LoadPicture(const std::wstring& path) { return CGdiObject(LoadCheckedBitmap(path)); }

bool ArePixelsInsideFile(const BitmapHeaders& headers, std::uint64_t fileSize)
{
    const auto field = [&](std::size_t offset) { return static_cast<std::uint32_t>(ReadLittleEndian32(headers, offset)); };
    const auto shortField = [&](std::size_t offset) { return field(offset) & 0xFFFFu; };
    const std::uint64_t infoSize = field(14);
    const bool coreHeader = infoSize == 12;
    // Sizes in 64 bits: a width or height of -2^31 has no positive int.
    const std::uint64_t width = coreHeader ? shortField(18) : std::llabs(static_cast<std::int32_t>(field(18)));
    const std::uint64_t height = coreHeader ? shortField(20) : std::llabs(static_cast<std::int32_t>(field(22)));
    const std::uint64_t bitCount = coreHeader ? shortField(24) : shortField(28);
    const std::uint32_t compression = coreHeader ? BI_RGB : field(30);
    const std::uint64_t coloursUsed = coreHeader ? 0 : field(46);
    // The loader reads the colour table (at most 256 entries, all that the bit count can
    // name when the header gives none) and the masks of a bit-field picture after the
    // info header, and the pixels from the file header's offset, or right after the
    // colours when the offset is 0.
    constexpr std::uint64_t kMostColours = 256;
    const std::uint64_t tableColours = coloursUsed != 0 ? (coloursUsed < kMostColours ? coloursUsed : kMostColours)
                                       : bitCount <= 8 ? std::uint64_t{1} << bitCount
                                                       : 0;
    const std::uint64_t masks = compression == BI_BITFIELDS && infoSize == 40 ? 12 : 0;
    const std::uint64_t pixelsAfter = kBitmapFileHeaderSize + infoSize + masks + tableColours * (coreHeader ? 3 : 4);
    const std::uint64_t pixelOffset = field(10) == 0 ? pixelsAfter : field(10);
    if (pixelOffset < pixelsAfter || pixelOffset >= fileSize)
        return false;
    const std::uint64_t room = fileSize - pixelOffset;
    if (compression != BI_RGB && compression != BI_BITFIELDS)
        return field(34) <= room;
    // rowBytes * height <= room, without the product, which can pass 64 bits.
    const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return height == 0 || rowBytes <= room / height;
}
