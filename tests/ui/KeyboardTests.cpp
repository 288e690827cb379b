// The test screen used from the keyboard alone: real key strokes, typed through the
// system's input queue, handled by the program's own message loop and main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestClock.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ScreenPixels.h"
#include "ui/Resource.h"

namespace {

const Key kTab = {VK_TAB};
const Key kShiftTab = {VK_TAB, true};
const Key kDown = {VK_DOWN};
const Key kUp = {VK_UP};
const Key kRight = {VK_RIGHT};
const Key kEnter = {VK_RETURN};
const Key kSpace = {VK_SPACE};

// Two questions of three answers; the second answer is the right one.
const wchar_t kTwoQuestions[] =
    L"<Test Name=\"Клавиатура\">"
    L"<Question Text=\"Первый вопрос\" RightAnswer=\"2\">"
    L"<Answer Text=\"один\"/><Answer Text=\"два\"/><Answer Text=\"три\"/></Question>"
    L"<Question Text=\"Второй вопрос\" RightAnswer=\"2\">"
    L"<Answer Text=\"четыре\"/><Answer Text=\"пять\"/><Answer Text=\"шесть\"/></Question>"
    L"</Test>";

class KeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_folder.Add(L"keys.tst", kTwoQuestions);
        MakeWindow();
        SetForegroundWindow(m_window);
        SendMessageW(m_window, WM_COMMAND, IDM_TESTS + 1, 0);
        ASSERT_TRUE(g_test.HasCurrent());
    }

    HWND Answer(int number) const { return GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1); }
    HWND AnswerButton() const { return GetDlgItem(m_window, IDC_ANSWER_BUTTON); }

    // Made before the fixture starts the run, which the run clock times.
    TestClock m_clock{LocalTime(2026, 12, 26, 10, 13, 20)};
    ProgramTestsFolder m_folder;
};

TEST_F(KeyboardTest, TheFocusStartsOnTheCheckedAnswer)
{
    EXPECT_EQ(GetFocus(), Answer(1));
    EXPECT_EQ(CheckedNumber(), 1);
}

TEST_F(KeyboardTest, TabAndShiftTabGoBetweenTheCheckedAnswerAndTheAnswerButton)
{
    const struct Step {
        Key key;
        int focusedAnswer;  // 0: the "Ответить" button
    } steps[] = {
        {kTab, 0}, {kTab, 1}, {kShiftTab, 0}, {kShiftTab, 1}, {kDown, 2}, {kTab, 0}, {kTab, 2}, {kShiftTab, 0},
        {kShiftTab, 2},
    };
    for (const Step& step : steps) {
        Type({step.key});
        EXPECT_EQ(GetFocus(), step.focusedAnswer ? Answer(step.focusedAnswer) : AnswerButton())
            << "after " << step.key.code << (step.key.shift ? " with Shift" : "") << ", " << &step - steps;
    }
    EXPECT_EQ(CheckedNumber(), 2);
    EXPECT_EQ(g_test.Current, 0u);
}

// The second question's buttons are made after the "Ответить" button: the answers are
// still a group of their own, and the arrows go round within it.
TEST_F(KeyboardTest, ArrowKeysMoveTheCheckWithinTheAnswers)
{
    const struct Step {
        Key key;
        int checked;
    } steps[] = {{kDown, 2}, {kDown, 3}, {kUp, 2}, {kUp, 1}, {kRight, 2}, {kEnter, 1}, {kUp, 3}, {kDown, 1}};
    for (const Step& step : steps) {
        Type({step.key});
        EXPECT_EQ(CheckedNumber(), step.checked) << &step - steps;
        EXPECT_EQ(GetFocus(), Answer(step.checked)) << &step - steps;
    }
    EXPECT_EQ(g_test.Current, 1u);
}

struct AnswerKeysCase {
    const char* name;
    std::vector<Key> keys;
    bool focusOnTheWindow;
};

void PrintTo(const AnswerKeysCase& c, std::ostream* out) { *out << c.name; }

class AnswerKeysTest : public KeyboardTest, public testing::WithParamInterface<AnswerKeysCase> {};

