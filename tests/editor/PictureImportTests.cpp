// Pictures added to answers: PNG, JPEG, GIF and BMP made by the system's own encoders,
// read back as the BMP files the screen draws, transparency laid over white, each under
// a name of its own beside the test.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincodec.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/ComHolders.h"
#include "common/Error.h"
#include "editor/PictureImport.h"
#include "editor/Problems.h"
#include "editor/TestTree.h"
#include "model/PictureFile.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

// Eight colours in two rows of four blocks of 16x16 pixels, so that JPEG keeps each block's
// colour at its centre: red, green, blue, white on top; black, a transparent red, a half
// transparent blue and grey below.
constexpr std::uint32_t kBlock = 16;
// The colour bytes run blue, green, red, alpha, so {0, 0, 255, 255} is red. Without withAlpha each
// pixel gets alpha 255, and the transparent red and the half transparent blue become solid red and
// solid blue, as kOpaque lists them.
PicturePixels Sample(bool withAlpha)
{
    const std::uint8_t colours[8][4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {255, 255, 255, 255},
                                        {0, 0, 0, 255},   {0, 0, 255, 0},   {255, 0, 0, 128}, {128, 128, 128, 255}};
    PicturePixels pixels{4 * kBlock, 2 * kBlock, {}};
    for (std::uint32_t y = 0; y < pixels.height; ++y) {
        for (std::uint32_t x = 0; x < pixels.width; ++x) {
            // Whole division picks the block: pixel x = 40, y = 20 gives (20 / 16) * 4 + 40 / 16 =
            // 6, the half transparent blue.
            const std::uint8_t* colour = colours[(y / kBlock) * 4 + x / kBlock];
            pixels.bgra.insert(pixels.bgra.end(), colour, colour + 3);
            pixels.bgra.push_back(withAlpha ? colour[3] : 255);
        }
    }
    return pixels;
}

// The ASSERT macros return from the function they stand in, so this has to return void, and a
// failure here is recorded without stopping the calling test. COM has to be initialised on the
// calling thread before the factory can be created.
void Encode(const std::wstring& path, const GUID& container, const PicturePixels& pixels)
{
    ComPtr<IWICImagingFactory> factory;
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, factory.Put()));
    ComPtr<IWICStream> stream;
    ASSERT_HRESULT_SUCCEEDED(factory->CreateStream(stream.Put()));
    ASSERT_HRESULT_SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE));
    ComPtr<IWICBitmapEncoder> encoder;
    ASSERT_HRESULT_SUCCEEDED(factory->CreateEncoder(container, nullptr, encoder.Put()));
    ASSERT_HRESULT_SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
    ComPtr<IWICBitmapFrameEncode> frame;
    ASSERT_HRESULT_SUCCEEDED(encoder->CreateNewFrame(frame.Put(), nullptr));
    // WIC wants the frame initialised before its size and format are set, and both set before
    // pixels are written.
    ASSERT_HRESULT_SUCCEEDED(frame->Initialize(nullptr));
    ASSERT_HRESULT_SUCCEEDED(frame->SetSize(pixels.width, pixels.height));
    // SetPixelFormat takes the variable by pointer because the encoder writes back the nearest
    // format it supports; JPEG, for one, has no alpha.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    ASSERT_HRESULT_SUCCEEDED(frame->SetPixelFormat(&format));
    ComPtr<IWICBitmap> bitmap;
    // CreateBitmapFromMemory takes a pointer to non-const bytes, and pixels is const, hence the
    // copy.
    std::vector<std::uint8_t> bgra = pixels.bgra;
    // Rows follow one another without padding: the stride of the 64 pixel wide sample is 64 * 4 =
    // 256 bytes, and its 32 rows take 8192.
    ASSERT_HRESULT_SUCCEEDED(factory->CreateBitmapFromMemory(pixels.width, pixels.height, GUID_WICPixelFormat32bppBGRA,
                                                             pixels.width * 4, static_cast<UINT>(bgra.size()), bgra.data(),
                                                             bitmap.Put()));
    ASSERT_HRESULT_SUCCEEDED(frame->WriteSource(bitmap.Get(), nullptr));
    // The frame is committed before the encoder, whose own commit finishes the file.
    ASSERT_HRESULT_SUCCEEDED(frame->Commit());
    ASSERT_HRESULT_SUCCEEDED(encoder->Commit());
}

// The centre of each block of the picture as the screen's loader loads it.
std::vector<COLORREF> Drawn(const std::wstring& path)
{
    const CGdiObject bitmap = LoadPicture(path);
    // Zeroed so that a failed GetObjectW leaves a height of 0: the loops then add nothing, and the
    // callers' size checks fail.
    BITMAP info = {};
    GetObjectW(bitmap.Get(), sizeof info, &info);
    const CMemoryDC dc(nullptr);
    // Locals are destroyed in reverse order, so the selection goes first, then the DC, then the
    // bitmap, which GDI won't delete while it is selected.
    const CSelection selected(dc.Get(), bitmap.Get());
    std::vector<COLORREF> pixels;
    // For the sample this reads x = 8, 24, 40, 56 at y = 8 and then at y = 24, giving eight
    // colours in the order of Sample's table.
    for (int y = kBlock / 2; y < info.bmHeight; y += kBlock)
        for (int x = kBlock / 2; x < info.bmWidth; x += kBlock)
            pixels.push_back(GetPixel(dc.Get(), x, y));
    return pixels;
}

