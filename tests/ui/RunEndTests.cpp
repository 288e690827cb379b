// The end of a run said under the counters, and the question asked before a run under
// way is left: worked through the real main window with real keys and clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "model/TestOptions.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/support/WindowText.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ScreenPixels.h"
#include "ui/MainWindow.h"
#include "ui/Resource.h"
#include "ui/RunTexts.h"
#include "model/ScreenLayout.h"
#include "ui/ScreenTexts.h"
#include "ui/TestScreen.h"

namespace {

// The share expected for so many right answers out of so many questions, in whole per cent.
struct ShareCase {
    std::int32_t right;
    std::int32_t questions;
    std::int32_t percent;
};

class RightShare : public testing::TestWithParam<ShareCase> {};

TEST_P(RightShare, IsRoundedToTheNearestAndSaysAllOrNoneOnlyWhenSo)
{
    EXPECT_EQ(RightSharePercent(GetParam().right, GetParam().questions), GetParam().percent);
}

// 13 of 15 is 86.67 and gives 87; 1 of 8 is 12.5 and gives 13. No questions at all gives 0 rather
// than a division by zero. In the largest counts 100 times the right answers no longer fits 32
// bits.
INSTANTIATE_TEST_SUITE_P(Runs, RightShare,
                         testing::Values(ShareCase{13, 15, 87}, ShareCase{2, 3, 67}, ShareCase{1, 3, 33},
                                         // a half goes up
                                         ShareCase{1, 8, 13}, ShareCase{5, 8, 63}, ShareCase{3, 3, 100},
                                         ShareCase{0, 3, 0},
                                         // 99.5 % and 0.1 % are not all and none
                                         ShareCase{199, 200, 99}, ShareCase{1, 1000, 1}, ShareCase{0, 0, 0},
                                         // no overflow on the largest counts
                                         ShareCase{2147483646, 2147483647, 99},
                                         ShareCase{2147483647, 2147483647, 100}));

TEST(RunEndLine, SaysTheEndTheRightAnswersOfTheQuestionsTheShareAndWhatTheOptionsAdd)
{
    EXPECT_EQ(ComposeRunEndLine({13, 15}), L"Тест завершён. Правильных ответов: 13 из 15 (87 %)");
    EXPECT_EQ(ComposeRunEndLine({0, 1}), L"Тест завершён. Правильных ответов: 0 из 1 (0 %)");
    EXPECT_EQ(ComposeRunEndLine({13, 15, 5}), L"Тест завершён. Правильных ответов: 13 из 15 (87 %). Оценка: 5");
    EXPECT_EQ(ComposeRunEndLine({3, 5, std::nullopt, true}),
              L"Время истекло. Тест завершён. Правильных ответов: 3 из 5 (60 %)");
    EXPECT_EQ(ComposeRunEndLine({0, 5, 2, true}),
              L"Время истекло. Тест завершён. Правильных ответов: 0 из 5 (0 %). Оценка: 2");
    // A test that counts points: the share is of the points, and so the mark.
    EXPECT_EQ(ComposeRunEndLine({1, 3, 3, false, 3.5, 6}),
              L"Тест завершён. Правильных ответов: 1 из 3. Баллы: 3,5 из 6 (58 %). Оценка: 3");
    EXPECT_EQ(ComposeRunEndLine({0, 2, std::nullopt, true, 0.0, 20}),
              L"Время истекло. Тест завершён. Правильных ответов: 0 из 2. Баллы: 0 из 20 (0 %)");
    EXPECT_EQ(RunSharePercent({1, 3, std::nullopt, false, 19.99, 20}), 99) << "not all the points";
}

// Two tests of two questions; the first answer, checked when a question shows, is right
// in the first question only.
const wchar_t kColours[] =
    L"<Test Name=\"Цвета\">"
    L"<Question Text=\"Небо?\" RightAnswer=\"1\"><Answer Text=\"Синее\"/><Answer Text=\"Зелёное\"/></Question>"
    L"<Question Text=\"Трава?\" RightAnswer=\"2\"><Answer Text=\"Синяя\"/><Answer Text=\"Зелёная\"/></Question>"
    L"</Test>";
// Its name is what the tests look for, to see that the other test has taken the place of the
// first.
const wchar_t kShapes[] =
    L"<Test Name=\"Фигуры\">"
    L"<Question Text=\"Углов у квадрата?\" RightAnswer=\"2\"><Answer Text=\"3\"/><Answer Text=\"4\"/></Question>"
    L"</Test>";

// The colours again, in a test that keeps the runs left before their end.
const wchar_t kKeptColours[] =
    L"<Test Name=\"Цвета на оценку\" KeepLeftRuns=\"1\">"
    L"<Question Text=\"Небо?\" RightAnswer=\"1\"><Answer Text=\"Синее\"/><Answer Text=\"Зелёное\"/></Question>"
    L"<Question Text=\"Трава?\" RightAnswer=\"2\"><Answer Text=\"Синяя\"/><Answer Text=\"Зелёная\"/></Question>"
    L"</Test>";

const Key kEnter = {VK_RETURN};
const Key kDown = {VK_DOWN};

class RunWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_folder.Add(L"colours.tst", kColours);
        m_folder.Add(L"shapes.tst", kShapes);
        m_folder.Add(L"kept.tst", kKeptColours);
        MakeWindow();
        SetForegroundWindow(m_window);
    }

    // "Выход" is the last item of "Файл": Up from its first goes round to it.
    void ExitByKeys() { Type({{VK_F10}, {VK_DOWN}, {VK_UP}, kEnter}); }
    // Alt+F4; the last field holds Alt down.
    void CloseByKeys() { Type({{VK_F4, false, true}}); }

    ProgramTestsFolder m_folder;
};

