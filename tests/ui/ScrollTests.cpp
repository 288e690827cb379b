// A question taller than the window, scrolled with the scroll bar, the mouse wheel and the
// keys, through the system's input queue and the program's own message loop; what moves
// is checked from the pixels and the buttons' places.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ProcessObjects.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/RealInput.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/Resource.h"

namespace {

constexpr int kPictureAnswers = 10;
constexpr int kPictureHeight = 60;
constexpr COLORREF kPictureColour = RGB(0, 0, 250);

// Ten answers of pictures 60 pixels high: far taller than a window of 480.
std::wstring TallQuestion()
{
    std::wstring answers;
    for (int number = 1; number <= kPictureAnswers; ++number)
        answers += L"<Answer Image=\"tall.bmp\"/>";
    return L"<Test Name=\"Высокий\"><Question Text=\"Какая картинка?\" RightAnswer=\"2\">" + answers +
           L"</Question></Test>";
}

enum class Action { WheelDown, WheelUp, PageDown, PageUp, CtrlEnd, CtrlHome };

// A test calls Open first. The helpers that send input then settle before they return, so a check
// that follows sees the finished scroll and its paint.
class ScrollTest : public MainWindowTest {
protected:
    void Open(const std::wstring& test)
    {
        // The picture and the test that names it are both on disk before the window is made and
        // the test is chosen.
        WriteBytes(m_folder.Path(L"tall.bmp"), BitmapBytes(40, kPictureHeight, kPictureColour));
        m_folder.Add(L"test.tst", test);
        MakeWindow();
        SetForegroundWindow(m_window);
        m_accelerators = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK));
        // The folder holds a single test, so its menu command is the first one after IDM_TESTS.
        SendMessageW(m_window, WM_COMMAND, IDM_TESTS + 1, 0);
        // The size is the outer one: the client area, and with it the scroll page, is less than
        // 480 high.
        MoveWindow(m_window, 0, 0, 640, 480, TRUE);
        ASSERT_TRUE(g_test.HasCurrent());
        Settle();
    }

    // Runs the loop until it is idle, with a paint of what was left invalid.
    void Settle()
    {
        // The queue is emptied first, because handling the input is what scrolls and invalidates;
        // UpdateWindow then paints at once what is still invalid.
        RunUntilIdle(m_accelerators);
        UpdateWindow(m_window);
    }

    SCROLLINFO Bar() const
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(m_window, SB_VERT, &info);
        return info;
    }

    bool BarShown() const
    {
        // Having the style is not enough: there must also be something to scroll. nMax is
        // inclusive, so a range of 0 to 999 is 1000 units, and a page of 1000 would cover it all.
        const SCROLLINFO info = Bar();
        return (GetWindowLongW(m_window, GWL_STYLE) & WS_VSCROLL) != 0 &&
               static_cast<UINT>(info.nMax - info.nMin + 1) > info.nPage;
    }

    int Position() const { return Bar().nPos; }
    // The furthest position still shows a full page: with nMax 999 and a page of 400 it is 600.
    int LastPosition() const { return Bar().nMax + 1 - static_cast<int>(Bar().nPage); }

    RECT ChildRect(HWND child) const
    {
        RECT bounds = {};
        GetWindowRect(child, &bounds);
        // The rectangle is mapped as its two corner points from screen to client coordinates. A
        // child scrolled above the client area gets a negative top.
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    int ClientHeight() const
    {
        RECT client = {};
        GetClientRect(m_window, &client);
        return client.bottom;
    }

    bool InView(HWND child) const
    {
        // Only the vertical extent counts, and the whole child must fit; a button cut by either
        // edge is not in view.
        const RECT bounds = ChildRect(child);
        return bounds.top >= 0 && bounds.bottom <= ClientHeight();
    }

    // The top row of the first answer's picture, found from the pixels in the column
    // just right of its radio mark.
    int FirstPictureTop() const
    {
        const RECT button = ChildRect(GetDlgItem(m_window, IDC_FIRST_ANSWER));
        const HDC dc = GetDC(m_window);
        // Stays -1 when no row of the column has exactly the picture's colour. A picture cut by
        // the upper edge gives 0, not its real negative top.
        int top = -1;
        for (int y = 0; y < ClientHeight() && top < 0; ++y)
            if (GetPixel(dc, button.left + 20, y) == kPictureColour)
                top = y;
        ReleaseDC(m_window, dc);
        return top;
    }

    void Wheel(int notches)
    {
        ASSERT_TRUE(TurnWheelOver(m_window, notches));
        Settle();
    }

    void CtrlKey(WORD code)
    {
        // Ctrl goes down, the key goes down and up, then Ctrl goes up: the first two entries are
        // presses and the last two releases. A single SendInput call keeps other input from coming
        // in between.
        INPUT inputs[4] = {};
        const WORD codes[4] = {VK_CONTROL, code, code, VK_CONTROL};
        for (int index = 0; index < 4; ++index) {
            inputs[index].type = INPUT_KEYBOARD;
            inputs[index].ki.wVk = codes[index];
            inputs[index].ki.dwFlags = index < 2 ? 0 : KEYEVENTF_KEYUP;
        }
        ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
        Settle();
    }

    // A negative notch turns the wheel towards the user, which scrolls down.
    void Do(Action action)
    {
        switch (action) {
        case Action::WheelDown:
            return Wheel(-1);
        case Action::WheelUp:
            return Wheel(1);
        case Action::PageDown:
            return Keys({{VK_NEXT}});
        case Action::PageUp:
            return Keys({{VK_PRIOR}});
        case Action::CtrlEnd:
            return CtrlKey(VK_END);
        case Action::CtrlHome:
            return CtrlKey(VK_HOME);
        }
    }

    void Keys(const std::vector<Key>& keys)
    {
        ASSERT_TRUE(SendKeys(keys));
        Settle();
    }

    ProgramTestsFolder m_folder;
    HACCEL m_accelerators = nullptr;
};

