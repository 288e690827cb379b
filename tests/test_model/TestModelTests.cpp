/*
 * Drives the test model and its answers against real Win32 buttons and checks scoring, recording
 * and window ownership. Helpers build questions and child buttons under one parent window; the
 * fixture loads and starts a test, gives the current question its buttons, and compares the live
 * window count around each test. Buttons are clicked through messages, after which the model is
 * asked to score, move on or reset. Handles have to be copied before such a call, because it
 * destroys the answers that held them. Results go to process-wide objects, so the fixture resets
 * those after each test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/LiveCounts.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/support/AnswerButtons.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempFolder.h"
#include "ui/Resource.h"

namespace {

// For a child window the menu parameter carries the control id, hence the cast through INT_PTR.
// The raw handle comes back without an owner: the caller wraps it in a CChildWindow or destroys
// it.
HWND CreateChildButton(HWND parent, int id, DWORD style)
{
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// Answer texts are numbered from 1, so Answers[n - 1] reads "Ответ n". The answers have no buttons
// yet; GiveRadioButtons adds them. A count of 0 gives a question without answers, and the right
// answer is passed as text so that it goes through the model's own parsing.
Question MakeQuestion(int answerCount, const std::wstring& rightAnswer)
{
    Question question;
    question.SetText(L"Вопрос");
    question.SetRightAnswer(rightAnswer);
    for (int number = 1; number <= answerCount; ++number) {
        Answer answer;
        answer.SetText(L"Ответ " + std::to_wstring(number));
        question.AddAnswer(answer);
    }
    return question;
}

// Takes plain handles that own nothing, so they can still be put to IsWindow once the answers are
// gone. Call it before Check, Answer or Reset; afterwards there is nothing left to collect.
std::vector<HWND> ButtonsOf(const Question& question)
{
    std::vector<HWND> buttons;
    for (const Answer& answer : question.Answers)
        buttons.push_back(answer.Button.Get());
    return buttons;
}

// An empty list passes, which is what the cases without answers need.
void ExpectAllDestroyed(const std::vector<HWND>& buttons)
{
    for (HWND button : buttons)
        EXPECT_FALSE(IsWindow(button));
}

// Reads the window's own style bit. IsWindowVisible would also depend on the parent being shown,
// and the result would then say nothing about the button itself.
bool IsShown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The parent window is a member, so it exists before SetUp and still exists in TearDown; it weighs
// the same on both sides of the window count. Any difference comes from what the test did in
// between.
class TestModel : public testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the assertion below, because TearDown runs even when SetUp fails and needs
        // a real number to compare with.
        m_windowsAtStart = LiveCount(Owned::Window);
        ASSERT_NE(m_parent.Get(), nullptr) << "no X display for the test windows";
    }

    void TearDown() override
    {
        // The locals of the test body are already destroyed here. Resetting the process objects
        // before counting keeps windows they might still hold from being reported as leaked.
        ResetProcessState();
        EXPECT_EQ(LiveCount(Owned::Window), m_windowsAtStart);
    }

    HWND Parent() const { return m_parent.Get(); }

    // The answer button the test screen would have made.
    HWND MakeAnswerButton()
    {
        // The model finds this button through the process-wide handle, not through a parameter, so
        // setting the global is what makes it take part in Test::Answer.
        g_answerButton = CreateChildButton(Parent(), IDC_ANSWER_BUTTON, BS_PUSHBUTTON);
        return g_answerButton;
    }

    // Loads, starts and gives the first question its buttons, as the program does.
    void LoadAndStart(::Test& test, const std::vector<std::wstring>& rightAnswers, int answerCount = 3)
    {
        test.Reset();
        test.SetName(L"География");
        for (const std::wstring& right : rightAnswers)
            test.AddQuestion(MakeQuestion(answerCount, right));
        // Start has to follow the questions: on an empty test it sets no current question, and
        // there would be nothing to paint.
        test.Start();
        PaintCurrent(test);
    }

    // Must be called again after each answered question, since only the current one gets buttons.
    // After the last answer there is no current question and Current must not be used as an index,
    // so the call does nothing then.
    void PaintCurrent(::Test& test)
    {
        if (test.HasCurrent())
            GiveRadioButtons(Parent(), test.Questions[test.Current]);
    }

private:
    ParentWindow m_parent;
    long m_windowsAtStart = 0;
};

// Only BST_CHECKED counts as checked. A three-state button in the indeterminate state is neither
// on nor off, and must give false.
TEST_F(TestModel, IsCheckedOnlyForACheckedButtonOfItsOwn)
{
    struct Case {
        const char* what;
        DWORD style;
        WPARAM state;
        bool expected;
    };
    const Case cases[] = {
        {"checked radio", BS_AUTORADIOBUTTON, BST_CHECKED, true},
        {"unchecked radio", BS_AUTORADIOBUTTON, BST_UNCHECKED, false},
        {"indeterminate three-state", BS_AUTO3STATE, BST_INDETERMINATE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer answer;
        answer.ControlId = IDC_FIRST_ANSWER;
        answer.Button = CChildWindow(CreateChildButton(Parent(), IDC_FIRST_ANSWER, c.style));
        // Sets the state directly. A click would only step the button to its next state, so the
        // indeterminate case could not be reached in one message.
        SendMessageW(answer.Button.Get(), BM_SETCHECK, c.state, 0);
        EXPECT_EQ(answer.IsChecked(), c.expected);
    }
    // A checked button of the window with the answer's id is another answer's.
    Answer withoutButton;
    withoutButton.ControlId = IDC_FIRST_ANSWER;
    // This button has the parent and the id that the answer expects, so a lookup by id would find
    // it and report true. The false below shows that the answer asks only the window it holds
    // itself.
    const CChildWindow other(CreateChildButton(Parent(), IDC_FIRST_ANSWER, BS_AUTORADIOBUTTON));
    SendMessageW(other.Get(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_FALSE(withoutButton.IsChecked());
}

// Numbers count from 1, and 0 means that nothing is checked. With {4, 2} answer 4 is checked first
// and 2 second, yet the result is 2: position decides, not the first check made.
TEST_F(TestModel, CheckedNumberIsTheLowestCheckedAnswer)
{
    struct Case {
        const char* what;
        int answerCount;
        std::vector<int> checked;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"none checked", 3, {}, 0},
        {"first", 3, {1}, 1},
        {"last", 3, {3}, 3},
        {"two checked: the lower wins", 4, {4, 2}, 2},
        {"no answers", 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::Test test;
        test.AddQuestion(MakeQuestion(c.answerCount, L"1"));
        Question& question = test.Questions.front();
        GiveRadioButtons(Parent(), question);
        // BM_SETCHECK leaves the siblings alone, so more than one can report checked.
        for (int number : c.checked)
            SendMessageW(question.Answers[number - 1].Button.Get(), BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(question.GetCheckedNumber(), c.expected);
    }
}

// The checked number is compared with the right one, and 0 stands for "nothing checked". So right
// answer 0 with no click scores as right, while right answer 5 of two answers cannot be reached:
// clicking 2 gives 2, not 5.
TEST_F(TestModel, CheckScoresAndDestroysTheAnswersWithTheirButtons)
{
    struct Case {
        const char* what;
        int answerCount;
        const wchar_t* rightAnswer;
        int clicked;  // 0: nothing clicked
        bool expected;
    };
    const Case cases[] = {
        {"right answer clicked", 3, L"2", 2, true},
        {"wrong answer clicked", 3, L"2", 3, false},
        {"nothing clicked, right answer 0", 3, L"0", 0, true},
        {"nothing clicked, right answer 1", 3, L"1", 0, false},
        {"no answers, right answer 0", 0, L"0", 0, true},
        {"no answers, right answer 1", 0, L"1", 0, false},
        {"right answer beyond the answers", 2, L"5", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::Test test;
        test.AddQuestion(MakeQuestion(c.answerCount, c.rightAnswer));
        Question& question = test.Questions.front();
        GiveRadioButtons(Parent(), question);
        // Clicks count from 1, so the guard also keeps 0 from indexing before the first answer.
        if (c.clicked > 0)
            SendMessageW(question.Answers[c.clicked - 1].Button.Get(), BM_CLICK, 0, 0);
        // Copied now because Check empties Answers, and with it the only way to the handles.
        const std::vector<HWND> buttons = ButtonsOf(question);

        EXPECT_EQ(question.Check(false).right, c.expected);
        EXPECT_TRUE(question.Answers.empty());
        ExpectAllDestroyed(buttons);
    }
}

// Resets in the middle of a run: the first question is answered right, so RightCount has something
// to lose, and the second has its buttons on screen.
TEST_F(TestModel, ResetDestroysTheButtonsOnScreenAndEmptiesTheTest)
{
    ::Test test;
    LoadAndStart(test, {L"1", L"2"});
    SendMessageW(test.Questions[0].Answers[0].Button.Get(), BM_CLICK, 0, 0);
    ASSERT_TRUE(test.Answer());
    PaintCurrent(test);
    const std::vector<HWND> buttons = ButtonsOf(test.Questions[1]);

    test.Reset();

    ExpectAllDestroyed(buttons);
    EXPECT_TRUE(test.Name.empty());
    EXPECT_FALSE(test.HasQuestions());
    EXPECT_FALSE(test.HasCurrent());
    EXPECT_EQ(test.RightCount, 0);
    EXPECT_EQ(test.WrongCount, 0);
}

// Copies share one window, and it lives until the last answer naming it lets go. Both the copy
// constructor and copy assignment are covered.
TEST_F(TestModel, CopiedAnswerNamesTheSameWindow)
{
    Answer original;
    original.ControlId = IDC_FIRST_ANSWER;
    original.Button = CChildWindow(CreateChildButton(Parent(), IDC_FIRST_ANSWER, BS_AUTORADIOBUTTON));

    Answer copied(original);
    EXPECT_EQ(copied.Button.Get(), original.Button.Get());

    Answer assigned;
    assigned.Button = CChildWindow(CreateChildButton(Parent(), IDC_FIRST_ANSWER + 1, BS_AUTORADIOBUTTON));
    // Holds a second share of the window that the assignment replaces. If assignment destroyed
    // that window outright instead of giving up one share, this answer would be left with a dead
    // handle.
    Answer keeperOfOverwritten;
    keeperOfOverwritten.Button = assigned.Button;  // a copy that shares the window
    assigned = original;
    EXPECT_EQ(assigned.Button.Get(), original.Button.Get());
    EXPECT_TRUE(IsWindow(keeperOfOverwritten.Button.Get())) << "assignment must not destroy the target's window";

    // The window goes with the last answer that names it, once.
    const HWND window = original.Button.Get();
    // Three answers name the window here. Releasing the first two leaves it standing, and the
    // third release destroys it.
    original.DestroyButton();
    copied.DestroyButton();
    EXPECT_TRUE(IsWindow(window)) << "an answer still names it";
    assigned.DestroyButton();
    EXPECT_FALSE(IsWindow(window));
}

// A move hands the window over without destroying or sharing it, which is what lets answers live
// in a vector that reallocates.
TEST_F(TestModel, MovedAnswerTakesItsWindowAlong)
{
    std::vector<Answer> answers(1);
    answers[0].SetText(L"Москва");
    answers[0].ControlId = IDC_FIRST_ANSWER;
    answers[0].Button = CChildWindow(CreateChildButton(Parent(), IDC_FIRST_ANSWER, BS_AUTORADIOBUTTON));
    const HWND button = answers[0].Button.Get();

    // Growing the vector relocates the answer; the old place must not take the window with it.
    answers.resize(16);
    EXPECT_EQ(answers[0].Button.Get(), button);
    EXPECT_EQ(answers[0].Text, L"Москва");
    EXPECT_TRUE(IsWindow(button));

    // The source is left with a null handle. Clearing the vector then destroys the moved-from
    // answer, and the window survives because only the new answer names it.
    Answer moved(std::move(answers[0]));
    EXPECT_EQ(answers[0].Button.Get(), nullptr);
    answers.clear();
    EXPECT_TRUE(IsWindow(button));
    EXPECT_EQ(moved.Button.Get(), button);
    EXPECT_EQ(moved.ControlId, IDC_FIRST_ANSWER);
}

// Here nothing else shares the target's window, so the move assignment itself destroys it, unlike
// the copy case above where another answer kept it.
TEST_F(TestModel, AnswerMovedOntoDestroysTheWindowItHeldAndTakesTheOther)
{
    Answer target;
    target.Button = CChildWindow(CreateChildButton(Parent(), IDC_FIRST_ANSWER, BS_AUTORADIOBUTTON));
    const HWND overwritten = target.Button.Get();
    Answer source;
    source.SetText(L"Париж");
    source.ControlId = IDC_FIRST_ANSWER + 1;
    source.Button = CChildWindow(CreateChildButton(Parent(), IDC_FIRST_ANSWER + 1, BS_AUTORADIOBUTTON));
    const HWND taken = source.Button.Get();

    target = std::move(source);
    EXPECT_FALSE(IsWindow(overwritten)) << "nothing names the window any more";
    EXPECT_TRUE(IsWindow(taken));
    EXPECT_EQ(target.Button.Get(), taken);
    EXPECT_EQ(target.Text, L"Париж");
    EXPECT_EQ(target.ControlId, IDC_FIRST_ANSWER + 1);
    EXPECT_EQ(source.Button.Get(), nullptr);

    // Moved onto itself, an answer keeps its window.
    Answer& same = target;
    target = std::move(same);
    EXPECT_TRUE(IsWindow(taken));
    EXPECT_EQ(target.Button.Get(), taken);
}

// Erasing the first element moves each later answer one place down and drops the last place. With
// windows A, B, C, moving B onto A destroys A, and the emptied last place must not take C along.
TEST_F(TestModel, ErasingAnAnswerDestroysItsWindowOnly)
{
    Question question = MakeQuestion(3, L"1");
    GiveRadioButtons(Parent(), question);
    const std::vector<HWND> buttons = ButtonsOf(question);

    question.Answers.erase(question.Answers.begin());
    EXPECT_FALSE(IsWindow(buttons[0]));
    EXPECT_EQ(ButtonsOf(question), std::vector<HWND>(buttons.begin() + 1, buttons.end()));
    EXPECT_TRUE(IsWindow(buttons[1]));
    EXPECT_TRUE(IsWindow(buttons[2]));
}

// Leading white space and a sign are accepted, and reading stops at the first character that is
// not a digit: "1.5" gives 1 and "0x2" gives 0. Text without a number gives 0, and values beyond
// 32 bits stop at the nearest limit. The lowest limit is written as a subtraction because
// 2147483648 does not fit an int.
TEST_F(TestModel, RightAnswerIsTheLeadingDecimalNumber)
{
    struct Case {
        const wchar_t* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {L"2", 2},
        {L" 3", 3},
        {L"\t\r\n 2", 2},
        {L"+1", 1},
        {L"-1", -1},
        {L"2abc", 2},
        {L"2 and more words", 2},
        {L"1.5", 1},
        {L"0x2", 0},
        {L"abc", 0},
        {L"", 0},
        {L"2147483647", 2147483647},
        {L"99999999999", 2147483647},
        {L"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        Question question;
        question.SetRightAnswer(c.text);
        EXPECT_EQ(question.RightAnswer, c.expected) << "text " << testing::PrintToString(std::wstring(c.text));
    }
}

// Starting an empty test is allowed and changes nothing. Questions added later need a Start of
// their own before one becomes current.
TEST_F(TestModel, StartPutsTheCursorOnTheFirstQuestionOnlyWhenThereIsOne)
{
    ::Test test;
    test.Start();
    EXPECT_FALSE(test.HasCurrent());

    test.AddQuestion(MakeQuestion(2, L"1"));
    test.AddQuestion(MakeQuestion(2, L"1"));
    EXPECT_TRUE(test.HasQuestions());
    EXPECT_FALSE(test.HasCurrent()) << "a loaded test has no current question before Start";

    test.Start();
    ASSERT_TRUE(test.HasCurrent());
    EXPECT_EQ(test.Current, 0u);
}

TEST_F(TestModel, RunRightWrongRightRecordsOneTryAtTheEnd)
{
    ::Test test;
    LoadAndStart(test, {L"1", L"2", L"3"});
    // Answer numbers from 1, set against right answers 1, 2 and 3: right, wrong, right. That gives
    // the 2 right and 1 wrong expected after the loop.
    const int clicks[] = {1, 3, 3};

    for (std::size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // Also checked before the last answer, so the record can only come from the Answer call
        // that ends the run.
        EXPECT_TRUE(g_results.tries.empty()) << "recorded before the run ended";
        SendMessageW(test.Questions[index].Answers[clicks[index] - 1].Button.Get(), BM_CLICK, 0, 0);
        const std::vector<HWND> buttons = ButtonsOf(test.Questions[index]);
        EXPECT_TRUE(test.Answer());
        ExpectAllDestroyed(buttons);
        PaintCurrent(test);
    }

    EXPECT_FALSE(test.HasCurrent());
    EXPECT_EQ(test.RightCount, 2);
    EXPECT_EQ(test.WrongCount, 1);
    ASSERT_EQ(g_results.tries.size(), 1u);
    const auto& runs = g_results.tries.at(L"География");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rightAnswers, 2);
    EXPECT_EQ(g_results.questionNumbers.at(L"География"), 3);
}

// A run of a test that counts points: each question earns its share of its points, the
// run's right answers count only the wholly right, and the record keeps the responses.
TEST_F(TestModel, RunOfKindsEarnsPointsAndRecordsWhatWasGiven)
{
    TempFolder folder;
    WriteEncipheredFile(folder / L"kinds.tst", LR"(<Test Name="Виды" PartCredit="1" ShowMistakes="1">
  <Question Text="Столица?" RightAnswer="2" Points="2"><Answer Text="Омск"/><Answer Text="Москва"/></Question>
  <Question Text="Рыбы?" Kind="Multiple" Points="3">
    <Answer Text="Окунь" Right="1"/><Answer Text="Кит"/><Answer Text="Щука" Right="1"/>
  </Question>
  <Question Text="Царь?" Kind="Text"><Answer Text="Пётр I"/></Question>
</Test>)");
    ::Test test;
    // Has to be in place before loading, so that a message box raised by the loader is collected
    // here; the empty list below means the file was read without complaint.
    MessageBoxCatcher catcher;
    TestLoader::LoadTest(folder / L"kinds.tst", test);
    ASSERT_TRUE(catcher.Boxes().empty());
    test.Start();
    PaintCurrent(test);
    SendMessageW(test.Questions[0].Answers[1].Button.Get(), BM_CLICK, 0, 0);
    ASSERT_TRUE(test.Answer());
    PaintCurrent(test);
    // Of two right answers one is checked: half the points, by part credit.
    SendMessageW(test.Questions[1].Answers[0].Button.Get(), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(test.Answer());
    PaintCurrent(test);
    // The text question is answered with nothing given, so it earns no points and counts as a
    // mistake.
    ASSERT_TRUE(test.Answer());

    EXPECT_EQ(test.RightCount, 1);
    // The first question earns its full 2 points, the second half of 3, the third none: 2 + 1.5 +
    // 0 = 3.5. The maximum is 2 + 3 + 1 = 6, as a question without Points counts 1. The half-right
    // question does not raise RightCount.
    EXPECT_DOUBLE_EQ(test.EarnedPoints, 3.5);
    EXPECT_EQ(test.MaxPoints(), 6);
    const TryRecord& run = g_results.tries.at(L"Виды").at(0);
    EXPECT_EQ(run.rightAnswers, 1);
    // Each pair is a question number and the chosen answer's number. Only single choice fills the
    // second; the other kinds leave 0 there and put what was given in responses, where "1" is the
    // checked first answer.
    EXPECT_EQ(run.answers, (std::vector<GivenAnswer>{{1, 2}, {2, 0}, {3, 0}}));
    EXPECT_EQ(run.responses, (std::vector<std::wstring>{L"", L"1", L""}));
    EXPECT_EQ(run.points, 3.5);
    EXPECT_EQ(run.maxPoints, 6);
    // The review says each kind's response and the right one as text.
    EXPECT_EQ(test.Mistakes, (std::vector<Mistake>{{L"Рыбы?", ShownAnswer{L"Окунь"}, ShownAnswer{L"Окунь; Щука"}},
                                                   {L"Царь?", ShownAnswer{L"—"}, ShownAnswer{L"Пётр I"}}}));
}

// A run of single choice alone records as it always has: no responses, no points.
TEST_F(TestModel, RunOfSingleChoiceRecordsNeitherResponsesNorPoints)
{
    ::Test test;
    LoadAndStart(test, {L"1"});
    SendMessageW(test.Questions[0].Answers[0].Button.Get(), BM_CLICK, 0, 0);
    ASSERT_TRUE(test.Answer());
    const TryRecord& run = g_results.tries.at(L"География").at(0);
    // The fields are absent, not empty or zero, so a reader can tell a run that counts no points
    // from one that earned none.
    EXPECT_EQ(run.responses, std::nullopt);
    EXPECT_EQ(run.points, std::nullopt);
    EXPECT_EQ(run.maxPoints, std::nullopt);
}

// Whatever the reason for having no current question, Answer returns false, hides the button and
// leaves counters and results alone.
TEST_F(TestModel, AnswerWithoutACurrentQuestionOnlyHidesTheAnswerButton)
{
    struct Case {
        const char* what;
        std::vector<std::wstring> questions;
        bool start;
        int answeredFirst;  // questions answered (with the right answer) before the call
    };
    const Case cases[] = {
        {"new test", {}, false, 0},
        {"loaded, not started", {L"1", L"1"}, false, 0},
        {"started without questions", {}, true, 0},
        {"run finished", {L"1", L"1"}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::Test test;
        test.SetName(L"Т");
        for (const std::wstring& right : c.questions)
            test.AddQuestion(MakeQuestion(2, right));
        if (c.start)
            test.Start();
        for (int answered = 0; answered < c.answeredFirst; ++answered) {
            PaintCurrent(test);
            // The first answer is the right one in the case that gets here, so the finished run
            // starts the check with nonzero counts.
            SendMessageW(test.Questions[test.Current].Answers[0].Button.Get(), BM_CLICK, 0, 0);
            ASSERT_TRUE(test.Answer());
        }
        // The finished run has already recorded its try, so the counts are compared with their
        // values before the call and not with zero.
        const auto triesBefore = g_results.GetTryCount(L"Т");
        const std::int32_t rightBefore = test.RightCount;
        const std::int32_t wrongBefore = test.WrongCount;
        const HWND answerButton = MakeAnswerButton();
        ASSERT_TRUE(IsShown(answerButton));

        EXPECT_FALSE(test.Answer());

        EXPECT_FALSE(IsShown(answerButton));
        EXPECT_EQ(test.RightCount, rightBefore);
        EXPECT_EQ(test.WrongCount, wrongBefore);
        EXPECT_EQ(g_results.GetTryCount(L"Т"), triesBefore);
        // The button has no owning object, and all cases record under one test name. Without this
        // cleanup the window would be left over at TearDown and tries would carry into the next
        // case.
        DestroyWindow(answerButton);
        ResetProcessState();
    }
}

TEST_F(TestModel, AnswerBeforeTheAnswerButtonExistsReturnsFalse)
{
    ::Test test;
    // Guards the premise: with a button left from elsewhere, the call below would not exercise the
    // path with a null handle.
    ASSERT_EQ(g_answerButton, nullptr);
    EXPECT_FALSE(test.Answer());
    EXPECT_EQ(test.RightCount, 0);
    EXPECT_EQ(test.WrongCount, 0);
}

}  // namespace
