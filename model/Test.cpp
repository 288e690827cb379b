#include "model/Test.h"

#include "common/LiveCounts.h"
#include "common/Numbers.h"
#include "model/ProcessObjects.h"
#include "model/StatisticsText.h"

HWND g_answerButton = nullptr;

template <class Tag>
TAnswer<Tag>::~TAnswer()
{
    DestroyButton();
}

template <class Tag>
void TAnswer<Tag>::SetText(const std::wstring& text)
{
    Text = text;
}

template <class Tag>
void TAnswer<Tag>::SetImage(const std::wstring& path)
{
    ImagePath = path;
}

template <class Tag>
bool TAnswer<Tag>::IsChecked(HWND parent) const
{
    return IsDlgButtonChecked(parent, ControlId) == BST_CHECKED;
}

template <class Tag>
void TAnswer<Tag>::DestroyButton() noexcept
{
    if (Button) {
        // At exit the main window has already taken its children with it; destroying
        // the stale handle then does nothing, so the result is of no interest.
        DestroyWindow(Button);
        CountReleased(Owned::Window);
    }
    Button = nullptr;
}

template <class Tag>
void TQuestion<Tag>::SetText(const std::wstring& text)
{
    Text = text;
}

template <class Tag>
void TQuestion<Tag>::SetRightAnswer(const std::wstring& text)
{
    RightAnswer = TextToInt(text);
}

template <class Tag>
void TQuestion<Tag>::AddAnswer(Answer answer)
{
    answer.Number = static_cast<std::int32_t>(Answers.size() + 1);
    Answers.push_back(std::move(answer));
}

template <class Tag>
std::int32_t TQuestion<Tag>::GetCheckedNumber(HWND parent) const
{
    for (std::size_t index = 0; index < Answers.size(); ++index) {
        if (Answers[index].IsChecked(parent))
            return static_cast<std::int32_t>(index + 1);
    }
    return 0;
}

template <class Tag>
bool TQuestion<Tag>::Check(HWND parent)
{
    const bool right = GetCheckedNumber(parent) == RightAnswer;
    ClearAnswers();
    return right;
}

template <class Tag>
void TQuestion<Tag>::ClearAnswers()
{
    for (Answer& answer : Answers)
        answer.DestroyButton();
    Answers.clear();
}

template <class Tag>
void TTest<Tag>::Reset()
{
    Name.clear();
    for (Question& question : Questions)
        question.ClearAnswers();
    Questions.clear();
    Current = Questions.size();
    RightCount = 0;
    WrongCount = 0;
    StartedAt = 0;
    Given.clear();
}

template <class Tag>
void TTest<Tag>::SetName(const std::wstring& name)
{
    Name = name;
}

template <class Tag>
void TTest<Tag>::AddQuestion(Question question)
{
    // The end position is the number of questions, so it has to move with them: a test
    // without a current question must not gain one by growing.
    question.Number = static_cast<std::int32_t>(Questions.size() + 1);
    Questions.push_back(std::move(question));
    if (Current == Questions.size() - 1)
        Current = Questions.size();
}

template <class Tag>
void TTest<Tag>::Start()
{
    if (Questions.empty())
        return;
    Current = 0;
    StartedAt = g_clock.milliseconds();
    Given.clear();
}

template <class Tag>
bool TTest<Tag>::HasQuestions() const
{
    return !Questions.empty();
}

template <class Tag>
bool TTest<Tag>::Answer(HWND parent)
{
    if (!HasCurrent()) {
        if (g_answerButton)
            ShowWindow(g_answerButton, SW_HIDE);
        return false;
    }
    RecordGivenAnswer(Questions[Current], Questions[Current].GetCheckedNumber(parent));
    if (Questions[Current].Check(parent))
        ++RightCount;
    else
        ++WrongCount;
    ++Current;
    if (!HasCurrent())
        g_results.AddTry(Name, FinishedRun(), static_cast<std::int32_t>(Questions.size()));
    return true;
}

// By the numbers of the test file, whatever order the question and its answers were
// shown in.
template <class Tag>
void TTest<Tag>::RecordGivenAnswer(const Question& question, std::int32_t checked)
{
    const std::int32_t answer = checked > 0 ? question.Answers[checked - 1].Number : 0;
    Given.push_back({question.Number, answer});
}

template <class Tag>
TryRecord TTest<Tag>::FinishedRun() const
{
    const ULONGLONG elapsed = g_clock.milliseconds() - StartedAt;
    return {RightCount, ComposeDateText(g_clock.localTime()), static_cast<std::int32_t>(elapsed / 1000), Given};
}

template TAnswer<AnswerT>::~TAnswer();
template void TAnswer<AnswerT>::SetText(const std::wstring&);
template void TAnswer<AnswerT>::SetImage(const std::wstring&);
template bool TAnswer<AnswerT>::IsChecked(HWND) const;
template void TAnswer<AnswerT>::DestroyButton();

template void TQuestion<QuestionT>::SetText(const std::wstring&);
template void TQuestion<QuestionT>::SetRightAnswer(const std::wstring&);
template void TQuestion<QuestionT>::AddAnswer(Answer);
template std::int32_t TQuestion<QuestionT>::GetCheckedNumber(HWND) const;
template bool TQuestion<QuestionT>::Check(HWND);
template void TQuestion<QuestionT>::ClearAnswers();

template void TTest<TestT>::Reset();
template void TTest<TestT>::SetName(const std::wstring&);
template void TTest<TestT>::AddQuestion(Question);
template void TTest<TestT>::Start();
template bool TTest<TestT>::HasQuestions() const;
template bool TTest<TestT>::Answer(HWND);
