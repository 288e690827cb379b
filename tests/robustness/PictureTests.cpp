// Picture files as they may come with a test: extreme sizes in the headers, cut files,
// files that are no bitmap, locked or missing files, painted by the real test screen in
// a window. Each paint draws the picture, or a frame in its place with the failure noted
// for the main window's box; nothing is left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "model/PictureFile.h"
#include "model/Test.h"
#include "tests/robustness/InputRun.h"
#include "tests/robustness/Mutations.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempFolder.h"
#include "ui/PictureFailures.h"
#include "ui/TestScreen.h"

namespace {

struct PictureCase {
    std::string name;
    std::string bytes;
};

std::vector<PictureCase> PictureCases()
{
    // Every width meets every height, with and without data: 7 x 7 x 2 gives 98 cases. INT_MIN has
    // no positive counterpart in 32 bits, so taking a height's magnitude overflows there; INT_MIN
    // + 1 is the lowest value where it does not.
    const std::vector<std::int32_t> extremes = {0, 1, -1, 100000, INT_MAX, INT_MIN, INT_MIN + 1};
    std::vector<PictureCase> cases;
    for (std::int32_t width : extremes) {
        for (std::int32_t height : extremes) {
            const std::string size = std::to_string(width) + " x " + std::to_string(height);
            cases.push_back({"headers only " + size, BitmapHeaderBytes(width, height)});
            cases.push_back({"headers and a row " + size, BitmapHeaderBytes(width, height) + std::string(64, '\x7F')});
        }
    }
    const std::string valid = BitmapBytes(8, 6, RGB(0, 0, 250));
    cases.push_back({"valid", valid});
    cases.push_back({"valid top-down", BitmapBytes(8, -6, RGB(0, 250, 0))});
    // Cuts on and beside the borders: the file header ends at 14, the width starts at 18, the
    // height at 22, the planes at 26, and the information header ends at 54.
    for (std::size_t length : {0, 1, 2, 13, 14, 15, 18, 21, 22, 25, 26, 53, 54, 55, 60})
        cases.push_back({"cut at " + std::to_string(length), valid.substr(0, length)});
    cases.push_back({"cut by one", valid.substr(0, valid.size() - 1)});
    cases.push_back({"text", "this is not a picture\r\n"});
    // The zeros bring the file to 68 bytes, more than the 54 of the bitmap headers, so it cannot
    // be refused for its length alone.
    cases.push_back({"PNG signature", std::string("\x89PNG\r\n\x1A\n", 8) + std::string(60, '\0')});
    cases.push_back({"a test file", EncipheredBytes(L"<Test Name=\"T\"/>")});
    std::string badOffset = valid;
    // Bytes 10 to 13 hold the pixel offset, low byte first, so these four make 0x7FFFFFFF.
    badOffset[10] = '\xFF';
    badOffset[11] = '\xFF';
    badOffset[12] = '\xFF';
    badOffset[13] = '\x7F';
    cases.push_back({"pixel offset far beyond the file", badOffset});
    for (std::size_t beyond : {0, 1, 4096}) {
        std::string offset = valid;
        const std::size_t at = valid.size() + beyond;
        for (std::size_t byte = 0; byte < 4; ++byte)
            offset[10 + byte] = static_cast<char>((at >> (8 * byte)) & 0xFF);
        cases.push_back({"pixel offset " + std::to_string(beyond) + " past the end", offset});
    }
    std::string lastByte = valid;
    // The two high bytes of the offset stay zero from the valid file, whose size fits in 16 bits.
    // The offset is inside the file, but a single byte is left there for six rows.
    lastByte[10] = static_cast<char>((valid.size() - 1) & 0xFF);
    lastByte[11] = static_cast<char>(((valid.size() - 1) >> 8) & 0xFF);
    cases.push_back({"pixel offset at the last byte", lastByte});
    std::string manyColours = valid;
    manyColours[46] = '\xFF';
    manyColours[47] = '\xFF';
    manyColours[48] = '\xFF';
    manyColours[49] = '\xFF';
    cases.push_back({"colour table of 2^32 - 1 entries", manyColours});
    return cases;
}

// A header field of a bitmap file: where it starts and how many bytes it has.
struct HeaderField {
    std::size_t offset;
    std::size_t size;
};

// Every field of the file header and the information header.
constexpr HeaderField kHeaderFields[] = {{0, 2},  {2, 4},  {6, 4},  {10, 4}, {14, 4}, {18, 4}, {22, 4}, {26, 2},
                                         {28, 2}, {30, 4}, {34, 4}, {38, 4}, {42, 4}, {46, 4}, {50, 4}};

// Writes the low byte first and only as many bytes as the field has: 0x80000001 put into a
// two-byte field leaves 1.
void SetField(std::string& bytes, HeaderField field, std::uint32_t value)
{
    for (std::size_t byte = 0; byte < field.size; ++byte)
        bytes[field.offset + byte] = static_cast<char>((value >> (8 * byte)) & 0xFF);
}

// Valid pictures damaged from a seed: one to three header fields set to values at the
// edges (sizes, bit counts, compressions, offsets and colour counts that mean something
// to the loader, and drawn numbers), and some of them cut at a drawn length.
std::vector<PictureCase> SeededPictureCases(std::uint32_t seed, std::size_t count)
{
    std::mt19937 draw(seed);
    const std::string valid = BitmapBytes(8, 6, RGB(0, 0, 250));
    const std::uint32_t size = static_cast<std::uint32_t>(valid.size());
    const std::uint32_t edges[] = {0,    1,    2,    3,          4,          5,          8,          16,
                                   24,   32,   40,   54,         255,        256,        4096,       65535,
                                   size, size - 1, size + 1,   0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFF, 0xFFFFFFFE};
    std::vector<PictureCase> cases;
    for (std::size_t index = 0; index < count; ++index) {
        std::string bytes = valid;
        std::string name = "seeded " + std::to_string(index) + ":";
        // The same field may be drawn twice; the later value then stands, and the name lists both
        // in order.
        const std::size_t fields = 1 + draw() % 3;
        for (std::size_t field = 0; field < fields; ++field) {
            const HeaderField& at = kHeaderFields[draw() % std::size(kHeaderFields)];
            // One value in four is any 32-bit number, the others come from the edges; purely
            // random numbers would rarely meet a limit such as the exact file size.
            const std::uint32_t value = draw() % 4 == 0 ? static_cast<std::uint32_t>(draw()) : edges[draw() % std::size(edges)];
            SetField(bytes, at, value);
            name += " @" + std::to_string(at.offset) + "=" + std::to_string(value);
        }
        if (draw() % 5 == 0) {
            bytes.resize(draw() % bytes.size());
            name += " cut at " + std::to_string(bytes.size());
        }
        cases.push_back({name, bytes});
    }
    return cases;
}

class Pictures : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_window, nullptr);
        // The first paint makes the process's "Ответить" button, which lives as long as the
        // window, and the objects the system keeps after a device context's first use; the
        // first failed paint those of the first error text.
        WriteBytes(m_picture, "no picture");
        PaintPicture({});
        WriteBytes(m_picture, BitmapBytes(8, 6, RGB(0, 0, 250)));
        PaintPicture({});
        // The third paint must leave every count as it was; this shows that the warm-up is
        // complete and that a valid picture is drawn before a test relies on either.
        ASSERT_EQ(PaintPicture({}), Outcome::Loaded) << m_detail;
    }

    void TearDown() override { ResetProcessState(); }

    // Paints a question with a text answer and a picture answer twice (creating, then
    // moving the buttons); around the paints `hold` may keep the file busy.
    Outcome PaintPicture(const std::function<void(const std::function<void()>&)>& hold)
    {
        const HeldResources before = TakeHeldResources();
        Outcome outcome = Outcome::Loaded;
        // The test, its question and answers live inside this block, so they are destroyed before
        // the second count. The leading :: picks the model's class, because inside the fixture
        // Test means testing::Test.
        try {
            ::Test test;
            Question question;
            question.SetText(L"Какая картинка?");
            Answer text;
            text.SetText(L"Текст");
            Answer picture;
            picture.SetImage(m_picture);
            Answer both;
            both.SetText(L"Текст и картинка");
            both.SetImage(m_picture);
            question.AddAnswer(text);
            question.AddAnswer(picture);
            question.AddAnswer(both);
            test.SetName(L"Картинки");
            test.AddQuestion(question);
            test.Start();
            // Both paints run in one call, so a hold keeps the file in its state for the two of
            // them; the device context is gone when the call returns.
            const auto paint = [&] {
                CWindowDC dc(m_window);
                test.Paint(m_window, dc.Get());
                test.Paint(m_window, dc.Get());
            };
            if (hold)
                hold(paint);
            else
                paint();
            // A picture that cannot be shown is drawn as a frame and noted for the box.
            if (const std::vector<PictureFailure> failures = TakePictureFailures(); !failures.empty()) {
                outcome = Outcome::Reported;
                // Two answers use the same file, so there may be more failures than one; the text
                // of the first is kept.
                m_detail = Narrow(failures.front().error.GetFullText());
            }
        } catch (const CError& error) {
            outcome = Outcome::Reported;
            m_detail = Narrow(error.GetFullText());
        } catch (const std::exception& error) {
            outcome = Outcome::Crashed;
            m_detail = error.what();
        }
        // A leak replaces whatever outcome was found before, a crash included, and its text
        // replaces the earlier one.
        const std::string leaks = DescribeLeaks(before, TakeHeldResources());
        if (!leaks.empty()) {
            m_detail = leaks;
            return Outcome::Leaked;
        }
        return outcome;
    }

    // Members are initialised in the order they are declared: m_window reads m_parent and
    // m_picture reads m_folder, so each must stay below the one it uses.
    ParentWindow m_parent{WS_POPUP | WS_VISIBLE, 640, 480};
    HWND m_window = m_parent.Get();
    TempFolder m_folder;
    const std::wstring m_picture = m_folder / L"picture.bmp";
    // A paint that succeeds leaves the text of an earlier one here, so it has meaning only with a
    // Reported, Crashed or Leaked outcome.
    std::string m_detail;
};

