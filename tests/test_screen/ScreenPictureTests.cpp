// Answers' pictures on the test screen in a real window, read from real bitmap files: their
// rows, the errors of reading and painting them, and the graphics objects and windows left
// after painting again and again.
#include "tests/test_screen/ScreenFixture.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "common/LiveCounts.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/WindowText.h"

namespace {

// Writes bitmaps, headers alone or plain junk into the fixture's folder, makes answers from their
// paths, loads them into the global g_test and paints, then compares button rectangles, stored row
// data and window pixels with values computed from the fixture's layout helpers. A case runs in
// the order write, Load, paint, check. Files that cannot be loaded are expected to end in a row
// sized for a frame around the file's name, with the failure handed to the test instead of
// stopping the paint; an answer with neither text nor picture still raises an error. The last test
// repeats painting and compares object counts.
struct PictureCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.name;
}

// Joins the window fixture with a parameter, so a PictureCase runs in a window of its own.
class PictureTest : public ScreenTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, RadioButtonIsFifteenWideAndFifteenTallerThanThePicture)
{
    const PictureCase& picture = GetParam();
    const std::wstring path = m_folder / L"картинка.bmp";
    WriteBytes(path, BitmapBytes(picture.width, picture.height, kPictureColour));
    Load(L"Картинки", {MakeQuestion(kQuestion, {PictureAnswer(path), TextAnswer(L"после")})});
    Paint();

    const Answer& answer = g_test.Questions[0].Answers[0];
    // The temporary dc lives until the end of the full expression, so its handle is still valid
    // while Measure runs.
    const SIZE measured = answer.Measure(CWindowDC(m_window).Get());
    EXPECT_EQ(measured.cx, picture.width);
    // The height is compared with its sign: a top-down file of height -20 measures -20, not 20.
    EXPECT_EQ(measured.cy, picture.height);
    const int left = RowLeft(kQuestion);
    const int top = FirstRowTop(kQuestion);
    EXPECT_EQ(WindowText(answer.Button), L"");
    EXPECT_EQ(answer.Width, 15);
    // The signed height goes into the row as it is. Height 20 ends the row at top + 35, height -20
    // at top - 5 and height -40 at top - 25; the next answer starts at that same value.
    EXPECT_EQ(answer.Bottom, top + picture.height + 15);
    EXPECT_EQ(ChildRect(answer.Button).left, left);
    EXPECT_EQ(ChildRect(answer.Button).top, top);
    EXPECT_EQ(ChildRect(g_test.Questions[0].Answers[1].Button).top, answer.Bottom);
    // With a negative height the expected rectangle would have no positive extent, so the size and
    // the pixels are compared for the other cases alone.
    if (picture.height > 0) {
        ExpectRect(answer.Button, left, top, 15, picture.height + 15);
        // The picture starts right of the 15 pixel button. For the 8 by 8 case it fills columns
        // left + 15 to left + 22, so the last column inside is tested at + 15 + 8 - 1 and the
        // first one outside at + 15 + 8.
        EXPECT_EQ(PixelAt(left + 15, top), kPictureColour);
        EXPECT_EQ(PixelAt(left + 15 + picture.width - 1, top + picture.height - 1), kPictureColour);
        EXPECT_NE(PixelAt(left + 15 + picture.width, top), kPictureColour);
        EXPECT_NE(PixelAt(left + 15, top + picture.height), kPictureColour);
    }
}

