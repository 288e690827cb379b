// The current test in memory: questions with their answers, a cursor on the current
// question, the counters of the run, and the scoring of one answer. Painting (the
// test screen) is implemented with the user interface.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/Handles.h"
#include "model/QuestionKinds.h"
#include "model/ScreenLayout.h"
#include "model/Results.h"
#include "model/TestOptions.h"

// An answer as the learner saw it: its text, or its picture's path.
struct ShownAnswer {
    std::wstring text;
    std::wstring imagePath;
    // The picture could not be shown on the question's screen.
    bool pictureFailed = false;
    bool operator==(const ShownAnswer&) const = default;
};

// A question of a run not answered right, for the review after the run.
struct Mistake {
    std::wstring question;
    // None when the time ran out before it was answered.
    std::optional<ShownAnswer> given;
    // None when the test names no answer of the question as the right one.
    std::optional<ShownAnswer> right;
    bool operator==(const Mistake&) const = default;
};

struct AnswerT {};
struct QuestionT {};
struct TestT {};

// The "Ответить" push button (control 400); null until the first paint of a test.
extern HWND g_answerButton;

template <class Tag>
class TAnswer {
public:
    TAnswer() = default;
    // A copy names the same radio button window; the window goes with the last answer
    // that names it.
    TAnswer(const TAnswer&) = default;
    TAnswer& operator=(const TAnswer&) = default;
    // A moved answer takes its button along: the one left behind names no window. An
    // answer moved onto lets go of its own button first.
    TAnswer(TAnswer&& other) noexcept { TakeOver(other); }
    TAnswer& operator=(TAnswer&& other) noexcept
    {
        if (this != &other) {
            DestroyButton();
            TakeOver(other);
        }
        return *this;
    }
    virtual ~TAnswer();

    void SetText(std::wstring text);
    void SetImage(std::wstring path);
    bool IsChecked() const;
    void DestroyButton() noexcept;

    // Draws the answer's row where its control stands: its picture, and the label beside
    // a drop-down list; the control itself is placed by the question.
    void Paint(HWND window, HDC dc, const AnswerRowLayout& row, int dpi);
    SIZE Measure(HDC dc) const;

    std::wstring Text;
    std::wstring ImagePath;
    CChildWindow Button;
    std::int32_t Bottom = 0;
    std::int32_t Width = 0;
    std::int32_t ControlId = 0;
    // Where a picture answer's picture was drawn in the window; empty for a text answer.
    RECT Picture = {};
    // Its number among its question's answers in the test file, from 1; set when it is
    // added, so that it is known when the answers are shown in another order.
    std::int32_t Number = 0;
    // Set by the first paint that could not show the picture: later paints draw a frame
    // in its place without opening the file again.
    bool PictureFailed = false;

private:
    void TakeOver(TAnswer& other) noexcept
    {
        Text = std::move(other.Text);
        ImagePath = std::move(other.ImagePath);
        Button = std::move(other.Button);
        Bottom = other.Bottom;
        Width = other.Width;
        ControlId = other.ControlId;
        Picture = other.Picture;
        Number = other.Number;
        PictureFailed = other.PictureFailed;
    }
};

template <class Tag>
class TQuestion {
public:
    using Answer = TAnswer<AnswerT>;

    TQuestion() = default;
    TQuestion(const TQuestion&) = default;
    // Moved, not copied, when the test's vector grows: a copy would cost every answer
    // again, and destroying the old copies would destroy buttons the new ones name.
    TQuestion(TQuestion&&) noexcept = default;
    TQuestion& operator=(const TQuestion&) = default;
    TQuestion& operator=(TQuestion&&) noexcept = default;
    virtual ~TQuestion() = default;

    void SetText(std::wstring text);
    void SetRightAnswer(const std::wstring& text);
    void AddAnswer(Answer answer);
    // A new answer at the end, numbered, for the caller to fill in place.
    Answer& AddAnswer();
    std::int32_t GetCheckedNumber() const;
    // What the learner gave on the screen, in the file's numbering of the answers.
    GivenResponse Given() const;
    // Each answer's text in the file's order, or its picture's file name where it has none.
    std::vector<std::wstring> AnswerLabels() const;
    // Scores what was given, and lets go of the answers' buttons.
    ResponseScore Check(bool partCredit);
    void ClearAnswers();

    // The question's measures for the screen's layout, in the screen's fonts at that DPI.
    QuestionMeasures& Measured(HWND window, HDC dc, int dpi);
    void Paint(HWND window, HDC dc, const ScreenLayout& layout);
    void Paint(HWND window, HDC dc, int& y);
    // Puts the answers in the order of their positions in order (ChooseAnswerOrder); the
    // right answer number follows its answer.
    void ArrangeAnswers(const std::vector<std::size_t>& order);