void ExpectDrawnOrFramed(Outcome outcome, const std::string& name, const std::string& detail)
{
    Record("pictures", outcome);
    EXPECT_TRUE(outcome == Outcome::Loaded || outcome == Outcome::Reported) << name << ": " << detail;
}

TEST_F(Pictures, EveryHeaderAndFileIsDrawnOrFramed)
{
    for (const PictureCase& row : PictureCases()) {
        WriteBytes(m_picture, row.bytes);
        // m_detail goes by reference and is read only after the paint has set it, whatever the
        // order in which the arguments are evaluated.
        ExpectDrawnOrFramed(PaintPicture({}), row.name, m_detail);
    }
}

TEST_F(Pictures, SeededDamagedHeadersAreDrawnOrFramed)
{
    for (const PictureCase& row : SeededPictureCases(5005, 880)) {
        WriteBytes(m_picture, row.bytes);
        ExpectDrawnOrFramed(PaintPicture({}), row.name, m_detail);
    }
}

TEST(PictureOffset, IsInsideTheFileOnlyBelowItsSize)
{
    // A file of 0x100000000 bytes holds offset 0xFFFFFFFF; cut to 32 bits that size would be 0 and
    // the answer wrong.
    struct Case {
        std::uint32_t offset;
        std::uint64_t fileSize;
        bool inside;
    } const cases[] = {
        {54, 200, true},   {199, 200, true}, {200, 200, false},          {201, 200, false},
        {0, 0, false},     {0, 1, true},     {0xFFFFFFFFu, 200, false}, {0xFFFFFFFFu, 0x100000000ull, true},
        {0x7FFFFFFF, 200, false},
    };
    for (const Case& c : cases) {
        BitmapHeaders headers = {};
        for (std::size_t byte = 0; byte < 4; ++byte)
            headers[10 + byte] = static_cast<std::uint8_t>((c.offset >> (8 * byte)) & 0xFF);
        EXPECT_EQ(IsPixelOffsetInsideFile(headers, c.fileSize), c.inside) << c.offset << " in " << c.fileSize;
    }
}