// The generator's result becomes part of the test's name, so case names must be unique and hold
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bitmaps, PictureTest,
                         testing::Values(PictureCase{"BottomUp", 30, 20}, PictureCase{"Square", 8, 8},
                                         PictureCase{"OddWidth", 7, 3}, PictureCase{"TopDown", 30, -20},
                                         PictureCase{"TallerTopDownThanTheButtonMargin", 4, -40}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(ScreenTest, AnswerWithTextAndPictureIsSizedByItsText)
{
    const std::wstring path = m_folder / L"a.bmp";
    WriteBytes(path, BitmapBytes(50, 50, kPictureColour));
    Answer answer = TextAnswer(L"текст");
    answer.SetImage(path);
    Load(L"Оба", {MakeQuestion(kQuestion, {answer})});
    Paint();

    const SIZE text = Measurer(m_window).FixedFont(L"текст");
    const Answer& painted = g_test.Questions[0].Answers[0];
    const RECT rect = ChildRect(painted.Button);
    EXPECT_EQ(rect.left, RowLeft(kQuestion));
    EXPECT_EQ(rect.top, FirstRowTop(kQuestion));
    EXPECT_GE(rect.right - rect.left, text.cx + 15);
    // Were the picture's 50 pixels counted in the width, the button would be at least 65 wide;
    // staying under that shows that the text alone decides.
    EXPECT_LT(rect.right - rect.left, 50 + 15);
    EXPECT_EQ(rect.bottom - rect.top, RowHeight(L"текст"));
    EXPECT_EQ(WindowText(painted.Button), L"текст");
}

struct ShortFileCase {
    const char* name;
    std::string bytes;
    std::int32_t width;
    std::int32_t height;
};

TEST_F(ScreenTest, HeaderBytesBeyondTheEndOfAShortFileReadAsZero)
{
    // The four bytes of both numbers differ, so a cut inside a field shows which of them were
    // read. A bitmap file stores the width at offset 18 and the height at 22, low byte first: 20
    // bytes keep 04 03 of the width, which reads as 0x0304, and 24 bytes keep 08 07 of the height,
    // which reads as 0x0708.
    const std::string header = BitmapHeaderBytes(0x01020304, 0x05060708);
    const ShortFileCase cases[] = {
        {"empty", "", 0, 0},
        {"file header only", header.substr(0, 14), 0, 0},
        {"two bytes of the width", header.substr(0, 20), 0x0304, 0},
        {"width and half the height", header.substr(0, 24), 0x01020304, 0x0708},
        {"whole headers", header, 0x01020304, 0x05060708},
    };
    for (const ShortFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = m_folder / L"short.bmp";
        WriteBytes(path, c.bytes);
        const SIZE size = PictureAnswer(path).Measure(CWindowDC(m_window).Get());
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }
}

// The frame that stands for a picture: the file's name in the fixed font with 6 pixels
// around it.
SIZE FrameSize(HWND window, const std::wstring& fileName)
{
    const SIZE name = Measurer(window).FixedFont(fileName);
    // The 12 is the 6 pixels on both sides: a name measuring 72 by 15 gives a frame of 84 by 27.
    // The row adds its own 15 to that height.
    return {name.cx + 12, name.cy + 12};
}

// The row is laid out for the picture's headers (0 by 0: the radio mark alone) before the
// load fails; the paint the failure asks for, which the button's move brings at once,
// lays it out for the frame, without trying the file again.
TEST_F(ScreenTest, EmptyPictureFileIsLaidOutForItsFrame)
{
    const std::wstring path = m_folder / L"empty.bmp";
    WriteBytes(path, "");
    Load(L"Пустая", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
    PictureFailureOfPaint();

    const Answer& answer = g_test.Questions[0].Answers[0];
    ASSERT_NE(answer.Button, nullptr);
    ExpectRect(answer.Button, RowLeft(kQuestion), FirstRowTop(kQuestion), 15, FrameSize(m_window, L"empty.bmp").cy + 15);
    // A further paint has to leave the list of failures empty, which it could not do if the file
    // were opened and failed again.
    Paint();
    EXPECT_TRUE(TakePictureFailures().empty()) << "the file is not tried again";
}

TEST_F(ScreenTest, FileThatIsNoBitmapFailsToLoad)
{
    const std::wstring path = m_folder / L"text.bmp";
    // 200 bytes are longer than the 54 of a bitmap's two headers, so width and height are both
    // read from the text, as 0x78787878, and the failure comes from loading, not from a short
    // file.
    WriteBytes(path, std::string(200, 'x'));
    Load(L"Не картинка", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
    PictureFailureOfPaint();
    EXPECT_NE(g_test.Questions[0].Answers[0].Button, nullptr);
}

TEST_F(ScreenTest, PictureFileThatCannotBeOpenedIsFramedAndNotedWithTheSystemsCode)
{
    const std::wstring missing = m_folder / L"нет такого.bmp";
    const std::wstring locked = m_folder / L"locked.bmp";
    WriteBytes(locked, BitmapBytes(4, 4, kPictureColour));
    // A share mode of 0 makes any other attempt to open the file fail with a sharing violation
    // while this handle is open, so the handle has to outlive the loop below.
    const CFileHandle lock(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock.IsValid());
    struct Case {
        std::wstring path;
        std::uint32_t code;
    } const cases[] = {
        {missing, ERROR_FILE_NOT_FOUND},
        {m_folder / L"нет папки\\a.bmp", ERROR_PATH_NOT_FOUND},
        {locked, ERROR_SHARING_VIOLATION},
    };
    for (const Case& c : cases) {
        Load(L"Ошибки", {MakeQuestion(kQuestion, {TextAnswer(L"текст"), PictureAnswer(c.path)})});
        EXPECT_EQ(PictureFailureOfPaint().Code(), c.code);
        const HWND button = g_test.Questions[0].Answers[1].Button;
        ASSERT_NE(button, nullptr) << "the answer can still be chosen";
        // Keeps what follows the last backslash: a path ending in "нет папки\a.bmp" gives "a.bmp",
        // the text the frame is measured for.
        const std::wstring name = c.path.substr(c.path.rfind(L'\\') + 1);
        EXPECT_EQ(ChildRect(button).bottom - ChildRect(button).top, FrameSize(m_window, name).cy + 15);
    }
}

TEST_F(ScreenTest, AnswerWithNeitherTextNorPictureFailsWithEFail)
{
    Load(L"Пустой ответ", {MakeQuestion(kQuestion, {TextAnswer(L"текст"), Answer()})});
    // E_FAIL is a negative HRESULT, so it is cast to the unsigned type for the comparison. The
    // title and the first answer's button checked below were made before the second answer stopped
    // the paint.
    EXPECT_EQ(PaintError().Code(), static_cast<std::uint32_t>(E_FAIL));
    EXPECT_EQ(WindowText(m_window), L"Пустой ответ");
    EXPECT_NE(g_test.Questions[0].Answers[0].Button, nullptr);
}

// Headers of pictures larger than any file: the row laid out for them holds at the limits
// of int, and the picture, which cannot be loaded, ends in its frame's row.
TEST_F(ScreenTest, ExtremeHeaderSizesEndInTheFramesRow)
{
    // Adding the 15 pixel margin to INT_MAX or INT_MAX - 10 would pass the largest int, while
    // INT_MIN stands at the other end of the range. All three must end in the same row, since the
    // frame's height replaces the header's.
    for (const std::int32_t height : {INT_MAX, INT_MAX - 10, INT_MIN}) {
        SCOPED_TRACE(height);
        const std::wstring path = m_folder / L"huge.bmp";
        WriteBytes(path, BitmapHeaderBytes(INT_MAX, height));
        Load(L"Заголовки", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
        EXPECT_EQ(PictureFailureOfPaint().Code(), static_cast<std::uint32_t>(ERROR_INVALID_DATA));
        const Answer& answer = g_test.Questions[0].Answers[0];
        EXPECT_EQ(answer.Width, 15);
        EXPECT_EQ(answer.Bottom, FirstRowTop(kQuestion) + FrameSize(m_window, L"huge.bmp").cy + 15);
    }
}

TEST_F(ScreenTest, RepaintingLeavesNoGraphicsObjectsOrWindowsBehind)
{
    const std::wstring first = m_folder / L"1.bmp";
    const std::wstring second = m_folder / L"2.bmp";
    WriteBytes(first, BitmapBytes(16, 12, kPictureColour));
    WriteBytes(second, BitmapBytes(9, -9, kPictureColour));
    Load(L"Много раз", {MakeQuestion(kQuestion, {PictureAnswer(first), TextAnswer(L"текст"), PictureAnswer(second)})});
    // One round of each kind of paint first: the first use of a paint's dc makes objects
    // that stay.
    Paint();
    Repaint();
    const long objects = LiveCount(Owned::GdiObject);
    const long windows = LiveCount(Owned::Window);
    const SystemCounts held = TakeSystemCounts();

    // The loop makes 200 paints, half straight into the window's dc and half through WM_PAINT, so
    // one object lost per paint would shift the counts far from the noted ones.
    for (int paint = 0; paint < 100; ++paint) {
        Paint();
        Repaint();
    }

    EXPECT_EQ(LiveCount(Owned::GdiObject), objects);
    EXPECT_EQ(LiveCount(Owned::Window), windows);
    const SystemCounts after = TakeSystemCounts();
    EXPECT_EQ(after, held) << DescribeCountChanges(held, after);
    // Each paint loads its own picture anew: the last one is drawn as well as the first.
    const Answer& answer = g_test.Questions[0].Answers[0];
    EXPECT_EQ(PixelAt(RowLeft(kQuestion) + 15, FirstRowTop(kQuestion)), kPictureColour);
    // The first picture is 12 high, so its row still ends 27 pixels below its top.
    EXPECT_EQ(answer.Bottom, FirstRowTop(kQuestion) + 12 + 15);
}

}  // namespace
