// The teacher's test options worked through the real main window with real keys and
// clicks: random orders, a pool of questions, the time limit on a clock the test moves,
// the review of mistakes, and a value the loader refuses.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Folders.h"
#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestClock.h"
#include "tests/support/WindowText.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ScreenPixels.h"
#include "ui/Resource.h"
#include "ui/RunTexts.h"
#include "model/ScreenLayout.h"
#include "ui/TestScreen.h"

namespace {

const Key kEnter = {VK_RETURN};
const Key kDown = {VK_DOWN};

// questionCount questions of four answers; the one that reads "верно" stands at
// position (question number mod 4) + 1 of the file, and RightAnswer names it.
std::wstring FourAnswerTest(const std::wstring& options, int questionCount)
{
    std::wstring xml = L"<Test Name=\"Порядок\" " + options + L">";
    for (int question = 1; question <= questionCount; ++question) {
        const int right = question % 4 + 1;
        xml += L"<Question Text=\"Вопрос " + std::to_wstring(question) + L"\" RightAnswer=\"" + std::to_wstring(right) +
               L"\">";
        // For question 3 the right place is 4, so the captions are "нет 1", "нет 2", "нет 3" and
        // "верно". Just one caption of a question reads "верно", which lets AnswerReading find it
        // after a shuffle.
        for (int answer = 1; answer <= 4; ++answer)
            xml += L"<Answer Text=\"" + (answer == right ? std::wstring(L"верно") : L"нет " + std::to_wstring(answer)) +
                   L"\"/>";
        xml += L"</Question>";
    }
    return xml + L"</Test>";
}

// Three questions of two answers, the first one right.
const wchar_t kTimed[] =
    L"<Test Name=\"На время\" TimeLimit=\"1\">"
    L"<Question Text=\"Первый\" RightAnswer=\"1\"><Answer Text=\"да\"/><Answer Text=\"нет\"/></Question>"
    L"<Question Text=\"Второй\" RightAnswer=\"1\"><Answer Text=\"да\"/><Answer Text=\"нет\"/></Question>"
    L"<Question Text=\"Третий\" RightAnswer=\"1\"><Answer Text=\"да\"/><Answer Text=\"нет\"/></Question>"
    L"</Test>";

class OptionsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MakeWindow();
        SetForegroundWindow(m_window);
        m_accelerators = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK));
    }

    void Choose(const std::wstring& fileStem)
    {
        // The menu commands follow the catalogue's order: the name at index 2 has the command
        // IDM_TESTS + 3. The name is the file's without its extension, not the Name written in the
        // test.
        const auto found = std::find(g_catalogue.Names.begin(), g_catalogue.Names.end(), fileStem);
        ASSERT_NE(found, g_catalogue.Names.end());
        SendMessageW(m_window, WM_COMMAND, IDM_TESTS + 1 + (found - g_catalogue.Names.begin()), 0);
    }

    void Type(const std::vector<Key>& keys)
    {
        // The loop runs until idle, so on return the answer is taken and the next question is on
        // the screen.
        ASSERT_TRUE(SendKeys(keys));
        RunUntilIdle(m_accelerators);
    }

    // The run timer ticks several times a second: the message loop runs long enough for
    // a tick, then until nothing waits.
    void LetTheTimerTick()
    {
        // This is real time, apart from the clock the test moves. The wait ends on input or after
        // 50 ms, and the loop must keep running because WM_TIMER is delivered only when the queue
        // is read.
        const ULONGLONG until = GetTickCount64() + 600;
        while (GetTickCount64() < until) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            RunUntilIdle(m_accelerators);
        }
    }

    // The number of the answer on the screen whose caption is the text, 0 when none.
    int AnswerReading(const std::wstring& text) const
    {
        // A question with fewer than four answers lacks some of the buttons; those numbers are
        // skipped.
        for (int number = 1; number <= 4; ++number) {
            const HWND button = GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1);
            if (button && WindowText(button) == text)
                return number;
        }
        return 0;
    }

    // Moves the check from the first answer down to that one and answers.
    void AnswerNumber(int number)
    {
        // For 3 the keys are Down, Down, Enter; for 1 just Enter. The number must be at least 1,
        // as 0 would wrap to a huge count of keys. The check has to stand on the first answer when
        // this is called.
        std::vector<Key> keys(static_cast<std::size_t>(number - 1), kDown);
        keys.push_back(kEnter);
        Type(keys);
    }

    SIZE FixedFontExtent(const std::wstring& text) const
    {
        const CWindowDC screen(m_window);
        // Declared after the device context, so the old font is selected back before the context
        // is released.
        const CSelection font(screen.Get(), GetStockObject(SYSTEM_FIXED_FONT));
        SIZE size = {};
        GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }

    // True when the client area at (left, top) shows the text as the screen draws it.
    bool ShowsLine(const std::wstring& text, int left, int top) const
    {
        const CWindowDC screen(m_window);
        const SIZE size = FixedFontExtent(text);
        // The canvas is exactly as big as the text, and each pixel must match, background
        // included. A text one pixel off or partly covered does not count as shown. The window has
        // to be painted before the call.
        const Canvas expected(screen.Get(), size);
        TextOutW(expected.Dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
        return Pixels(screen.Get(), {left, top}, size) == Pixels(expected);
    }

    // The counters' line height and left edge, as the screen measures them.
    POINT CounterBlock(std::size_t questions) const
    {
        const CWindowDC screen(m_window);
        // Unlike FixedFontExtent, this selects no font: the line is measured in the font the
        // device context comes with. Changing that would move the block that the tests look for.
        const std::wstring questionsLine = ComposeCounterLines(0, questions, 0, 0)[1].text;
        SIZE size = {};
        GetTextExtentPoint32W(screen.Get(), questionsLine.c_str(), static_cast<int>(questionsLine.size()), &size);
        RECT client = {};
        GetClientRect(m_window, &client);
        // Not a position: x is the left edge, while y carries the height of one line.
        return {CentredLeft(client.right, size.cx), size.cy};
    }

    // The left edge of a line the screen centres.
    int CentredLineLeft(const std::wstring& text) const
    {
        RECT client = {};
        GetClientRect(m_window, &client);
        return CentredLeftInClient(client.right, FixedFontExtent(text).cx);
    }

    void Repaint() const
    {
        // The whole client area is invalidated and painted at once, so the pixels read next do not
        // depend on an earlier partial paint.
        InvalidateRect(m_window, nullptr, TRUE);
        UpdateWindow(m_window);
    }

    // The pictures of a wrong answer and of the right one, 30 by 20 pixels, each in a
    // colour of its own that nothing else on the screen has.
    static constexpr COLORREF kGiven = RGB(250, 10, 10);
    static constexpr COLORREF kRight = RGB(10, 10, 250);
    static void WriteReviewPictures()
    {
        WriteBytes(GetTestsFolder() + L"given.bmp", BitmapBytes(30, 20, kGiven));
        WriteBytes(GetTestsFolder() + L"right.bmp", BitmapBytes(30, 20, kRight));
    }

    // The pixels of the client area in the given answer's colour and in the right one's.
    std::pair<int, int> ReviewPicturesShown() const
    {
        const CWindowDC screen(m_window);
        RECT client = {};
        GetClientRect(m_window, &client);
        std::pair<int, int> shown;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) {
                const COLORREF pixel = GetPixel(screen.Get(), x, y);
                shown.first += pixel == kGiven;
                shown.second += pixel == kRight;
            }
        return shown;
    }

    ProgramTestsFolder m_folder;
    HACCEL m_accelerators = nullptr;
};

