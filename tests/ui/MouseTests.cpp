// Answers' pictures clicked with the mouse: real clicks, sent through the system's input
// queue, handled by the program's own message loop and main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "model/ProcessObjects.h"
#include "common/Handles.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/RealInput.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/Resource.h"

namespace {

// The two pictures differ in width and height, so each has its own edges: offsets inside the first
// run to (39, 29), inside the second to (49, 19).
constexpr SIZE kFirstPicture = {40, 30};
constexpr SIZE kSecondPicture = {50, 20};

// A text answer, then two pictures; the third answer is the right one.
const wchar_t kFlags[] =
    L"<Test Name=\"Флаги\">"
    L"<Question Text=\"Какой флаг у Франции?\" RightAnswer=\"3\">"
    L"<Answer Text=\"Италия\"/><Answer Image=\"first.bmp\"/><Answer Image=\"second.bmp\"/></Question>"
    L"<Question Text=\"Ещё вопрос\" RightAnswer=\"1\"><Answer Text=\"да\"/></Question>"
    L"</Test>";

// The tests share one opened question: SetUp prepares the files, the window and the run, and the
// helpers turn answer numbers into client points and drain the message loop after each input.
class PictureClickTest : public MainWindowTest {
protected:
    // The files are written before MakeWindow, because nothing here refreshes the catalogue
    // afterwards. A failed assertion in SetUp makes Google Test skip the test body.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteBytes(m_folder.Path(L"first.bmp"), BitmapBytes(kFirstPicture.cx, kFirstPicture.cy, RGB(0, 0, 250)));
        WriteBytes(m_folder.Path(L"second.bmp"), BitmapBytes(kSecondPicture.cx, kSecondPicture.cy, RGB(250, 0, 0)));
        m_folder.Add(L"flags.tst", kFlags);
        MakeWindow();
        SetForegroundWindow(m_window);
        m_accelerators = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK));
        // IDM_TESTS + 1 is the menu command of the first catalogue entry, here the only one.
        // SendMessageW returns after the window has handled it, so the run can be checked on the
        // next line.
        SendMessageW(m_window, WM_COMMAND, IDM_TESTS + 1, 0);
        ASSERT_TRUE(g_test.HasCurrent());
        RunUntilIdle(m_accelerators);
    }

    // The click only enters the input queue, so the loop has to run before a test looks at the
    // result. A failed assertion leaves this helper, not the calling test.
    void Click(POINT point)
    {
        ASSERT_TRUE(ClickAt(m_window, point));
        RunUntilIdle(m_accelerators);
    }

    void Press(WORD key)
    {
        ASSERT_TRUE(SendKeys({{key}}));
        RunUntilIdle(m_accelerators);
    }

    // Answers count from 1 and their control ids are consecutive: Answer(3) is IDC_FIRST_ANSWER +
    // 2.
    HWND Answer(int number) const { return GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1); }

    // The top-left corner of an answer's picture: right of its button's left edge by the
    // radio mark's room, at the row's top.
    POINT PictureCorner(int number) const
    {
        RECT bounds = {};
        // GetWindowRect gives screen coordinates, hence the conversion to the main window's client
        // area below.
        GetWindowRect(Answer(number), &bounds);
        POINT corner = {bounds.left, bounds.top};
        ScreenToClient(m_window, &corner);
        return {corner.x + 15, corner.y};
    }

    // Offsets may lie outside the picture: x equal to its width is the first pixel to the right,
    // and -8 falls in the radio mark's room, 7 pixels from the button's left edge.
    POINT InPicture(int number, int x, int y) const
    {
        const POINT corner = PictureCorner(number);
        return {corner.x + x, corner.y + y};
    }

    ProgramTestsFolder m_folder;
    HACCEL m_accelerators = nullptr;
};

