#include "model/TestLoader.h"

#include <windows.h>

#include <utility>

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
    std::size_t answersBefore = 0;
    ForEachChild(enumerator, root, [&](XmlElement& child) {
        Question question;
        if (ReadQuestion(enumerator, child, answersBefore, question))
            test.AddQuestion(std::move(question));
    });
}

// The values are looked up once and moved into the model: the next element of the walk
// fills them again.
bool TestLoader::ReadQuestion(XmlEnumerator& enumerator, XmlElement& element, std::size_t& answersBefore,
                              Question& question)
{
    if (element.name != kQuestionElement)
        return false;
    std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* rightAnswer = element.FindAttribute(L"RightAnswer");
    RaiseIfBroken(CheckQuestionValues(text, rightAnswer));
    question.SetText(std::move(*text));
    question.SetRightAnswer(*rightAnswer);
    ReadAnswers(enumerator, element, answersBefore, question);
    return true;
}

void TestLoader::ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, std::size_t& answersBefore,
                             Question& question)
{
    // The questions of a test mostly have as many answers as one another: room for as many
    // as the question before makes the list once, and each answer is read in its place,
    // taken back when the element is no answer.
    question.Answers.reserve(answersBefore);
    ForEachChild(enumerator, element, [&](XmlElement& child) {
        if (!ReadAnswer(child, question.AddAnswer()))
            question.Answers.pop_back();
    });
    answersBefore = question.Answers.size();
}

bool TestLoader::ReadAnswer(XmlElement& element, Answer& answer)
{
    if (element.name != kAnswerElement)
        return false;
    std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* image = element.FindAttribute(L"Image");
    RaiseIfBroken(CheckAnswerValues(text, image));
    if (text && !text->empty())
        answer.SetText(std::move(*text));
    if (image && !image->empty())
        answer.SetImage(GetTestsFolder() + *image);
    return true;
}