// The rows of the client area where the end line is drawn, compared with the same line
// drawn apart in the screen's fixed font on the window's background.
TEST_F(RunWindowTest, AFinishedRunSaysItsEndUnderTheCounters)
{
    ChooseTestByKeys(L"colours");
    ASSERT_EQ(g_test.Name, L"Цвета");
    // Enter gives the checked first answer: right for the first question, wrong for the second,
    // hence 1 of 2 and 50 % below.
    Type({kEnter});
    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);

    const std::wstring line = L"Тест завершён. Правильных ответов: 1 из 2 (50 %)";
    const CWindowDC screen(m_window);
    SIZE counter = {};
    // Only the height of this line is used, so the counts put into it do not matter. It is
    // measured before the fixed font is selected, because the counters are measured in the font
    // the device context starts with.
    const std::wstring questionsLine = ComposeCounterLines(1, 2, 1, 1)[1].text;
    GetTextExtentPoint32W(screen.Get(), questionsLine.c_str(), static_cast<int>(questionsLine.size()), &counter);
    const CSelection font(screen.Get(), GetStockObject(SYSTEM_FIXED_FONT));
    SIZE size = {};
    GetTextExtentPoint32W(screen.Get(), line.c_str(), static_cast<int>(line.size()), &size);
    RECT client = {};
    GetClientRect(m_window, &client);
    // Centred across the client area, below the top margin, four counter lines and a gap.
    const POINT at = {CentredLeftInClient(client.right, size.cx), kTopMargin + 4 * counter.cy + kBlockGap};

    const Canvas expected(screen.Get(), size);
    TextOutW(expected.Dc(), 0, 0, line.c_str(), static_cast<int>(line.size()));
    // Guards the comparison below: if drawing the text left no mark, a blank strip of the window
    // would match it.
    EXPECT_NE(Pixels(expected), Pixels(Canvas(screen.Get(), size))) << "the line has ink";
    EXPECT_EQ(Pixels(screen.Get(), at, size), Pixels(expected));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_window, IDC_ANSWER_BUTTON)));
}

enum class Way { Close, Exit, AnotherTest };

struct LeaveCase {
    const char* label;
    Way way;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.label; }

// Each test below runs once for each way of leaving, so what they check must hold both for a
// closed window and for one that shows another test.
class LeaveRunTest : public RunWindowTest, public testing::WithParamInterface<LeaveCase> {
protected:
    void Leave()
    {
        switch (GetParam().way) {
        case Way::Close:
            return CloseByKeys();
        case Way::Exit:
            return ExitByKeys();
        case Way::AnotherTest:
            return ChooseTestByKeys(L"shapes");
        }
    }
    // What leaving did: the window gone, or the other test on the screen.
    bool Left() const { return GetParam().way == Way::AnotherTest ? g_test.Name == L"Фигуры" : !IsWindow(m_window); }
};

