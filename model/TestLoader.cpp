#include "model/TestLoader.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "common/Error.h"
#include "common/Folders.h"
#include "model/StatisticsText.h"

namespace {

// Windows drops trailing dots and spaces from a path part, so a part of dots and spaces
// alone is not what it looks like: with two dots in it, it is taken as a parent step.
bool IsParentReference(const std::wstring& part)
{
    return part.find_first_not_of(L". ") == std::wstring::npos && std::count(part.begin(), part.end(), L'.') >= 2;
}

void ShowLoadFailure(const std::wstring& path, const CError& error)
{
    const std::wstring text =
        L"Не удается загрузить конфигурационные данные из файла: \"" + path + L"\". " + error.GetFullText();
    MessageBoxW(nullptr, text.c_str(), L"Ошибка", MB_ICONWARNING);
}

}  // namespace

bool IsPathInsideTestsFolder(const std::wstring& relativePath)
{
    // A colon names a drive or a file stream; both lead away from the plain file.
    if (relativePath.find(L':') != std::wstring::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = relativePath.find_first_of(L"\\/", start);
        if (IsParentReference(relativePath.substr(start, end - start)))
            return false;
        if (end == std::wstring::npos)
            return true;
        start = end + 1;
    }
}

bool NamesDevice(const std::wstring& relativePath)
{
    for (std::size_t start = 0;;) {
        const std::size_t end = relativePath.find_first_of(L"\\/", start);
        if (IsReservedDeviceName(relativePath.substr(start, end - start)))
            return true;
        if (end == std::wstring::npos)
            return false;
        start = end + 1;
    }
}

void TestLoader::LoadTest(const std::wstring& path, Test& test)
{
    try {
        test.Reset();
        XmlEnumerator enumerator;
        enumerator.Load(path);
        XmlElement root;
        CheckState(enumerator.GetRoot(root));
        CheckState(root.name == L"Test");
        ReadTestElement(enumerator, root, test);
    } catch (const CError& error) {
        ShowLoadFailure(path, error);
    }
}

void TestLoader::ReadTestElement(XmlEnumerator& enumerator, const XmlElement& root, Test& test)
{
    test.SetName(root.GetAttribute(L"Name"));
    ReadQuestions(enumerator, root, test);
}

void TestLoader::ReadQuestions(XmlEnumerator& enumerator, const XmlElement& root, Test& test)
{
    ForEachChild(enumerator, root, [&](const XmlElement& child) {
        Question question;
        if (ReadQuestion(enumerator, child, question))
            test.AddQuestion(std::move(question));
    });
}

bool TestLoader::ReadQuestion(XmlEnumerator& enumerator, const XmlElement& element, Question& question)
{
    if (element.name != L"Question")
        return false;
    question.SetText(element.GetAttribute(L"Text"));
    question.SetRightAnswer(element.GetAttribute(L"RightAnswer"));
    ReadAnswers(enumerator, element, question);
    return true;
}

void TestLoader::ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, Question& question)
{
    ForEachChild(enumerator, element, [&](const XmlElement& child) {
        Answer answer;
        if (ReadAnswer(child, answer))
            question.AddAnswer(std::move(answer));
    });
}

bool TestLoader::ReadAnswer(const XmlElement& element, Answer& answer)
{
    if (element.name != L"Answer")
        return false;
    const std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* image = element.FindAttribute(L"Image");
    CheckState(text != nullptr || image != nullptr);
    if (text && !text->empty())
        answer.SetText(*text);
    if (image && !image->empty()) {
        CheckArg(IsPathInsideTestsFolder(*image));
        CheckArg(!NamesDevice(*image));
        answer.SetImage(GetTestsFolder() + *image);
    }
    return true;
}