TEST_F(PictureClickTest, AClickAnywhereOnAPictureChecksItsAnswerAndGivesItTheFocus)
{
    // The order of the steps matters: a click just outside a picture must leave the previous
    // step's answer checked, so those two rows repeat the number before them.
    const struct Step {
        const char* where;
        POINT point;
        int checked;
    } steps[] = {
        {"middle of the first picture", InPicture(2, kFirstPicture.cx / 2, kFirstPicture.cy / 2), 2},
        {"top-left pixel of the second picture", InPicture(3, 0, 0), 3},
        {"just right of the first picture", InPicture(2, kFirstPicture.cx, kFirstPicture.cy / 2), 3},
        {"bottom-right pixel of the first picture", InPicture(2, kFirstPicture.cx - 1, kFirstPicture.cy - 1), 2},
        {"just below the second picture", InPicture(3, kSecondPicture.cx / 2, kSecondPicture.cy), 2},
        {"bottom-right pixel of the second picture", InPicture(3, kSecondPicture.cx - 1, kSecondPicture.cy - 1), 3},
        {"the first picture's radio mark", InPicture(2, -8, kFirstPicture.cy / 2), 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.where);
        Click(step.point);
        EXPECT_EQ(CheckedNumber(), step.checked);
        EXPECT_EQ(GetFocus(), Answer(step.checked));
    }
    // Clicking checks an answer but does not submit it, so the run is still at its first question.
    EXPECT_EQ(g_test.Current, 0u);
}

TEST_F(PictureClickTest, AfterAClickOnAPictureTheKeysGoOnFromItsAnswerAndItIsScored)
{
    Click(InPicture(3, 5, 5));
    Press(VK_UP);
    EXPECT_EQ(CheckedNumber(), 2);
    EXPECT_EQ(GetFocus(), Answer(2));

    // Up has moved the check to answer 2, so the right answer, 3, is clicked again before Enter
    // submits it.
    Click(InPicture(3, 5, 5));
    Press(VK_RETURN);
    EXPECT_EQ(g_test.RightCount, 1);
    EXPECT_EQ(g_test.WrongCount, 0);
    EXPECT_EQ(g_test.Current, 1u);
}

// The pixels of the selection's colour in the band three to six pixels under an answer's
// picture.
int FocusPixelsUnder(HWND window, POINT corner, SIZE picture)
{
    const CWindowDC dc(window);
    int drawn = 0;
    // Three rows are read, for a picture 30 high those at 33 to 35 below its top. Each matching
    // pixel adds 1, so a full bar gives three times the picture's width.
    for (int y = corner.y + picture.cy + 3; y < corner.y + picture.cy + 6; ++y) {
        for (int x = corner.x; x < corner.x + picture.cx; ++x)
            drawn += GetPixel(dc.Get(), x, y) == GetSysColor(COLOR_HIGHLIGHT);
    }
    return drawn;
}

TEST_F(PictureClickTest, APictureAnswerWithTheKeyboardFocusShowsABarUnderItAndTheBarGoesWithTheFocus)
{
    // 3 rows of 40 pixels make 120; an exact count also catches a bar that is too short.
    const int whole = 3 * kFirstPicture.cx;
    EXPECT_EQ(FocusPixelsUnder(m_window, PictureCorner(2), kFirstPicture), 0);
    Press(VK_DOWN);
    ASSERT_EQ(GetFocus(), Answer(2));
    EXPECT_EQ(FocusPixelsUnder(m_window, PictureCorner(2), kFirstPicture), whole);
    EXPECT_EQ(FocusPixelsUnder(m_window, PictureCorner(3), kSecondPicture), 0);

    Press(VK_DOWN);
    ASSERT_EQ(GetFocus(), Answer(3));
    EXPECT_EQ(FocusPixelsUnder(m_window, PictureCorner(2), kFirstPicture), 0);
    EXPECT_EQ(FocusPixelsUnder(m_window, PictureCorner(3), kSecondPicture), 3 * kSecondPicture.cx);
    // Tab takes the focus off the answers' pictures; only the bar's disappearance is checked, not
    // where the focus lands.
    Press(VK_TAB);
    EXPECT_EQ(FocusPixelsUnder(m_window, PictureCorner(3), kSecondPicture), 0);
}

}  // namespace
