#include "model/Test.h"

#include "common/Numbers.h"
#include "model/ProcessObjects.h"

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
    Button.Reset();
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
    Questions.push_back(std::move(question));
    if (Current == Questions.size() - 1)
        Current = Questions.size();
}

template <class Tag>
void TTest<Tag>::Start()
{
    if (!Questions.empty())
        Current = 0;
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
    if (Questions[Current].Check(parent))
        ++RightCount;
    else
        ++WrongCount;
    ++Current;
    if (!HasCurrent())
        g_results.AddTry(Name, RightCount, static_cast<std::int32_t>(Questions.size()));
    return true;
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
