#include "model/TestLoader.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "common/Error.h"
#include "common/ErrorBox.h"
#include "common/Folders.h"
#include "model/TestFileRules.h"

namespace {

void ShowLoadFailure(const std::wstring& path, const CError& error)
{
    ShowErrorBox(ComposeFileFailureText(L"Не удается загрузить конфигурационные данные из файла", path, error));
}

}  // namespace

void TestLoader::LoadTest(const std::wstring& path, Test& test)
{
    try {
        test.Reset();
        XmlEnumerator enumerator;
        enumerator.Load(path);
        XmlElement root;
        const bool hasRoot = enumerator.GetRoot(root);
        RaiseIfBroken(CheckTestElement(hasRoot ? &root : nullptr));
        ReadTestElement(enumerator, root, test);
    } catch (const CError& error) {
        ShowLoadFailure(path, error);
    }
}

void TestLoader::ReadTestElement(XmlEnumerator& enumerator, const XmlElement& root, Test& test)
{
    test.SetName(root.GetAttribute(L"Name"));
    test.Options = ReadTestOptions(root.attributes);
    ReadQuestions(enumerator, root, test);
}

void TestLoader::ReadQuestions(XmlEnumerator& enumerator, const XmlElement& root, Test& test)
{
    // Room for every question at once: growing the list moves all questions read so far.
    test.Questions.reserve(enumerator.CountChildNodes(root));
    std::vector<Answer> answers;
    ForEachChild(enumerator, root, [&](const XmlElement& child) {
        Question question;
        if (ReadQuestion(enumerator, child, answers, question))
            test.AddQuestion(std::move(question));
    });
}

bool TestLoader::ReadQuestion(XmlEnumerator& enumerator, const XmlElement& element, std::vector<Answer>& answers,
                              Question& question)
{
    if (element.name != kQuestionElement)
        return false;
    RaiseIfBroken(CheckQuestionElement(element));
    question.SetText(element.GetAttribute(L"Text"));
    question.SetRightAnswer(element.GetAttribute(L"RightAnswer"));
    ReadAnswers(enumerator, element, answers, question);
    return true;
}

void TestLoader::ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, std::vector<Answer>& answers,
                             Question& question)
{
    // Gathered first, in a list that questions before left, so that the question's own
    // list is made once at its size: the heap is slow enough here for its growth to show.
    answers.clear();
    ForEachChild(enumerator, element, [&](const XmlElement& child) {
        Answer answer;
        if (ReadAnswer(child, answer))
            answers.push_back(std::move(answer));
    });
    question.Answers.reserve(answers.size());
    for (Answer& answer : answers)
        question.AddAnswer(std::move(answer));
}

bool TestLoader::ReadAnswer(const XmlElement& element, Answer& answer)
{
    if (element.name != kAnswerElement)
        return false;
    RaiseIfBroken(CheckAnswerElement(element));
    const std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* image = element.FindAttribute(L"Image");
    if (text && !text->empty())
        answer.SetText(*text);
    if (image && !image->empty())
        answer.SetImage(GetTestsFolder() + *image);
    return true;
}