    std::vector<Answer> Answers;
    std::wstring Text;
    std::int32_t RightAnswer = 0;
    QuestionKind Kind = QuestionKind::Single;
    std::int32_t Points = 1;
    // The "Name" of its section; empty for a question every run asks.
    std::wstring Section;
    // What it takes as right, in the file's numbering whatever order the answers are shown in.
    RightResponse Right;
    // The field a word or a number is typed in, while the question is on the screen.
    CChildWindow Field;
    // The order the run shows a matching's right items in, as positions among
    // Right.matchItems (ChooseShuffledOrder); empty for the other kinds.
    std::vector<std::size_t> MatchOrder;
    // The texts as the screen measured them at the first paint at the window's DPI, and
    // their lines for the last width.
    std::optional<QuestionMeasures> Measures;
    // Its number among the test file's questions, from 1; set when it is added.
    std::int32_t Number = 0;

    // The answers shown as a row each: all of them, but a matching's right items alone
    // (answers without a left item's text) have no row, and a typed answer none at all.
    std::vector<std::size_t> RowAnswers() const;
    // A matching's right items as its lists show them, by their numbers in Right.matchItems
    // (from 1): in the order of MatchOrder, in the file's order when it is empty.
    std::vector<std::int32_t> ShownMatchNumbers() const;

private:
    // The last answer's number: its place in the list, from 1.
    void NumberLastAnswer();
};

template <class Tag>
class TTest {
public:
    using Question = TQuestion<QuestionT>;

    TTest() = default;
    TTest(const TTest&) = delete;
    TTest& operator=(const TTest&) = delete;
    virtual ~TTest() = default;

    void Reset();
    void SetName(const std::wstring& name);
    void AddQuestion(Question question);
    // A new question at the end, numbered, for the caller to fill in place.
    Question& AddQuestion();
    void Start();
    bool HasQuestions() const;
    bool HasCurrent() const { return Current < Questions.size(); }
    bool Answer();
    // The run's time left by the run clock; none without a time limit.
    std::optional<ULONGLONG> TimeLeft() const;
    // When the time limit of a running test is up: the questions not answered count as
    // wrong, their buttons go, and the run is recorded. True when it ended the run.
    bool EndWhenTimeIsUp();
    // When a run under way is left and the test keeps left runs: the questions not
    // answered count as wrong and the run is recorded as left. True when it recorded one.
    bool KeepLeftRun();

    void Paint(HWND window, HDC dc);
    // The "Ответить" button at that height, sized for its caption's measure.
    void PlaceAnswerButton(HWND window, int y, SIZE caption, const ScreenDistances& distances, int dpi);
    // The radio button of the current question's answer whose picture lies under the
    // point of the window's client area, or null.
    HWND PictureButtonAt(POINT point) const;
    // A picture answer's button that gained or lost the keyboard focus: the focus bar
    // under its picture is drawn anew.
    void RepaintPictureFocus(HWND window, HWND button) const;
    // True when the finished run has mistakes to review and the review is not open yet.
    // Each question's "Section" value, in the order of the questions.
    std::vector<std::wstring> QuestionSections() const;
    // The total of the points of the questions the run asks.
    std::int32_t MaxPoints() const;
    bool OffersReview() const { return !HasCurrent() && Options.showMistakes && !Mistakes.empty() && !MistakesShown; }

    std::vector<Question> Questions;
    // Index of the current question; Questions.size() means there is none.
    std::size_t Current = 0;
    std::wstring Name;
    std::int32_t RightCount = 0;
    std::int32_t WrongCount = 0;
    TestOptions Options;
    // Each run draws from these the questions that name them.
    std::vector<TestSection> Sections;
    // Its runs are judged by points (QuestionCountsPoints); set by the loader.
    bool CountsPoints = false;
    // The points the run earned so far.
    double EarnedPoints = 0;
    // The run on the screen: when it started by the run clock, and its answers so far.
    ULONGLONG StartedAt = 0;
    std::vector<GivenAnswer> Given;
    // What was given to each question so far, as the record's entries (ComposeResponseEntry).
    std::vector<std::wstring> GivenEntries;
    // The run ended because its time was up.
    bool TimedOut = false;
    // Kept for the review when the test offers one.
    std::vector<Mistake> Mistakes;
    // The learner opened the review of the finished run.
    bool MistakesShown = false;

private:
    // The last question's number: its place in the list, from 1.
    void NumberLastQuestion();
    // The questions and answers of this run, in the order it asks them.
    void ArrangeRun();
    void RecordGivenAnswer(const Question& question, std::int32_t checked, const GivenResponse& given);
    // The questions from the current one on, answered with none; their buttons go.
    void CountRestUnanswered();
    std::optional<Mistake> MistakeOf(const Question& question, std::int32_t checked,
                                     const GivenResponse* given) const;
    Mistake KindMistakeOf(const Question& question, const GivenResponse* given) const;
    TryRecord FinishedRun() const;
};

using Answer = TAnswer<AnswerT>;
using Question = TQuestion<QuestionT>;
using Test = TTest<TestT>;
