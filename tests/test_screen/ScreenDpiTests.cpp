// The test screen at the DPI the program runs at, read from the pixels of a real window.
// The program runs once in the build's prefix (96 DPI) and once in a prefix of its own for
// each other DPI (scripts/run-at-dpi.sh), which names the DPI in EXAMDESK_TEST_DPI.
#include <cstdlib>

#include "model/ScreenLayout.h"
#include "model/TextMeasure.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/test_screen/ScreenFixture.h"
#include "screen/ScreenDpi.h"
#include "ui/TestScreen.h"

namespace {

int DpiUnderTest()
{
    const char* dpi = std::getenv("EXAMDESK_TEST_DPI");
    return dpi ? std::atoi(dpi) : kDefaultDpi;
}

// What a button draws on its face: its radio mark, its caption and the focus frame.
bool IsOnFace(COLORREF pixel)
{
    return pixel != kPictureColour && pixel != GetSysColor(COLOR_BTNFACE);
}

struct InkBounds {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    int pixels = 0;
};

template <class Wanted>
InkBounds InkIn(const WindowPixels& window, RECT area, Wanted wanted)
{
    InkBounds ink;
    for (int y = std::max(0L, area.top); y < std::min<long>(area.bottom, window.Height()); ++y) {
        for (int x = std::max(0L, area.left); x < std::min<long>(area.right, window.Width()); ++x) {
            if (!wanted(window.At(x, y)))
                continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class ScreenDpiTest : public ScreenTest {
protected:
    int Dpi() const { return ScreenDpi(m_window); }
};

TEST_F(ScreenDpiTest, TheWindowHasTheDpiThePrefixWasGiven)
{
    EXPECT_EQ(Dpi(), DpiUnderTest());
}

// A picture is stretched to the DPI's size, and right of its radio button, whose mark is
// drawn whole.
TEST_F(ScreenDpiTest, PicturesAreScaledAndStandRightOfTheirWholeRadioMarks)
{
    const std::wstring path = m_folder / L"flag.bmp";
    WriteBytes(path, BitmapBytes(40, 30, kPictureColour));
    Load(L"Флаги", {MakeQuestion(kQuestion, {PictureAnswer(path), PictureAnswer(path), TextAnswer(L"ни один")})});
    Repaint();
    const WindowPixels pixels(m_window);
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const Answer& answer = g_test.Questions[0].Answers[index];
        const RECT button = ChildRect(answer.Button.Get());
        const RECT row = {0, button.top, pixels.Width(), button.bottom};
        const InkBounds picture = InkIn(pixels, row, [](COLORREF pixel) { return pixel == kPictureColour; });
        EXPECT_EQ(picture.right - picture.left + 1, ScaleToDpi(40, Dpi()));
        EXPECT_EQ(picture.bottom - picture.top + 1, ScaleToDpi(30, Dpi()));
        EXPECT_EQ(picture.pixels, ScaleToDpi(40, Dpi()) * ScaleToDpi(30, Dpi())) << "one colour throughout";

        const InkBounds mark = InkIn(pixels, button, IsOnFace);
        EXPECT_GT(mark.pixels, 0);
        EXPECT_GE(picture.left, button.left + SystemMetricAt(SM_CXMENUCHECK, Dpi())) << "the picture is after the mark";
        EXPECT_LT(mark.right, button.right - 1) << "the mark is not cut by the button's edge";
        EXPECT_LT(mark.right, picture.left);
    }
}

// The ink of the text as the font draws it alone: black on a white bitmap.
InkBounds InkOfText(HDC like, HGDIOBJ font, const std::wstring& text)
{
    const SIZE size = {1000, 200};
    const CMemoryDC dc(like);
    const CGdiObject bitmap(CreateCompatibleBitmap(like, size.cx, size.cy));
    const CSelection selectedBitmap(dc.Get(), bitmap.Get());
    const CSelection selectedFont(dc.Get(), font);
    const RECT all = {0, 0, size.cx, size.cy};
    FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc.Get(), RGB(0, 0, 0));
    TextOutW(dc.Get(), 0, 0, text.c_str(), static_cast<int>(text.size()));
    InkBounds ink;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (GetPixel(dc.Get(), x, y) == RGB(255, 255, 255))
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// The first answer has the focus: its frame stands around its caption and leaves every
// pixel of it as the same caption shows without the frame.
TEST_F(ScreenDpiTest, CaptionsAreDrawnWholeAndTheFocusFrameLeavesThemUncut)
{
    const std::vector<std::wstring> captions = {L"Екатеринбург", L"Екатеринбург", L"Москва 14"};
    Load(L"Города", {MakeQuestion(kQuestion, TextAnswers(captions))});
    Repaint();
    const WindowPixels pixels(m_window);
    const std::vector<Answer>& answers = g_test.Questions[0].Answers;
    ASSERT_EQ(GetFocus(), answers[0].Button.Get());
    const int mark = SystemMetricAt(SM_CXMENUCHECK, Dpi());
    const auto captionArea = [mark](RECT button) { return RECT{button.left + mark, button.top, button.right, button.bottom}; };
    const RECT focused = ChildRect(answers[0].Button.Get());
    const RECT plain = ChildRect(answers[1].Button.Get());
    ASSERT_EQ(plain.right - plain.left, focused.right - focused.left);

    const InkBounds caption = InkIn(pixels, captionArea(plain), IsOnFace);
    const InkBounds withFrame = InkIn(pixels, captionArea(focused), IsOnFace);
    const int dx = focused.left - plain.left;
    const int dy = focused.top - plain.top;
    EXPECT_GT(withFrame.right, caption.right + dx) << "the frame stands right of the caption";
    int changed = 0;
    for (int y = caption.top; y <= caption.bottom; ++y) {
        for (int x = caption.left; x <= caption.right; ++x)
            changed += pixels.At(x, y) != pixels.At(x + dx, y + dy);
    }
    EXPECT_EQ(changed, 0) << "pixels of the caption the frame drew over";

    const CWindowDC dc(m_window);
    for (std::size_t index = 1; index < answers.size(); ++index) {
        SCOPED_TRACE(index);
        const RECT button = ChildRect(answers[index].Button.Get());
        const InkBounds ink = InkIn(pixels, captionArea(button), IsOnFace);
        const InkBounds alone = InkOfText(dc.Get(), CaptionFontAt(Dpi()), captions[index]);
        EXPECT_LT(ink.right, button.right - 1) << "the last letter is not cut";
        EXPECT_EQ(ink.right - ink.left, alone.right - alone.left) << "the caption is as wide as the font draws it";
    }
}

bool IsGreenish(COLORREF pixel)
{
    return GetGValue(pixel) > 100 && GetRValue(pixel) < 80 && GetBValue(pixel) < 80;
}

bool IsReddish(COLORREF pixel)
{
    return GetRValue(pixel) > 120 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80;
}

// The counter lines advance by the height of the DPI's font, and their letters are as much
// taller: the green line of the right answers ends above the red one of the wrong answers.
TEST_F(ScreenDpiTest, TextGrowsWithTheDpi)
{
    Load(L"Города", {MakeQuestion(kQuestion, TextAnswers(kSixAnswers))});
    Repaint();
    const WindowPixels pixels(m_window);
    const RECT all = {0, 0, pixels.Width(), pixels.Height()};
    const InkBounds right = InkIn(pixels, all, IsGreenish);
    const InkBounds wrong = InkIn(pixels, all, IsReddish);
    ASSERT_GT(right.pixels, 0);
    ASSERT_GT(wrong.pixels, 0);
    EXPECT_GE(wrong.top - right.top, ScaleToDpi(16, Dpi()) - 1) << "the advance of a counter line";
    EXPECT_GE(right.bottom - right.top + 1, ScaleToDpi(10, Dpi())) << "the height of its letters";
    EXPECT_LT(right.bottom, wrong.top) << "the lines do not overlap";
}

// A move to a monitor of another DPI: the window takes the rectangle the system suggests,
// and the screen is laid out for the new client area.
TEST_F(ScreenDpiTest, AMoveToAnotherMonitorTakesTheSuggestedRectangle)
{
    Load(L"Города", {MakeQuestion(kQuestion, TextAnswers(kSixAnswers))});
    Repaint();
    RECT suggested = {30, 40, 30 + 500, 40 + 420};
    FollowDpiChange(m_window, reinterpret_cast<LPARAM>(&suggested));
    Repaint();
    RECT bounds = {};
    GetWindowRect(m_window, &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &suggested));
    const RECT button = ChildRect(g_answerButton);
    EXPECT_EQ(button.left, CentredLeftInClient(ClientWidth(), button.right - button.left));
}

}  // namespace