// Every run answers "верно" wherever it stands: the run is all right, the answers are
// recorded by the file's numbers, and the orders differ from run to run.
TEST_F(OptionsWindowTest, ShuffledRunsAskEveryQuestionOnceAndFollowTheRightAnswer)
{
    m_folder.Add(L"order.tst", FourAnswerTest(L"ShuffleQuestions=\"1\" ShuffleAnswers=\"1\"", 5));
    g_catalogue.Refresh();
    std::set<std::vector<int>> questionOrders;
    std::set<std::vector<int>> rightPlaces;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Choose(L"order");
        std::vector<int> places;
        while (g_test.HasCurrent()) {
            // Looked up afresh for each question, since the shuffle puts the right answer in
            // another place. The check for 0 must come before AnswerNumber, which cannot take it.
            const int place = AnswerReading(L"верно");
            ASSERT_GT(place, 0);
            places.push_back(place);
            AnswerNumber(place);
        }
        rightPlaces.insert(places);
        EXPECT_EQ(g_test.RightCount, 5);
        // Tries are kept under the test's Name, not its file name, and the last one is the run
        // just finished.
        const TryRecord& record = g_results.tries.at(L"Порядок").back();
        ASSERT_TRUE(record.answers);
        std::vector<int> asked;
        for (const GivenAnswer& given : *record.answers) {
            asked.push_back(given.question);
            // Question 3 must be recorded with answer 4 even if "верно" stood first on the screen.
            EXPECT_EQ(given.answer, given.question % 4 + 1) << "the file's number of the right answer";
        }
        // Stored before the sort, because the order asked is what should differ between runs. The
        // sorted copy then shows that each of the five questions came exactly once.
        questionOrders.insert(asked);
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5}));
    }
    // Three runs need to give only two different orders. Five questions have 120 orders, so if all
    // are equally likely, three equal runs come up by chance once in 14,400.
    EXPECT_GT(questionOrders.size(), 1u);
    EXPECT_GT(rightPlaces.size(), 1u);
}

