#include "packer/TestCheck.h"

#include <windows.h>

#include <cstdint>

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/PicturePath.h"

namespace {

std::wstring Number(std::size_t value) { return IntToText(static_cast<std::int32_t>(value), 10); }

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring QuestionPlace(std::size_t number) { return L"Вопрос " + Number(number); }

std::wstring AnswerPlace(std::size_t question, std::size_t answer)
{
    return QuestionPlace(question) + L", ответ " + Number(answer);
}

// Where the walk stands among the children of an element: before its first counted
// child, or after the last one.
std::wstring PlaceAmong(const std::wstring& parent, const wchar_t* childWord, std::size_t counted)
{
    if (counted == 0)
        return parent + L", до первого " + childWord + L"а";
    return parent + L", после " + childWord + L"а " + Number(counted);
}

[[noreturn]] void Refuse(const std::wstring& message) { throw CError(message, std::wstring()); }

const std::wstring& RequireAttribute(const XmlElement& element, const std::wstring& name, const std::wstring& place)
{
    const std::wstring* value = element.FindAttribute(name);
    if (!value)
        Refuse(place + L": нет атрибута " + Quoted(name));
    return *value;
}

// The reader's walk over an element's children. The reader reads elements only: on a
// comment or text node its step raises S_FALSE, and the program's loader refuses the
// whole test there. What the visit itself raises passes unchanged.
template <class Place, class Visit>
void WalkChildren(XmlEnumerator& enumerator, const XmlElement& parent, Place place, Visit visit)
{
    bool visiting = false;
    try {
        ForEachChild(enumerator, parent, [&](const XmlElement& child) {
            visiting = true;
            visit(child);
            visiting = false;
        });
    } catch (const CError& error) {
        if (visiting || error.Code() != static_cast<std::uint32_t>(S_FALSE))
            throw;
        Refuse(place() + L": комментарий или текст среди элементов; здесь допускаются только элементы");
    }
}

std::wstring ReadAnswerImage(const XmlElement& element, const std::wstring& place, std::vector<std::wstring>& notes)
{
    const std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* image = element.FindAttribute(L"Image");
    if (!text && !image)
        Refuse(place + L": нет ни атрибута \"Text\", ни атрибута \"Image\"");
    const std::wstring noImage;
    const std::wstring& picture = image ? *image : noImage;
    if (!IsPathInsideTestsFolder(picture))
        Refuse(place + L": картинка " + Quoted(picture) +
               L" указывает за пределы папки Tests (\"..\" или \":\" в пути); программа такой тест не загрузит");
    if ((!text || text->empty()) && picture.empty())
        notes.push_back(place + L": ответ без текста и без картинки будет показан пустым");
    return picture;
}

QuestionOutline ReadQuestionOutline(XmlEnumerator& enumerator, const XmlElement& element, std::size_t number,
                                    std::vector<std::wstring>& notes)
{
    const std::wstring place = QuestionPlace(number);
    RequireAttribute(element, L"Text", place);
    QuestionOutline question;
    question.rightAnswer = RequireAttribute(element, L"RightAnswer", place);
    const auto here = [&] { return PlaceAmong(place, L"ответ", question.answerImages.size()); };
    WalkChildren(enumerator, element, here, [&](const XmlElement& child) {
        if (child.name != L"Answer") {
            notes.push_back(here() + L": элемент " + Quoted(child.name) + L" пропускается и не считается ответом");
            return;
        }
        const std::wstring answerPlace = AnswerPlace(number, question.answerImages.size() + 1);
        question.answerImages.push_back(ReadAnswerImage(child, answerPlace, notes));
    });
    return question;
}

std::wstring RightAnswerWarning(const QuestionOutline& question, std::size_t number)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    if (right >= 1 && static_cast<std::size_t>(right) <= question.answerImages.size())
        return std::wstring();
    return QuestionPlace(number) + L": \"RightAnswer\" = " + Quoted(question.rightAnswer) +
           L" не номер ни одного из ответов (ответов: " + Number(question.answerImages.size()) +
           L"); на этот вопрос нельзя ответить верно";
}

}  // namespace

TestOutline ReadTestOutline(XmlEnumerator& enumerator)
{
    XmlElement root;
    if (!enumerator.GetRoot(root))
        Refuse(L"в документе нет корневого элемента");
    if (root.name != L"Test")
        Refuse(L"корневой элемент " + Quoted(root.name) + L", а должен быть \"Test\"");
    RequireAttribute(root, L"Name", L"\"Test\"");
    TestOutline outline;
    const auto here = [&] { return PlaceAmong(L"\"Test\"", L"вопрос", outline.questions.size()); };
    WalkChildren(enumerator, root, here, [&](const XmlElement& child) {
        if (child.name != L"Question") {
            outline.notes.push_back(here() + L": элемент " + Quoted(child.name) +
                                    L" пропускается вместе со всем, что в нём");
            return;
        }
        outline.questions.push_back(
            ReadQuestionOutline(enumerator, child, outline.questions.size() + 1, outline.notes));
    });
    return outline;
}

std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const std::function<bool(const std::wstring&)>& fileExists)
{
    std::vector<std::wstring> warnings = outline.notes;
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        const QuestionOutline& question = outline.questions[q];
        if (std::wstring warning = RightAnswerWarning(question, q + 1); !warning.empty())
            warnings.push_back(std::move(warning));
        for (std::size_t a = 0; a < question.answerImages.size(); ++a) {
            const std::wstring& image = question.answerImages[a];
            if (image.empty())
                continue;
            const std::wstring path = JoinPath(imageFolder, image);
            if (!fileExists(path))
                warnings.push_back(AnswerPlace(q + 1, a + 1) + L": нет файла картинки " + Quoted(path));
        }
    }
    return warnings;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/')
        return folder + name;
    return folder + L"\\" + name;
}