TEST(PixelData, IsInsideTheFileOnlyWhenEveryRowAndTheColoursBeforeThemAre)
{
    // Headers of an 8 by 6 picture of 24 bits (rows of 24 bytes, 144 in all) with one
    // field changed.
    struct Case {
        const char* what;
        // 0 stands for no change, so the signature at offset 0 cannot be a changed field.
        std::size_t field;
        // Width 255 takes rows of 765 bytes padded to 768, so six need 4608 where 144 exist.
        // Height -2^31 stands for 2^31 rows, a magnitude that a signed 32-bit number cannot hold.
        std::uint32_t value;
        // Only a number; no such file is made. The largest width needs rows of 6442450944 bytes,
        // 38654705664 for six, which fits in a terabyte but not in 32 bits.
        std::uint64_t fileSize;
        bool inside;
    } const cases[] = {
        {"whole file", 0, 0, 54 + 144, true},
        {"one byte short of the last row", 0, 0, 54 + 143, false},
        {"rows of a wider picture", 18, 255, 54 + 144, false},
        {"offset 0 means right after the headers", 10, 0, 54 + 144, true},
        {"offset inside the file header", 10, 5, 54 + 144, false},
        {"offset inside the info header", 10, 53, 54 + 144, false},
        {"offset past the end", 10, 54 + 144, 54 + 144, false},
        {"height of -2^31", 22, 0x80000000u, 54 + 144, false},
        {"height 0", 22, 0, 55, true},
        {"largest width in a small file", 18, 0x7FFFFFFF, 54 + 144, false},
        {"largest width in a file of a terabyte", 18, 0x7FFFFFFF, 0xFFFFFFFFFFull, true},
        {"8 bits: 256 colours before the pixels", 28, 8, 54 + 48, false},
        {"2^32 - 1 colours: the loader reads 256", 46, 0xFFFFFFFF, 54 + 1024 + 144, false},
        {"a compressed picture's stated size", 30, BI_RLE8, 54 + 144, true},
        {"a compressed picture cut short of its stated size", 30, BI_RLE8, 54 + 143, false},
    };
    for (const Case& c : cases) {
        std::string bytes = BitmapBytes(8, 6, RGB(0, 0, 250));
        // The bit count at 28 has two bytes; writing four would also overwrite the compression
        // field at 30.
        for (std::size_t byte = 0; byte < (c.field == 28 ? 2 : 4) && c.field != 0; ++byte)
            bytes[c.field + byte] = static_cast<char>((c.value >> (8 * byte)) & 0xFF);
        BitmapHeaders headers = {};
        std::copy(bytes.begin(), bytes.begin() + headers.size(), headers.begin());
        EXPECT_EQ(ArePixelsInsideFile(headers, c.fileSize), c.inside) << c.what;
    }
}