// The channel bytes are promoted to int before the subtraction, so a negative difference doesn't
// wrap: 120 against 128 is 8 apart either way round. A within of 0 asks for the exact colour.
bool Near(COLORREF a, COLORREF b, int within)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= within && std::abs(GetGValue(a) - GetGValue(b)) <= within &&
           std::abs(GetBValue(a) - GetBValue(b)) <= within;
}

// Written red first, unlike Sample's bytes, but in the same block order, so that index i means the
// same block in both.
const std::vector<COLORREF> kOpaque = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255),
                                       RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(128, 128, 128)};

TEST(PictureImport, EachFormatTeachersHaveBecomesABitmapOfTheSamePicture)
{
    const TempFolder folder;
    const struct {
        const wchar_t* name;
        GUID container;
        // JPEG keeps colours only near what they were, a GIF encoder may round them to its palette.
        int within;
    } formats[] = {{L"кит.png", GUID_ContainerFormatPng, 0},
                   {L"кит.bmp", GUID_ContainerFormatBmp, 0},
                   {L"кит.gif", GUID_ContainerFormatGif, 8},
                   {L"кит.jpg", GUID_ContainerFormatJpeg, 24}};
    // The sources are kept apart from the imports because кит.bmp would otherwise take the first
    // import's name and appear in the listing below.
    const TempFolder sources;
    for (const auto& format : formats) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(format.name)));
        const std::wstring source = sources / format.name;
        // Opaque, since JPEG holds no alpha and GIF can't hold a half transparent pixel.
        Encode(source, format.container, Sample(false));
        // The four sources differ just in extension, so the imports compete for кит.bmp and have
        // to move on to numbered names.
        const std::wstring name = ImportPicture(source, folder.Path());
        const std::vector<COLORREF> drawn = Drawn(folder / name);
        // Fatal, because the loop indexes kOpaque by the size of drawn.
        ASSERT_EQ(drawn.size(), kOpaque.size());
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(Near(drawn[i], kOpaque[i], format.within)) << i << ": " << std::hex << drawn[i];
    }
    // One name each, none written over.
    EXPECT_EQ(FilesIn(folder.Path(), L"*.bmp"),
              (std::vector<std::wstring>{L"кит (2).bmp", L"кит (3).bmp", L"кит (4).bmp", L"кит.bmp"}));
}

TEST(PictureImport, TransparentPartsAreLaidOverWhite)
{
    const TempFolder folder;
    Encode(folder / L"знак.png", GUID_ContainerFormatPng, Sample(true));
    const std::vector<COLORREF> drawn = Drawn(folder / ImportPicture(folder / L"знак.png", folder.Path()));
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[4], RGB(0, 0, 0));
    EXPECT_EQ(drawn[5], RGB(255, 255, 255));
    // Alpha 128 leaves 127 / 255 of the white: red and green become 127 and blue stays 255. The
    // tolerance of 1 allows for rounding.
    EXPECT_TRUE(Near(drawn[6], RGB(127, 127, 255), 1)) << std::hex << drawn[6];
    EXPECT_EQ(drawn[7], RGB(128, 128, 128));
}

TEST(PictureImport, TheBitmapPassesTheCheckAndAFileThatIsNoPictureIsRefused)
{
    const TempFolder folder;
    Encode(folder / L"кит.png", GUID_ContainerFormatPng, Sample(true));
    const std::wstring name = ImportPicture(folder / L"кит.png", folder.Path());
    // The picture is named without a folder, so it has to be found beside т.tst, the path passed
    // to FindProblems.
    const std::wstring text = L"<Test Name=\"Т\"><Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"" + name +
                              L"\"/><Answer Text=\"б\"/></Question></Test>";
    EXPECT_TRUE(FindProblems(text, ReadTestTree(text), folder / L"т.tst").empty());

    // The name says PNG but the bytes are text, so the refusal has to come from the content.
    WriteBytes(folder / L"не картинка.png", "это текст, а не картинка");
    try {
        ImportPicture(folder / L"не картинка.png", folder.Path());
        ADD_FAILURE() << "imported";
    } catch (const CError& error) {
        // rfind from position 0 returns 0 just when the message starts with this text; what
        // follows it is left open.
        EXPECT_EQ(error.Message().rfind(L"файл не удалось прочитать как картинку BMP, PNG, JPEG или GIF", 0), 0u)
            << testing::PrintToString(error.Message());
    }
    EXPECT_FALSE(FileExists(folder / L"не картинка.bmp"));
}

TEST(PictureImport, NamesCountOnFromTheSecond)
{
    // The second argument counts tries from 0, and the first try is the bare name; from then on
    // the number is the try plus one.
    EXPECT_EQ(PictureNameToTry(L"кит", 0), L"кит.bmp");
    EXPECT_EQ(PictureNameToTry(L"кит", 1), L"кит (2).bmp");
    EXPECT_EQ(PictureNameToTry(L"кит", 9), L"кит (10).bmp");
}

}  // namespace
