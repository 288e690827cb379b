// Where the test screen puts its counters and rows in a real window: the title, the
// answers' radio buttons with their places, identifiers and check states, the counter
// lines' colours, the "Ответить" button, the keyboard focus, and what follows an answer.
#include "tests/test_screen/ScreenFixture.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/LiveCounts.h"
#include "ui/Resource.h"
#include "ui/RunTexts.h"
#include "ui/ScreenScroll.h"
#include "tests/support/WindowText.h"

namespace {

// Lays out small question sets in the fixture's window and compares the child windows and pixels
// with positions worked out from font measures. A test fills the global g_test with Load, paints,
// and reads back the handles kept in its answers and in g_answerButton. Paint draws directly and
// Repaint goes through WM_PAINT; the two are mixed to show that they agree. Answer moves g_test
// on, and the paint after it shows the next question or the end of the run. The scrolling test
// sets the finished state by hand instead of answering.
TEST_F(ScreenTest, FirstPaintTitlesTheWindowAndCreatesOneCheckedRadioButtonAndFiveUnchecked)
{
    Load(L"География", SixAnswerTest(5));
    Paint();

    EXPECT_EQ(WindowText(m_window), L"География");
    // Seven buttons exist after this paint, but the "Ответить" button does not enter this count,
    // so six are expected.
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore + 6);
    const Measurer measure(m_window);
    const int left = RowLeft(kQuestion);
    int top = FirstRowTop(kQuestion);
    const Question& question = g_test.Questions[0];
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        const Answer& answer = question.Answers[number - 1];
        const SIZE text = measure.FixedFont(kSixAnswers[number - 1]);
        ASSERT_NE(answer.Button.Get(), nullptr);
        EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1), answer.Button.Get());
        EXPECT_EQ(answer.ControlId, IDC_FIRST_ANSWER + number - 1);
        EXPECT_EQ(WindowText(answer.Button.Get()), kSixAnswers[number - 1]);
        EXPECT_EQ(GetWindowLongW(answer.Button.Get(), GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        EXPECT_TRUE(IsWindowVisible(answer.Button.Get()));
        EXPECT_EQ(IsDlgButtonChecked(m_window, answer.ControlId), number == 1 ? BST_CHECKED : BST_UNCHECKED);
        // Never narrower than the fixed font's measure plus the margin; what more the
        // caption needs, the pixel tests show.
        const RECT rect = ChildRect(answer.Button.Get());
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        EXPECT_GE(rect.right - rect.left, text.cx + 15);
        EXPECT_EQ(rect.bottom - rect.top, RowHeight(kSixAnswers[number - 1]));
        EXPECT_EQ(answer.Width, rect.right - rect.left);
        EXPECT_EQ(answer.Bottom, rect.bottom);
        // Rows follow each other without a gap: the bottom of one is the expected top of the next,
        // and after the loop it is the expected top of the "Ответить" button.
        top = answer.Bottom;
    }
    const SIZE buttonText = measure.FixedFont(L"Ответить");
    ASSERT_NE(g_answerButton, nullptr);
    EXPECT_EQ(GetDlgItem(m_window, IDC_ANSWER_BUTTON), g_answerButton);
    EXPECT_EQ(WindowText(g_answerButton), L"Ответить");
    EXPECT_EQ(GetWindowLongW(g_answerButton, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
    ExpectRect(g_answerButton, ClientWidth() / 2 - buttonText.cx / 2, top, buttonText.cx + 10, buttonText.cy + 10);
}

TEST_F(ScreenTest, CounterLinesAreDrawnInTheirColoursFromOneLeftEdge)
{
    Load(L"Цвета", SixAnswerTest(5));
    Paint();

    const Measurer measure(m_window);
    const SIZE questionsLine = measure.InitialFont(g_questionsLabel + L"5");
    // The block's left edge comes from centring the questions line in the dc's own font, although
    // the lines' widths below are measured in the fixed font.
    const int left = ClientWidth() / 2 - questionsLine.cx / 2;
    const std::wstring texts[] = {g_triesLabel + L"0", g_questionsLabel + L"5", g_rightLabel + L"0",
                                  g_wrongLabel + L"0"};
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 200, 0), RGB(225, 0, 0)};
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        const Ink ink = InkOfCounterLine(line, colours[line]);
        EXPECT_GT(ink.fullColour, 0);
        // Smoothed edge pixels lie between background and ink and are not counted here; a pixel of
        // a foreign colour would be.
        EXPECT_EQ(ink.otherColours, 0);
        const int lineWidth = measure.FixedFont(texts[line]).cx;
        EXPECT_GE(ink.leftmost, left);
        // The line's width divided by its number of characters is one cell of the fixed font, so
        // the first ink must lie inside the first character's cell.
        EXPECT_LT(ink.leftmost, left + lineWidth / static_cast<int>(texts[line].size()));
        EXPECT_LE(ink.rightmost, left + lineWidth);
    }
}

