#include "model/PictureFile.h"

#include "common/Error.h"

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

// Opens the picture for exclusive reading and hands the open file to `use`.
template <class Use>
auto WithPictureFile(const std::wstring& path, Use use)
{
    CFileHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    CheckLastError(file.Get() != INVALID_HANDLE_VALUE);
    return use(file);
}

// The system's bitmap loader reads the pixels at the file header's offset without
// comparing it with the file's size (Wine's faults on an offset beyond the end), so a
// picture from outside is refused before it gets there.
void CheckPixelOffset(const std::wstring& path)
{
    const bool inside = WithPictureFile(path, [](const CFileHandle& file) {
        LARGE_INTEGER size = {};
        CheckLastError(GetFileSizeEx(file.Get(), &size) != FALSE);
        return IsPixelOffsetInsideFile(ReadHeaders(file), static_cast<std::uint64_t>(size.QuadPart));
    });
    if (!inside)
        throw CError(static_cast<std::uint32_t>(ERROR_INVALID_DATA));
}

// Loaded as a bitmap of its own, not a shared one, so that its owner can delete it.
HGDIOBJ LoadCheckedBitmap(const std::wstring& path)
{
    CheckPixelOffset(path);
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