TEST_F(OptionsWindowTest, APoolAsksTheChosenNumberOfQuestionsInFileOrder)
{
    m_folder.Add(L"pool.tst", FourAnswerTest(L"QuestionCount=\"3\"", 6));
    g_catalogue.Refresh();
    Choose(L"pool");
    // The file has six questions; g_test holds only those drawn for this run.
    EXPECT_EQ(g_test.Questions.size(), 3u) << "the run's question count";
    while (g_test.HasCurrent())
        Type({kEnter});
    // The results also keep the run's count of 3, not the file's 6.
    EXPECT_EQ(g_results.questionNumbers.at(L"Порядок"), 3);
    const TryRecord& record = g_results.tries.at(L"Порядок").back();
    ASSERT_TRUE(record.answers);
    ASSERT_EQ(record.answers->size(), 3u);
    // Strictly rising numbers prove both the file's order and that no question is asked twice.
    for (std::size_t index = 1; index < 3; ++index)
        EXPECT_LT((*record.answers)[index - 1].question, (*record.answers)[index].question);
    for (const GivenAnswer& given : *record.answers)
        EXPECT_EQ(given.answer, 1) << "the first answer, as the file numbers it";
}

TEST_F(OptionsWindowTest, TheTimeLeftShowsUnderTheCountersAndTheRunEndsWhenItIsUp)
{
    m_folder.Add(L"timed.tst", kTimed);
    g_catalogue.Refresh();
    // Set before the test is chosen, so that the run starts at exactly 10:15:00.
    TestClock clock(LocalTime(2026, 12, 26, 10, 15, 0));
    Choose(L"timed");
    const POINT block = CounterBlock(3);
    // Four counter lines stand above the time left.
    const int timeLine = kTopMargin + 4 * block.y;
    Repaint();
    EXPECT_TRUE(ShowsLine(L"Осталось времени:     01:00", block.x, timeLine));

    Type({kEnter});
    // 29.5 seconds remain and the screen is to show 00:30: a started second counts as whole.
    clock.Advance(30'500);
    LetTheTimerTick();
    EXPECT_TRUE(ShowsLine(L"Осталось времени:     00:30", block.x, timeLine)) << "redrawn by the timer alone";
    EXPECT_TRUE(g_test.HasCurrent());

    // 30.5 and 29.5 seconds make exactly the one minute allowed, so the run must end when nothing
    // is left, not a second later.
    clock.Advance(29'500);
    LetTheTimerTick();
    EXPECT_FALSE(g_test.HasCurrent());
    EXPECT_TRUE(g_test.TimedOut);
    EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER), nullptr) << "the unanswered question's buttons are gone";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_window, IDC_ANSWER_BUTTON)));
    // One question was answered, rightly; the two that were not reached count as wrong.
    EXPECT_EQ(g_test.WrongCount, 2);
    // The try ends at 10:16:00 after 60 seconds. Questions 2 and 3 are recorded too, with 0 as the
    // answer given.
    EXPECT_EQ(g_results.tries.at(L"На время"),
              (std::vector<TryRecord>{
                  {1, L"2026-12-26T10:16:00", 60, std::vector<GivenAnswer>{{1, 1}, {2, 0}, {3, 0}}}}));
    EXPECT_TRUE(FileExists(GetProgramFolder() + g_results.userName + L".res")) << "written at once";
    Repaint();
    EXPECT_FALSE(ShowsLine(L"Осталось времени:     00:00", block.x, timeLine)) << "no time line after the run";
    const std::wstring end = L"Время истекло. Тест завершён. Правильных ответов: 1 из 3 (33 %)";
    // The closing line stands a block gap below the place of the time line, although that line is
    // no longer drawn.
    EXPECT_TRUE(ShowsLine(end, CentredLineLeft(end), timeLine + kBlockGap));
}