TEST_F(ScreenTest, TriesLineCountsTheUsersRecordedRunsOfThisTest)
{
    for (int run = 0; run < 12; ++run)
        g_results.AddTry(L"Попытки", 1, 5);
    g_results.AddTry(L"попытки", 1, 5);
    Load(L"Попытки", SixAnswerTest(5));
    Paint();

    // "12" reaches one fixed-pitch cell further right than the questions line's "5".
    const int cell = Measurer(m_window).FixedFont(L"0").cx;
    const Ink tries = InkOfCounterLine(0, RGB(0, 0, 0));
    const Ink questions = InkOfCounterLine(1, RGB(0, 0, 0));
    // The digits do not fill their cells to the same column, so half a cell of tolerance is left
    // on either side of the expected difference of one cell.
    EXPECT_GT(tries.rightmost, questions.rightmost + cell / 2);
    EXPECT_LT(tries.rightmost, questions.rightmost + cell + cell / 2);
}

TEST_F(ScreenTest, WideningTheWindowMovesEverythingSidewaysAndKeepsRowsAndTheCheckedAnswer)
{
    Load(L"Ширина", SixAnswerTest(1));
    Paint();
    // The "Ответить" button moves 5 pixels between the first and second paint. Painting twice
    // before the positions are noted keeps that step out of the shift measured below.
    Paint();
    const Question& question = g_test.Questions[0];
    SendMessageW(question.Answers[2].Button.Get(), BM_CLICK, 0, 0);
    std::vector<RECT> before;
    for (const Answer& answer : question.Answers)
        before.push_back(ChildRect(answer.Button.Get()));
    before.push_back(ChildRect(g_answerButton));
    const int widthBefore = ClientWidth();

    Widen(201);
    Repaint();

    const int shift = ClientWidth() / 2 - widthBefore / 2;
    // Halving rounds down, so widening by 201 moves the centre by 100: a client width of 640 has
    // its centre at 320, one of 841 at 420.
    ASSERT_EQ(shift, 100);
    std::vector<HWND> buttons;
    for (const Answer& answer : question.Answers)
        buttons.push_back(answer.Button.Get());
    // The same order as in the list of rectangles, six answers and then the "Ответить" button,
    // because the two lists are compared by index.
    buttons.push_back(g_answerButton);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        SCOPED_TRACE(index);
        const RECT after = ChildRect(buttons[index]);
        EXPECT_EQ(after.left, before[index].left + shift);
        EXPECT_EQ(after.top, before[index].top);
        EXPECT_EQ(after.right - after.left, before[index].right - before[index].left);
        EXPECT_EQ(after.bottom - after.top, before[index].bottom - before[index].top);
    }
    for (int number = 1; number <= 6; ++number)
        EXPECT_EQ(IsDlgButtonChecked(m_window, IDC_FIRST_ANSWER + number - 1),
                  number == 3 ? BST_CHECKED : BST_UNCHECKED)
            << number;
}

