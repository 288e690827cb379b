/*
 * Turns a picture file into a 24-bit BMP beside the test. ImportPicture drives the work:
 * DecodePicture has the Windows Imaging Component produce 32-bit pixels, BitmapFileOf lays them
 * over white and builds the whole file in memory, and only then is a free name claimed on disk and
 * filled. COM must already be initialised on the calling thread.
 */
#include "editor/PictureImport.h"

#include <windows.h>
#include <wincodec.h>

#include "common/ComHolders.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "common/WholeFile.h"
#include "packer/CommandLine.h"

namespace {

// With the plain name as the first try, the last one is "stem (1000).bmp".
constexpr int kMostNames = 1000;

// Writes exactly sizeof(T) bytes, lowest first, whatever the machine's own byte order: 54 as a
// 32-bit value becomes 36 00 00 00 in hex.
template <class T>
void PutLittleEndian(std::string& bytes, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

// A colour channel over white at the alpha's opacity.
std::uint8_t OverWhite(std::uint8_t channel, std::uint8_t alpha)
{
    // Adding 127 before the division rounds to the nearest value. Alpha 255 returns the channel
    // unchanged, alpha 0 gives 255, and black at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

void RefuseUnreadable(HRESULT result)
{
    if (FAILED(result))
        Refuse(L"файл не удалось прочитать как картинку BMP, PNG, JPEG или GIF (" + ComposeErrorMessage(result, nullptr, 0) +
               L")");
}

// Makes the file new and empty, true when no file had the name.
bool ClaimName(const std::wstring& path)
{
    // CREATE_NEW tests for the name and makes the file in one step, so of two processes trying the
    // same name only one succeeds.
    const CFileHandle made(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (made.IsValid())
        return true;
    CheckLastError{IsNameTaken(GetLastError())};
    return false;
}

}  // namespace

PicturePixels DecodePicture(const std::wstring& path)
{
    ComPtr<IWICImagingFactory> factory;
    CheckHResult{CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  factory.Put())};
    ComPtr<IWICBitmapDecoder> decoder;
    RefuseUnreadable(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                        WICDecodeMetadataCacheOnDemand, decoder.Put()));
    ComPtr<IWICBitmapFrameDecode> frame;
    RefuseUnreadable(decoder->GetFrame(0, frame.Put()));
    ComPtr<IWICBitmapSource> converted;
    // After this conversion a pixel takes four bytes whatever format the source had, which the
    // buffer size and the row length below rely on.
    RefuseUnreadable(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Put()));
    PicturePixels pixels;
    RefuseUnreadable(converted->GetSize(&pixels.width, &pixels.height));
    pixels.bgra.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    RefuseUnreadable(converted->CopyPixels(nullptr, pixels.width * 4, static_cast<UINT>(pixels.bgra.size()),
                                           pixels.bgra.data()));
    return pixels;
}

std::string BitmapFileOf(const PicturePixels& pixels)
{
    // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gets (15 +
    // 3) / 4 * 4 = 16; a width of 4 needs 12 and gets no padding.
    const std::uint32_t stride = (pixels.width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * pixels.height;
    std::string bytes = "BM";
    // The 14-byte file header and the 40-byte info header come before the pixels, hence 54 here
    // and as the pixel offset below.
    PutLittleEndian<std::uint32_t>(bytes, 54 + imageSize);
    PutLittleEndian<std::uint32_t>(bytes, 0);
    PutLittleEndian<std::uint32_t>(bytes, 54);
    PutLittleEndian<std::uint32_t>(bytes, 40);
    PutLittleEndian<std::int32_t>(bytes, static_cast<std::int32_t>(pixels.width));
    PutLittleEndian<std::int32_t>(bytes, static_cast<std::int32_t>(pixels.height));
    PutLittleEndian<std::uint16_t>(bytes, 1);
    PutLittleEndian<std::uint16_t>(bytes, 24);
    PutLittleEndian<std::uint32_t>(bytes, BI_RGB);
    PutLittleEndian<std::uint32_t>(bytes, imageSize);
    // 96 DPI, as pixels per metre.
    PutLittleEndian<std::int32_t>(bytes, 3780);
    PutLittleEndian<std::int32_t>(bytes, 3780);
    PutLittleEndian<std::uint32_t>(bytes, 0);
    PutLittleEndian<std::uint32_t>(bytes, 0);
    // The rows from the bottom up, as a BMP of positive height holds them.
    for (std::uint32_t row = pixels.height; row-- > 0;) {
        const std::uint8_t* pixel = pixels.bgra.data() + static_cast<std::size_t>(row) * pixels.width * 4;
        for (std::uint32_t column = 0; column < pixels.width; ++column, pixel += 4) {
            // Blue, green and red are already in the order a 24-bit BMP stores them, so only the
            // alpha byte is left out.
            for (int channel = 0; channel < 3; ++channel)
                bytes.push_back(static_cast<char>(OverWhite(pixel[channel], pixel[3])));
        }
        bytes.append(stride - pixels.width * 3, '\0');
    }
    return bytes;
}

// No tries give "stem.bmp" and one gives "stem (2).bmp": the plain name counts as the first.
std::wstring PictureNameToTry(const std::wstring& stem, int tries)
{
    return stem + (tries == 0 ? std::wstring() : L" (" + DecimalText(tries + 1) + L")") + L".bmp";
}

std::wstring ImportPicture(const std::wstring& source, const std::wstring& folder)
{
    // Decoding comes before any name is claimed, so an unreadable source leaves no empty file in
    // the folder.
    const std::string bytes = BitmapFileOf(DecodePicture(source));
    const std::wstring stem = NameOfSource(source);
    for (int tries = 0; tries < kMostNames; ++tries) {
        const std::wstring name = PictureNameToTry(stem, tries);
        const std::wstring path = JoinPath(folder, name);
        if (!ClaimName(path))
            continue;
        // The name is ours now; the content goes in as every file's does.
        ReplaceFileContent(path, bytes.data(), static_cast<DWORD>(bytes.size()));
        return name;
    }
    Refuse(L"в папке теста уже есть " + DecimalText(kMostNames) + L" картинок с именем «" + stem + L"»");
}
