/*
 * Loads a picture file and reports whether it is missing, not a bitmap, or a bitmap with its
 * height and transparency. A failure raised as CError while reading or loading becomes part of the
 * result, with its text, instead of reaching the caller.
 */
#include "packer/PictureProbe.h"

#include <cstdlib>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "model/PictureFile.h"

bool HasTransparentParts(const std::uint8_t* pixels, std::size_t pixelCount)
{
    // Alphas 0 and 0 or 255 and 255 give false, 0 and 255 give true; a single pixel of alpha 128
    // sets both flags and gives true.
    bool anyOpaque = false;
    bool anyTransparent = false;
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
        const std::uint8_t alpha = pixels[4 * pixel + 3];
        anyOpaque = anyOpaque || alpha != 0;
        anyTransparent = anyTransparent || alpha != 0xFF;
    }
    return anyOpaque && anyTransparent;
}

namespace {

// The loader keeps a 32-bit picture's pixels as the file has them, alpha bytes included.
bool BitmapHasTransparentParts(const CGdiObject& bitmap)
{
    DIBSECTION section = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for another bitmap it returns a
    // smaller size, and there are no pixels to read.
    if (GetObjectW(bitmap.Get(), sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32 ||
        section.dsBm.bmBits == nullptr)
        return false;
    // The height can be negative for rows stored top down, hence the absolute value. Rows of
    // 32-bit pixels need no padding, so the pixels lie in one unbroken run.
    const auto pixelCount = static_cast<std::size_t>(section.dsBm.bmWidth) * std::abs(section.dsBm.bmHeight);
    return HasTransparentParts(static_cast<const std::uint8_t*>(section.dsBm.bmBits), pixelCount);
}

}  // namespace

PictureFacts ProbePicture(const std::wstring& path)
{
    if (!IsExistingFile(path))
        return {PictureFacts::Kind::Missing};
    try {
        const SIZE size = ReadPictureSize(path);
        const CGdiObject bitmap = LoadPicture(path);
        return {PictureFacts::Kind::Bitmap, static_cast<int>(size.cy), std::wstring(), BitmapHasTransparentParts(bitmap)};
    } catch (const CError& error) {
        return {PictureFacts::Kind::NotABitmap, 0, error.GetFullText()};
    }
}