TEST_F(Pictures, MissingLockedAndFolderPicturesAreFramedWithTheSystemsError)
{
    struct Case {
        const char* name;
        // Gets the paint as a function, puts the file into its state, and must call the paint
        // while that state lasts.
        std::function<void(const std::function<void()>&)> hold;
        DWORD code;
    } const cases[] = {
        {"locked by a handle without sharing",
         [&](const std::function<void()>& paint) {
             // Share mode 0 makes further opens of the file fail until the handle is closed at the
             // end of this function, after the paint.
             CFileHandle lock(CreateFileW(m_picture.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
             ASSERT_TRUE(lock.IsValid());
             paint();
         },
         ERROR_SHARING_VIOLATION},
        {"missing",
         [&](const std::function<void()>& paint) {
             DeleteFileW(m_picture.c_str());
             paint();
         },
         ERROR_FILE_NOT_FOUND},
        {"a folder",
         [&](const std::function<void()>& paint) {
             DeleteFileW(m_picture.c_str());
             CreateDirectoryW(m_picture.c_str(), nullptr);
             paint();
             RemoveDirectoryW(m_picture.c_str());
         },
         ERROR_ACCESS_DENIED},
    };
    for (const Case& row : cases) {
        // Written anew for each row, since an earlier one may have deleted the file.
        WriteBytes(m_picture, BitmapBytes(8, 6, RGB(0, 0, 250)));
        const Outcome outcome = PaintPicture(row.hold);
        ExpectDrawnOrFramed(outcome, row.name, m_detail);
        EXPECT_EQ(outcome, Outcome::Reported) << row.name;
        // An exact match shows that the error kept the code of the failed open and was not changed
        // by a later call.
        EXPECT_EQ(m_detail, Narrow(CError(row.code).GetFullText())) << row.name;
    }
}

}  // namespace