TEST_F(ScrollTest, AQuestionThatFitsHasNoScrollBar)
{
    // One picture of 60 pixels and one line of text stay well below the window's height.
    Open(L"<Test Name=\"Низкий\"><Question Text=\"Да?\" RightAnswer=\"1\"><Answer Image=\"tall.bmp\"/>"
         L"<Answer Text=\"нет\"/></Question></Test>");
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(InView(GetDlgItem(m_window, IDC_ANSWER_BUTTON)));
}

TEST_F(ScrollTest, TheKeysTheWheelAndTheBarScrollATallQuestionAndItsPicturesMoveWithIt)
{
    Open(TallQuestion());
    ASSERT_TRUE(BarShown());
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(static_cast<int>(Bar().nPage), ClientHeight());
    const HWND answerButton = GetDlgItem(m_window, IDC_ANSWER_BUTTON);
    EXPECT_FALSE(InView(answerButton));
    // Measured at position 0, as is the first button below; the later places are these less the
    // scroll position.
    const int pictureTop = FirstPictureTop();
    ASSERT_GT(pictureTop, 0);
    const RECT firstButton = ChildRect(GetDlgItem(m_window, IDC_FIRST_ANSWER));

    const int page = ClientHeight();
    // From 0 the positions go to 60, 60 + page, last, last - page, 0 and 0 again. A notch is three
    // times the 20 that the bar's arrow moves. Page Down is expected to go a full page without
    // being stopped by the end, so the content must be at least 60 plus two pages high; a shorter
    // test would break that step.
    const struct Step {
        const char* what;
        Action action;
        // The position after the step, from the position before it.
        int (*position)(int before, int page, int last);
    } steps[] = {
        {"wheel down a notch", Action::WheelDown, [](int, int, int) { return 60; }},
        {"Page Down", Action::PageDown, [](int before, int page, int) { return before + page; }},
        {"Ctrl+End", Action::CtrlEnd, [](int, int, int last) { return last; }},
        {"Page Up", Action::PageUp, [](int before, int page, int) { return before - page; }},
        {"Ctrl+Home", Action::CtrlHome, [](int, int, int) { return 0; }},
        {"wheel up at the top", Action::WheelUp, [](int, int, int) { return 0; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Worked out before the action, since the step's function needs the position from which it
        // starts.
        const int expected = step.position(Position(), page, LastPosition());
        Do(step.action);
        EXPECT_EQ(Position(), expected);
        // The rows, the pictures and the buttons are all moved up by the position.
        EXPECT_EQ(ChildRect(GetDlgItem(m_window, IDC_FIRST_ANSWER)).top, firstButton.top - expected);
        // Once the picture's top is above the client area the pixels no longer tell where it is,
        // so only the button's place is checked then.
        if (pictureTop - expected >= 0) {
            EXPECT_EQ(FirstPictureTop(), pictureTop - expected);
        }
    }
    // The steps ended at the top. Three pages down must reach the end, and the position must stop
    // there instead of running past it.
    for (int page = 0; page < 3; ++page)
        Do(Action::PageDown);
    EXPECT_EQ(Position(), LastPosition());
    EXPECT_TRUE(InView(answerButton)) << "the end of the content shows the answer button";
    EXPECT_EQ(g_test.Current, 0u) << "scrolling answers nothing";
}

TEST_F(ScrollTest, TheScrollBarsArrowScrollsByALine)
{
    Open(TallQuestion());
    RECT client = {};
    GetClientRect(m_window, &client);
    POINT bottomRight = {client.right, client.bottom};
    ClientToScreen(m_window, &bottomRight);
    // The lower arrow of the bar: right of the client area, at its bottom.
    const POINT arrow = {bottomRight.x + GetSystemMetrics(SM_CXVSCROLL) / 2,
                         bottomRight.y - GetSystemMetrics(SM_CYVSCROLL) / 2};
    // ClickAt takes client coordinates; here x lies beyond the client's right edge, because the
    // bar is outside the client area.
    POINT inClient = arrow;
    ScreenToClient(m_window, &inClient);
    ASSERT_TRUE(ClickAt(m_window, inClient));
    Settle();
    EXPECT_EQ(Position(), 20);
}

TEST_F(ScrollTest, TheButtonWithTheFocusIsScrolledIntoView)
{
    Open(TallQuestion());
    const HWND answerButton = GetDlgItem(m_window, IDC_ANSWER_BUTTON);
    const HWND firstAnswer = GetDlgItem(m_window, IDC_FIRST_ANSWER);
    ASSERT_FALSE(InView(answerButton));

    // One Tab passes over all the answers to the answer button, and the Tab back returns to the
    // first answer. Each lies out of view when the other is shown, so both moves have to scroll.
    Keys({{VK_TAB}});
    EXPECT_EQ(GetFocus(), answerButton);
    EXPECT_TRUE(InView(answerButton));
    EXPECT_FALSE(InView(firstAnswer));

    Keys({{VK_TAB, true}});
    EXPECT_EQ(GetFocus(), firstAnswer);
    EXPECT_TRUE(InView(firstAnswer));

    // The arrows move the check, and the focus with it, down the answers.
    for (int step = 0; step < kPictureAnswers - 1; ++step)
        Keys({{VK_DOWN}});
    // Nine steps down from the first answer reach the tenth, whose identifier is the first one's
    // plus 9.
    const HWND lastAnswer = GetDlgItem(m_window, IDC_FIRST_ANSWER + kPictureAnswers - 1);
    EXPECT_EQ(GetFocus(), lastAnswer);
    EXPECT_TRUE(InView(lastAnswer));
}

}  // namespace