TEST_F(ScreenTest, AnswerButtonStandsFivePixelsFurtherLeftFromTheSecondPaintOn)
{
    Load(L"Кнопка", SixAnswerTest(2));
    Paint();
    const RECT first = ChildRect(g_answerButton);
    Paint();
    const RECT second = ChildRect(g_answerButton);
    // This paint goes through WM_PAINT, and the button must stay where the second direct paint put
    // it: the step to the left is taken once.
    Repaint();
    const RECT third = ChildRect(g_answerButton);

    EXPECT_EQ(second.left, first.left - 5);
    EXPECT_EQ(third.left, second.left);
    EXPECT_EQ(second.right - second.left, first.right - first.left);
    EXPECT_EQ(second.top, first.top);
}

TEST_F(ScreenTest, NextQuestionGetsNewButtonsWithTheSameIdentifiers)
{
    Load(L"Два вопроса", {MakeQuestion(L"Первый", TextAnswers({L"а", L"б"})),
                          MakeQuestion(L"Второй вопрос", TextAnswers({L"в", L"г", L"д"}))});
    Paint();
    ASSERT_TRUE(g_test.Answer());
    Paint();

    // Three buttons for the second question's answers; the first question's two must be gone, or
    // the count would be five.
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore + 3);
    const Question& second = g_test.Questions[1];
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1), second.Answers[number - 1].Button.Get()) << number;
        EXPECT_EQ(IsDlgButtonChecked(m_window, IDC_FIRST_ANSWER + number - 1),
                  number == 1 ? BST_CHECKED : BST_UNCHECKED)
            << number;
    }
    EXPECT_EQ(ChildRect(second.Answers[0].Button.Get()).left, RowLeft(L"Второй вопрос"));
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
}

TEST_F(ScreenTest, FinishedRunShowsNoQuestionAndHidesTheAnswerButton)
{
    Load(L"Один вопрос", {MakeQuestion(L"Вопрос", TextAnswers({L"да", L"нет"}))});
    Paint();
    ASSERT_TRUE(g_test.Answer());
    Paint();

    EXPECT_EQ(WindowText(m_window), L"Один вопрос");
    EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER), nullptr);
    // Once the last question is answered the count is back at its value from before the first
    // paint, so the answers' buttons are gone, not just hidden.
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore);
    ASSERT_NE(g_answerButton, nullptr);
    EXPECT_FALSE(IsWindowVisible(g_answerButton));
    // The line that says the run has ended stands where the question stood.
    EXPECT_EQ(ChildRect(g_answerButton).top, FirstRowTop(ComposeRunEndLine({1, 1})));
}

TEST_F(ScreenTest, AnotherTestShowsTheAnswerButtonAgain)
{
    Load(L"Первый", {MakeQuestion(L"Вопрос", TextAnswers({L"да"}))});
    Paint();
    ASSERT_TRUE(g_test.Answer());
    Paint();
    // Kept to show below that the hidden button is shown again under the same handle, not replaced
    // by a new one.
    const HWND button = g_answerButton;
    Load(L"Второй", SixAnswerTest(1));
    Paint();

    EXPECT_EQ(g_answerButton, button);
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
    EXPECT_EQ(WindowText(m_window), L"Второй");
}

TEST_F(ScreenTest, AnswersThatWouldRunOffTheRightEdgeMoveLeftTogether)
{
    const std::wstring answer = L"«Слово о полку Игореве», древнерусская поэма";
    Load(L"Столбец", {MakeQuestion(L"Что это?", TextAnswers({L"да", answer}))});
    Paint();

    const Question& question = g_test.Questions[0];
    const RECT wide = ChildRect(question.Answers[1].Button.Get());
    // A precondition: placed under the question's left edge, the long answer would cross the 20
    // pixel margin. Without this the checks below would prove nothing about moving.
    ASSERT_GT(RowLeft(L"Что это?") + wide.right - wide.left, ClientWidth() - 20) << "does not fit under the question";
    EXPECT_EQ(wide.right, ClientWidth() - 20);
    // The short answer would have fitted where it was, but the answers keep one common left edge,
    // so it moves too.
    EXPECT_EQ(ChildRect(question.Answers[0].Button.Get()).left, wide.left);
    EXPECT_EQ(GetWindowLongW(question.Answers[1].Button.Get(), GWL_STYLE) & BS_MULTILINE, 0);
}