// The second answer is checked before, so that what stays shows it is the same screen.
TEST_P(LeaveRunTest, AsksInTheMiddleOfARunAndNoKeepsTheQuestionAsItWas)
{
    ChooseTestByKeys(L"colours");
    Type({kEnter});
    Type({kDown});
    ASSERT_EQ(CheckedNumber(), 2);
    MessageBoxCatcher boxes(BoxReply{VK_RETURN, 0});

    Leave();

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const CaughtBox& box = boxes.Boxes()[0];
    EXPECT_EQ(box.caption, L"Examdesk");
    EXPECT_EQ(box.text, ComposeLeaveRunQuestion(L"Цвета", false));
    EXPECT_EQ(box.style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(box.owner, m_window);
    ASSERT_FALSE(Left()) << "Enter takes the default, Нет";
    EXPECT_EQ(g_test.Name, L"Цвета");
    EXPECT_EQ(g_test.Current, 1u);
    EXPECT_EQ(CheckedNumber(), 2);
    EXPECT_EQ(GetFocus(), GetDlgItem(m_window, IDC_FIRST_ANSWER + 1));
    Type({kEnter});
    EXPECT_EQ(g_results.GetTryCount(L"Цвета"), 1u) << "the run goes on to its end";
}

TEST_P(LeaveRunTest, YesLeavesTheRunWithoutRecordingIt)
{
    ChooseTestByKeys(L"colours");
    Type({kEnter});
    MessageBoxCatcher boxes(BoxReply{0, IDYES});

    Leave();

    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(Left());
    // One question had been answered, yet a run that is left adds nothing to the results.
    EXPECT_EQ(g_results.GetTryCount(L"Цвета"), 0u);
}

// Whichever way the learner leaves, the run so far is written at once, the question not
// reached answered with none.
TEST_P(LeaveRunTest, YesRecordsTheRunAsLeftWhereTheTestKeepsLeftRuns)
{
    ChooseTestByKeys(L"kept");
    Type({kEnter});
    MessageBoxCatcher boxes(BoxReply{0, IDYES});

    Leave();

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, ComposeLeaveRunQuestion(L"Цвета на оценку", true));
    EXPECT_TRUE(Left());
    ASSERT_EQ(g_results.GetTryCount(L"Цвета на оценку"), 1u);
    const TryRecord& run = g_results.tries.at(L"Цвета на оценку")[0];
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.rightAnswers, 1);
    EXPECT_EQ(run.answers, (std::vector<GivenAnswer>{{1, 1}, {2, 0}}));
    EXPECT_FALSE(run.date.empty());
    EXPECT_EQ(g_results.questionNumbers.at(L"Цвета на оценку"), 2);
    EXPECT_TRUE(g_results.newTries.empty()) << "written at once";
}

// The session ends under the run: no question can be asked, and the process may end
// at any moment after the message.
TEST_F(RunWindowTest, AnEndingSessionKeepsTheRunAsLeftWhereTheTestKeepsLeftRuns)
{
    ChooseTestByKeys(L"kept");
    Type({kEnter});
    MessageBoxCatcher boxes;

    SendMessageW(m_window, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(g_results.GetTryCount(L"Цвета на оценку"), 0u) << "a session that goes on";
    SendMessageW(m_window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);

    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(g_results.GetTryCount(L"Цвета на оценку"), 1u);
    EXPECT_TRUE(g_results.tries.at(L"Цвета на оценку")[0].left);
    EXPECT_TRUE(g_results.newTries.empty()) << "written at once";
}

TEST_P(LeaveRunTest, NoRunIsLeftWithoutAQuestion)
{
    // No test was chosen, so there is no run to lose and leaving goes straight through.
    MessageBoxCatcher boxes;
    Leave();
    EXPECT_TRUE(Left());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_P(LeaveRunTest, AFinishedRunIsLeftWithoutAQuestion)
{
    ChooseTestByKeys(L"colours");
    // The second Enter ends the run, which is recorded by then, so leaving loses nothing and no
    // box may open.
    Type({kEnter});
    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    MessageBoxCatcher boxes;

    Leave();

    EXPECT_TRUE(Left());
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveRunTest,
                         testing::Values(LeaveCase{"closing_the_window", Way::Close},
                                         LeaveCase{"exit_item", Way::Exit},
                                         LeaveCase{"another_test", Way::AnotherTest}),
                         [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.label); });

}  // namespace

// Milliseconds are rounded up to whole seconds: 59,001 gives 60 and shows 01:00, 59,000 shows
// 00:59, and 1 still shows 00:01. So 00:00 appears only when no time is left. Minutes are not
// turned into hours: 36,000,000 shows as 600:00.
TEST(TimeLeftLine, ShowsMinutesAndSecondsAStartedSecondCountingWhole)
{
    struct Case { unsigned long long milliseconds; const wchar_t* shown; };
    const Case cases[] = {
        {600ull * 60 * 1000, L"600:00"}, {60'000, L"01:00"}, {59'001, L"01:00"}, {59'000, L"00:59"},
        {9'999, L"00:10"}, {1, L"00:01"}, {0, L"00:00"}, {61'000, L"01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeTimeLeftLine(c.milliseconds), std::wstring(L"Осталось времени:     ") + c.shown) << c.milliseconds;
    // The label takes the width of the questions label, and 00:00 adds five characters.
    EXPECT_EQ(ComposeTimeLeftLine(0).size(), g_questionsLabel.size() + 5) << "padded as the counter labels are";
}