// The second answer is checked first, so that the score shows which answer was taken.
TEST_P(AnswerKeysTest, AnswerTheCheckedAnswerAndPutTheFocusOnTheNextQuestion)
{
    Type({kDown});
    if (GetParam().focusOnTheWindow)
        SetFocus(m_window);
    Type(GetParam().keys);

    EXPECT_EQ(g_test.RightCount, 1);
    EXPECT_EQ(g_test.WrongCount, 0);
    ASSERT_EQ(g_test.Current, 1u);
    EXPECT_EQ(GetFocus(), Answer(1));
    EXPECT_EQ(CheckedNumber(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AnswerKeysTest,
    testing::Values(AnswerKeysCase{"enter_on_the_answer_button", {kTab, kEnter}, false},
                    AnswerKeysCase{"space_on_the_answer_button", {kTab, kSpace}, false},
                    AnswerKeysCase{"enter_on_the_checked_answer", {kEnter}, false},
                    AnswerKeysCase{"enter_with_the_focus_on_the_window", {kEnter}, true}),
    [](const testing::TestParamInfo<AnswerKeysCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, AWholeRunByTheKeyboardIsScoredAndRecorded)
{
    m_clock.Advance(40'000);
    Type({kDown, kEnter});
    m_clock.Advance(59'999);
    Type({kDown, kDown, kEnter});

    ASSERT_EQ(g_results.tries[L"Клавиатура"].size(), 1u);
    EXPECT_EQ(g_results.tries[L"Клавиатура"][0],
              (TryRecord{1, L"2026-12-26T10:14:59", 99, std::vector<GivenAnswer>{{1, 2}, {2, 3}}}));
    EXPECT_EQ(g_test.RightCount, 1);
    EXPECT_EQ(g_test.WrongCount, 1);
    EXPECT_FALSE(g_test.HasCurrent());
    EXPECT_EQ(g_results.GetTryCount(L"Клавиатура"), 1u);
    EXPECT_FALSE(IsWindowVisible(AnswerButton()));
    Type({kEnter});
    EXPECT_EQ(g_results.GetTryCount(L"Клавиатура"), 1u) << "Enter after the run records nothing";
}

// Where the answer's button stands in the window's client area.
RECT PlaceInClient(HWND window, HWND button)
{
    RECT place = {};
    GetWindowRect(button, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Enter on the checked answer of the last question: its button goes with the focus on
// it, and where the buttons stood the window shows its background alone.
TEST_F(KeyboardTest, TheLastAnswerLeavesTheFocusOnTheWindowAndNothingOfTheButtonsOnScreen)
{
    Type({kEnter});
    std::vector<RECT> places;
    for (int number = 1; number <= 3; ++number)
        places.push_back(PlaceInClient(m_window, Answer(number)));
    ASSERT_EQ(GetFocus(), Answer(1));
    Type({kEnter});

    ASSERT_FALSE(g_test.HasCurrent());
    EXPECT_EQ(GetFocus(), m_window);
    const CWindowDC screen(m_window);
    for (const RECT& place : places) {
        const SIZE size = {place.right - place.left, place.bottom - place.top};
        EXPECT_EQ(Pixels(screen.Get(), {place.left, place.top}, size), Pixels(Canvas(screen.Get(), size)))
            << "answer at " << place.top;
    }
}

struct AboutKeysCase {
    const char* name;
    Key key;
    bool onTheAnswerButton;
};

void PrintTo(const AboutKeysCase& c, std::ostream* out) { *out << c.name; }

class AboutKeysTest : public KeyboardTest, public testing::WithParamInterface<AboutKeysCase> {};

// On the US keyboard of the display, "?" is Shift with the "/" key.
TEST_P(AboutKeysTest, OpenTheAboutBoxWhereverTheFocusIsAndLeaveTheFocusThere)
{
    if (GetParam().onTheAnswerButton)
        Type({kTab});
    const HWND focus = GetFocus();
    ASSERT_TRUE(focus == Answer(1) || focus == AnswerButton());
    MessageBoxCatcher boxes;

    Type({GetParam().key});

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"О программе");
    EXPECT_EQ(boxes.Boxes()[0].owner, m_window);
    EXPECT_EQ(g_test.Current, 0u);
    EXPECT_EQ(GetFocus(), focus);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AboutKeysTest,
    testing::Values(AboutKeysCase{"alt_slash_on_an_answer", {VK_OEM_2, false, true}, false},
                    AboutKeysCase{"alt_question_mark_on_an_answer", {VK_OEM_2, true, true}, false},
                    AboutKeysCase{"alt_slash_on_the_answer_button", {VK_OEM_2, false, true}, true},
                    AboutKeysCase{"alt_question_mark_on_the_answer_button", {VK_OEM_2, true, true}, true}),
    [](const testing::TestParamInfo<AboutKeysCase>& info) { return std::string(info.param.name); });

}  // namespace