TEST_F(ScreenTest, NoButtonStartsLeftOfANarrowWindow)
{
    SetWindowPos(m_window, nullptr, 0, 0, 40, 480, SWP_NOMOVE | SWP_NOZORDER);
    Load(L"Узко", SixAnswerTest(2));
    Paint();
    // The second paint brings the further step of 5 pixels to the left, which must not push the
    // "Ответить" button below 0 either.
    Paint();

    // The window is narrower than the caption, so centring alone would give a negative left edge.
    ASSERT_LT(ClientWidth(), Measurer(m_window).FixedFont(L"Ответить").cx);
    for (const Answer& answer : g_test.Questions[0].Answers)
        EXPECT_EQ(ChildRect(answer.Button.Get()).left, 0);
    EXPECT_EQ(ChildRect(g_answerButton).left, 0);
}

TEST_F(ScreenTest, TheCheckedAnswerTakesTheFocusWhenItsButtonsAreMadeAndARepaintLeavesItWhereItWasPut)
{
    Load(L"Фокус", SixAnswerTest(2));
    Paint();
    EXPECT_EQ(GetFocus(), g_test.Questions[0].Answers[0].Button.Get());

    SetFocus(g_test.Questions[0].Answers[2].Button.Get());
    Repaint();
    // A change of width moves the buttons, and the focus has to survive that as well as a plain
    // repaint.
    Widen(100);
    Repaint();
    EXPECT_EQ(GetFocus(), g_test.Questions[0].Answers[2].Button.Get());
    SetFocus(g_answerButton);
    Repaint();
    EXPECT_EQ(GetFocus(), g_answerButton);

    ASSERT_TRUE(g_test.Answer());
    Paint();
    // The focus was on the "Ответить" button before; new answer buttons take it over.
    EXPECT_EQ(GetFocus(), g_test.Questions[1].Answers[0].Button.Get());
}

}  // namespace

// The review of a finished run is part of what the scroll bar spans: scrolled to the end,
// its last line, the right answer in green, stands whole above the margin at the bottom.
TEST_F(ScreenTest, ALongReviewOfMistakesCanBeScrolledToItsEnd)
{
    Load(L"Разбор", SixAnswerTest(1));
    // An index past the last question puts the run into its finished state without answering
    // anything.
    g_test.Current = g_test.Questions.size();
    for (int index = 0; index < 12; ++index)
        g_test.Mistakes.push_back({kQuestion, ShownAnswer{L"Казань"}, ShownAnswer{L"Москва"}});
    g_test.MistakesShown = true;
    Repaint();
    // GetScrollInfo needs the size filled in first, and SIF_ALL asks for the range and page used
    // below.
    SCROLLINFO bar = {sizeof bar, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(m_window, SB_VERT, &bar));
    EXPECT_GT(bar.nMax - bar.nMin + 1, static_cast<int>(bar.nPage)) << "the bar shows";

    ScrollScreen(m_window, SB_BOTTOM);
    // The pixels are read from the window, so the new scroll position has to be painted first.
    Repaint();
    const WindowPixels pixels(m_window);
    // Walks up from the bottom to the lowest row with ink; on an empty window it would stop at row
    // 0.
    int last = pixels.Height() - 1;
    while (last > 0 && !pixels.RowHasInk(last, kBackground))
        --last;
    bool green = false;
    for (int x = 0; x < pixels.Width(); ++x)
        green = green || IsBlendOf(pixels.At(x, last), kBackground, RGB(0, 200, 0));
    EXPECT_TRUE(green) << "the last line is the right answer of the last mistake";
    EXPECT_LT(last, pixels.Height() - 20);
}