TEST_F(OptionsWindowTest, TheEndOfARunShowsTheMark)
{
    // Enter picks the first answer both times, right for the first question and wrong for the
    // second. That is 50 %, exactly the last of the three limits, so reaching a limit is enough
    // for its mark, here 3.
    m_folder.Add(L"marks.tst", L"<Test Name=\"Оценки\" Marks=\"85 70 50\">"
                               L"<Question Text=\"1?\" RightAnswer=\"1\"><Answer Text=\"да\"/><Answer Text=\"нет\"/></Question>"
                               L"<Question Text=\"2?\" RightAnswer=\"2\"><Answer Text=\"да\"/><Answer Text=\"нет\"/></Question>"
                               L"</Test>");
    g_catalogue.Refresh();
    Choose(L"marks");
    Type({kEnter});
    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    Repaint();
    const std::wstring end = L"Тест завершён. Правильных ответов: 1 из 2 (50 %). Оценка: 3";
    // The same height as in a timed run: four counter lines and the gap, whether or not the test
    // has a time limit.
    EXPECT_TRUE(ShowsLine(end, CentredLineLeft(end), kTopMargin + 4 * CounterBlock(2).y + kBlockGap));
}

// A wrong picture answer: the end of the run offers the review, a click opens it, and it
// shows both pictures in their own colours.
TEST_F(OptionsWindowTest, TheReviewOfMistakesOpensFromTheEndOfTheRunAndShowsPictures)
{
    WriteReviewPictures();
    m_folder.Add(L"review.tst", L"<Test Name=\"Разбор\" ShowMistakes=\"1\">"
                                L"<Question Text=\"Где синий?\" RightAnswer=\"2\">"
                                L"<Answer Image=\"given.bmp\"/><Answer Image=\"right.bmp\"/></Question>"
                                L"<Question Text=\"2 + 2?\" RightAnswer=\"1\"><Answer Text=\"4\"/><Answer Text=\"5\"/>"
                                L"</Question></Test>");
    g_catalogue.Refresh();
    Choose(L"review");
    Type({kEnter});
    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    const HWND button = GetDlgItem(m_window, IDC_MISTAKES_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_EQ(WindowText(button), kMistakesButtonText);

    ASSERT_TRUE(ClickCentreOf(button));
    RunUntilIdle(m_accelerators);
    Repaint();

    EXPECT_FALSE(IsWindowVisible(button));
    const std::pair<int, int> shown = ReviewPicturesShown();
    EXPECT_EQ(shown, std::make_pair(30 * 20, 30 * 20));
}

// The same wrong picture answer in a test that keeps the right answers from the review:
// the answer given shows, the right one does not.
TEST_F(OptionsWindowTest, AReviewWithoutRightAnswersShowsOnlyTheAnswersGiven)
{
    WriteReviewPictures();
    m_folder.Add(L"review.tst", L"<Test Name=\"Разбор\" ShowMistakes=\"1\" HideRightAnswers=\"1\">"
                                L"<Question Text=\"Где синий?\" RightAnswer=\"2\">"
                                L"<Answer Image=\"given.bmp\"/><Answer Image=\"right.bmp\"/></Question></Test>");
    g_catalogue.Refresh();
    Choose(L"review");
    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    ASSERT_TRUE(ClickCentreOf(GetDlgItem(m_window, IDC_MISTAKES_BUTTON)));
    RunUntilIdle(m_accelerators);
    Repaint();

    const std::pair<int, int> shown = ReviewPicturesShown();
    EXPECT_EQ(shown, std::make_pair(30 * 20, 0));
    const std::vector<ReviewLine> lines = ComposeReviewLines(g_test.Mistakes, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, L"Ошибка 1 из 1. Где синий?");
    EXPECT_EQ(lines[1].text, L"Ваш ответ: ");
    EXPECT_EQ(lines[1].picture, GetTestsFolder() + L"given.bmp");
}

TEST_F(OptionsWindowTest, WithoutTheOptionARunOffersNoReview)
{
    // Enter gives "5", which is wrong, so there is a mistake to review and the button can be
    // absent only for want of the option.
    m_folder.Add(L"plain.tst", L"<Test Name=\"Без разбора\"><Question Text=\"2 + 2?\" RightAnswer=\"2\">"
                               L"<Answer Text=\"5\"/><Answer Text=\"4\"/></Question></Test>");
    g_catalogue.Refresh();
    Choose(L"plain");
    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    EXPECT_EQ(g_test.WrongCount, 1);
    EXPECT_EQ(GetDlgItem(m_window, IDC_MISTAKES_BUTTON), nullptr);
}

// The lines' place stays empty while the run goes on, and the question does not move
// when they show.
TEST_F(OptionsWindowTest, HiddenCountersShowOnlyOnceTheRunHasEnded)
{
    m_folder.Add(L"hidden.tst", FourAnswerTest(L"HideCounters=\"1\"", 2));
    g_catalogue.Refresh();
    Choose(L"hidden");
    Repaint();
    const POINT block = CounterBlock(2);
    const std::wstring tries = ComposeCounterLines(0, 2, 0, 0)[0].text;
    const std::wstring questions = ComposeCounterLines(0, 2, 0, 0)[1].text;
    const CWindowDC screen(m_window);
    RECT client = {};
    GetClientRect(m_window, &client);
    const SIZE counters = {client.right, 4 * block.y};
    const POINT top = {0, kTopMargin};
    EXPECT_EQ(Pixels(screen.Get(), top, counters), Pixels(Canvas(screen.Get(), counters))) << "no counter drawn";
    RECT firstAnswer = {};
    GetWindowRect(GetDlgItem(m_window, IDC_FIRST_ANSWER), &firstAnswer);

    Type({kEnter});
    Repaint();
    EXPECT_EQ(Pixels(screen.Get(), top, counters), Pixels(Canvas(screen.Get(), counters))) << "nor after an answer";
    RECT secondFirstAnswer = {};
    GetWindowRect(GetDlgItem(m_window, IDC_FIRST_ANSWER), &secondFirstAnswer);
    EXPECT_EQ(secondFirstAnswer.top, firstAnswer.top);

    Type({kEnter});
    ASSERT_FALSE(g_test.HasCurrent());
    Repaint();
    EXPECT_TRUE(ShowsLine(ComposeCounterLines(1, 2, 0, 2)[0].text, block.x, kTopMargin));
    EXPECT_TRUE(ShowsLine(questions, block.x, kTopMargin + block.y));
    EXPECT_FALSE(ShowsLine(tries, block.x, kTopMargin)) << "the run just ended is counted";
}

TEST_F(OptionsWindowTest, AValueTheLoaderRefusesShowsItsBoxAndNothingRuns)
{
    // Add returns the file's path, which the message is expected to quote. The limit of 0 lies
    // just below the allowed range of 1 to 600.
    const std::wstring path =
        m_folder.Add(L"refused.tst", L"<Test Name=\"Неверно\" TimeLimit=\"0\"><Question Text=\"?\" RightAnswer=\"1\">"
                                     L"<Answer Text=\"a\"/></Question></Test>");
    g_catalogue.Refresh();
    // In place before Choose, because the box comes up while the command sent there is still being
    // handled.
    MessageBoxCatcher boxes;
    Choose(L"refused");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"Не удается загрузить конфигурационные данные из файла: \"" + path +
                  L"\". атрибут \"TimeLimit\" = \"0\" не подходит: допускается целое число минут от 1 до 600, "
                  L"записанное одними цифрами");
    // The refused test leaves no questions behind, so nothing can be answered.
    EXPECT_FALSE(g_test.HasQuestions());
}

}  // namespace
