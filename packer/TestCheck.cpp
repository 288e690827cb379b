#include "packer/TestCheck.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Numbers.h"
#include "model/TestFileRules.h"

std::wstring QuestionPlace(std::size_t number) { return L"Вопрос " + DecimalText(number); }

namespace {

const wchar_t* const kExpectedNames[] = {kTestElement, kQuestionElement, kAnswerElement};

std::wstring AnswerPlace(std::size_t question, std::size_t answer)
{
    return QuestionPlace(question) + L", ответ " + DecimalText(static_cast<std::int64_t>(answer));
}

// A message about what stands at a place of the source, led by its line and column and
// by the element's label when there is one.
std::wstring Message(SourcePosition at, const std::wstring& label, const std::wstring& text)
{
    return PositionPrefix(at) + (label.empty() ? text : label + L": " + text);
}

// A finding for the list of warnings, kept with its position for the order of the source.
struct Finding {
    SourcePosition at;
    std::wstring text;
};

void Note(std::vector<Finding>& findings, SourcePosition at, const std::wstring& label, const std::wstring& text)
{
    findings.push_back({at, Message(at, label, text)});
}

SourcePosition PositionOf(const std::map<ElementPath, SourcePosition>& positions, const ElementPath& path)
{
    const auto found = positions.find(path);
    return found == positions.end() ? SourcePosition{} : found->second;
}

ElementPath ChildPath(const ElementPath& parent, std::size_t index)
{
    ElementPath path = parent;
    path.push_back(index);
    return path;
}

// Where the walk stands among the children of an element: before its first counted
// child, or after the last one.
std::wstring PlaceAmong(const std::wstring& parent, const wchar_t* childWord, std::size_t counted)
{
    if (counted == 0)
        return parent + L", до первого " + childWord + L"а";
    return parent + L", после " + childWord + L"а " + DecimalText(static_cast<std::int64_t>(counted));
}

std::wstring MissingAttribute(const wchar_t* name) { return L"нет атрибута " + Quoted(name); }

// The teacher's sentence for a rule of the loader that the element breaks.
std::wstring RuleSentence(BrokenRule rule, const XmlElement& element)
{
    const std::wstring* image = element.FindAttribute(L"Image");
    switch (rule) {
    case BrokenRule::NoRootElement: return L"в документе нет корневого элемента";
    case BrokenRule::RootIsNotTest: return L"корневой элемент " + Quoted(element.name) + L", а должен быть \"Test\"";
    case BrokenRule::TestWithoutName: return MissingAttribute(L"Name");
    case BrokenRule::QuestionWithoutText: return MissingAttribute(L"Text");
    case BrokenRule::QuestionWithoutRightAnswer: return MissingAttribute(L"RightAnswer");
    case BrokenRule::AnswerWithoutTextOrImage: return L"нет ни атрибута \"Text\", ни атрибута \"Image\"";
    case BrokenRule::PictureOutsideTestsFolder:
        return L"картинка " + Quoted(*image) +
               L" указывает за пределы папки Tests (\"..\" или \":\" в пути); программа такой тест не загрузит";
    case BrokenRule::PictureNamesDevice:
        return L"картинка " + Quoted(*image) +
               L" называет устройство, а не файл (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 с любым расширением); "
               L"программа такой тест не загрузит";
    }
    return std::wstring();
}

// Refuses the test for a broken rule of the element at `at`, labelled so.
void RefuseIfBroken(std::optional<BrokenRule> rule, const XmlElement& element, SourcePosition at,
                    const std::wstring& label)
{
    if (rule)
        Refuse(Message(at, label, RuleSentence(*rule, element)));
}

// A text the loader takes but the screen would show uselessly when empty.
const std::wstring& RequireText(const XmlElement& element, const std::wstring& name, SourcePosition at,
                                const std::wstring& label, const std::wstring& consequence)
{
    const std::wstring& value = *element.FindAttribute(name);
    if (value.empty())
        Refuse(Message(at, label, L"атрибут " + Quoted(name) + L" пуст; " + consequence));
    return value;
}

// Whether the program reads the text as a number at all: blanks, a sign, then a digit.
bool StartsWithNumber(const std::wstring& text)
{
    std::size_t at = text.find_first_not_of(L" \t\r\n");
    if (at != std::wstring::npos && (text[at] == L'+' || text[at] == L'-'))
        ++at;
    return at < text.size() && text[at] >= L'0' && text[at] <= L'9';
}

// The program scores the number of the checked answer, and it checks the first answer
// of each question itself: a question without answers, or whose "RightAnswer" is no
// answer's number, cannot be answered right.
void RefuseUnanswerable(const QuestionOutline& question, const std::wstring& label)
{
    const std::size_t answers = question.answers.size();
    if (answers == 0)
        Refuse(Message(question.at, label, L"у вопроса нет ни одного ответа (элемента \"Answer\"); на него нельзя ответить"));
    const std::wstring rightAnswer = L"\"RightAnswer\" = " + Quoted(question.rightAnswer);
    if (!StartsWithNumber(question.rightAnswer))
        Refuse(Message(question.at, label, rightAnswer + L" не число; номер верного ответа пишется цифрами, от 1 до " +
                                               DecimalText(static_cast<std::int64_t>(answers))));
    const std::int32_t right = TextToInt(question.rightAnswer);
    if (right < 1 || static_cast<std::size_t>(right) > answers)
        Refuse(Message(question.at, label,
                       rightAnswer + L" не номер ни одного из ответов (у вопроса " +
                           CountWithNoun(static_cast<std::int64_t>(answers), L"ответ", L"ответа", L"ответов") +
                           L"); на этот вопрос нельзя ответить верно"));
}

// The reader's walk over an element's children. The reader reads elements only: on a
// comment or text node its step raises S_FALSE, and the program's loader refuses the
// whole test there; the source's comments are gone by now, so text stands at dataAt.
// What the visit itself raises passes unchanged.
template <class Place, class Visit>
void WalkChildren(XmlEnumerator& enumerator, const XmlElement& parent, SourcePosition dataAt, Place place, Visit visit)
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
        Refuse(Message(dataAt, place(), L"текст среди элементов; здесь допускаются только элементы и комментарии"));
    }
}

// The program's own rules; their message names the attribute, its value and what it
// allows, and gets the element's place in front.
TestOptions ReadOptionsOf(const XmlElement& root, SourcePosition at)
{
    try {
        return ReadTestOptions(root.attributes);
    } catch (const CError& error) {
        Refuse(Message(at, L"\"Test\"", error.Message()));
    }
}

AnswerOutline ReadAnswerOutline(const XmlElement& element, SourcePosition at, const std::wstring& place)
{
    RefuseIfBroken(CheckAnswerElement(element), element, at, place);
    const std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* image = element.FindAttribute(L"Image");
    return AnswerOutline{text ? *text : std::wstring(), image ? *image : std::wstring(), at};
}

QuestionOutline ReadQuestionOutline(XmlEnumerator& enumerator, const SourceScan& source, const XmlElement& element,
                                    const ElementPath& path, std::size_t number)
{
    const std::wstring place = QuestionPlace(number);
    QuestionOutline question;
    question.at = PositionOf(source.elements, path);
    RefuseIfBroken(CheckQuestionElement(element), element, question.at, place);
    question.text = RequireText(element, L"Text", question.at, place, L"программа показала бы вопрос без текста");
    question.rightAnswer = *element.FindAttribute(L"RightAnswer");
    const auto here = [&] { return PlaceAmong(place, L"ответ", question.answers.size()); };
    WalkChildren(enumerator, element, PositionOf(source.firstData, path), here, [&](const XmlElement& child) {
        const SourcePosition at =
            PositionOf(source.elements, ChildPath(path, question.answers.size() + question.skipped.size()));
        if (child.name != kAnswerElement) {
            question.skipped.push_back({child.name, question.answers.size(), at});
            return;
        }
        question.answers.push_back(ReadAnswerOutline(child, at, AnswerPlace(number, question.answers.size() + 1)));
    });
    return question;
}

// Letters inserted, removed, replaced or two neighbours swapped.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Occurrences of one skipped name: the first place and how many more there are.
struct SkippedName {
    SourcePosition at;
    std::wstring firstPlace;
    std::size_t more = 0;
};

void NoteSkipped(std::vector<Finding>& findings, const std::wstring& name, const SkippedName& found,
                 const wchar_t* consequence)
{
    std::wstring label = found.firstPlace;
    if (found.more > 0)
        label += L" (и ещё " + CountWithNoun(static_cast<std::int64_t>(found.more), L"место", L"места", L"мест") + L")";
    std::wstring note = L"элемент " + Quoted(name) + consequence;
    if (const std::optional<std::wstring> meant = ProbableElementName(name))
        note += L"; возможно, имелся в виду " + Quoted(*meant);
    Note(findings, found.at, label, note);
}

// A skipped element and the label of its place.
struct SkippedPlace {
    std::wstring name;
    SourcePosition at;
    std::wstring label;
};

// Each skipped name once, at its first place.
void NoteSkippedNames(std::vector<Finding>& findings, const std::vector<SkippedPlace>& places,
                      const wchar_t* consequence)
{
    std::vector<std::wstring> order;
    std::map<std::wstring, SkippedName> byName;
    for (const SkippedPlace& place : places) {
        auto [entry, isNew] = byName.try_emplace(place.name, SkippedName{place.at, place.label});
        if (isNew)
            order.push_back(place.name);
        else
            ++entry->second.more;
    }
    for (const std::wstring& name : order)
        NoteSkipped(findings, name, byName[name], consequence);
}

void NoteSkippedElements(std::vector<Finding>& findings, const TestOutline& outline)
{
    std::vector<SkippedPlace> amongQuestions;
    for (const SkippedElement& element : outline.skipped)
        amongQuestions.push_back(
            {element.name, element.at, PlaceAmong(L"\"Test\"", L"вопрос", element.countedBefore)});
    NoteSkippedNames(findings, amongQuestions, L" пропускается вместе со всем, что в нём");
    std::vector<SkippedPlace> amongAnswers;
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        for (const SkippedElement& element : outline.questions[q].skipped)
            amongAnswers.push_back(
                {element.name, element.at, PlaceAmong(QuestionPlace(q + 1), L"ответ", element.countedBefore)});
    }
    NoteSkippedNames(findings, amongAnswers, L" пропускается и не считается ответом");
}

std::wstring AnswerShown(const AnswerOutline& answer)
{
    return answer.text.empty() ? L"картинка " + Quoted(answer.image) : Quoted(answer.text);
}

// A "RightAnswer" counts the answers the program keeps; an answer misspelt before the
// right one moves the count onto another answer than the teacher meant.
void NoteShiftedRightAnswer(std::vector<Finding>& findings, const QuestionOutline& question, std::size_t number)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    if (right < 1 || static_cast<std::size_t>(right) > question.answers.size())
        return;
    for (const SkippedElement& element : question.skipped) {
        if (ProbableElementName(element.name) != L"Answer" || element.countedBefore >= static_cast<std::size_t>(right))
            continue;
        return Note(findings, question.at, QuestionPlace(number),
                    L"\"RightAnswer\" = " + Quoted(question.rightAnswer) + L" считает ответы без пропущенного элемента " +
                        Quoted(element.name) + L" (он стоит перед ответом " +
                        DecimalText(static_cast<std::int64_t>(element.countedBefore + 1)) +
                        L"), поэтому верным будет засчитан ответ " + AnswerShown(question.answers[right - 1]));
    }
}

// Missing pictures are warned about, as they may be copied later; a file that is there
// but would not draw is refused.
std::vector<int> CheckPictures(const QuestionOutline& question, std::size_t number, const std::wstring& imageFolder,
                               const PictureProbe& probe, std::vector<Finding>& findings)
{
    std::vector<int> heights;
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        const AnswerOutline& answer = question.answers[a];
        const std::wstring place = AnswerPlace(number, a + 1);
        if (answer.text.empty() && answer.image.empty())
            Note(findings, answer.at, place, L"ответ без текста и без картинки будет показан пустым");
        if (!answer.text.empty() && !answer.image.empty())
            Note(findings, answer.at, place, L"у ответа есть и текст, и картинка; Examdesk покажет только текст");
        if (answer.image.empty() || !answer.text.empty()) {
            heights.push_back(0);
            continue;
        }
        const std::wstring path = JoinPath(imageFolder, answer.image);
        const PictureFacts facts = probe(path);
        if (facts.kind == PictureFacts::Kind::NotABitmap)
            Refuse(Message(answer.at, place, L"файл картинки " + Quoted(path) +
                                                 L" не рисунок BMP, который программа может показать (" + facts.reason +
                                                 L")"));
        if (facts.kind == PictureFacts::Kind::Missing)
            Note(findings, answer.at, place,
                 L"нет файла картинки " + Quoted(path) +
                     L"; если его не будет и при тестировании, Examdesk прервёт работу на этом вопросе");
        if (facts.transparent)
            Note(findings, answer.at, place,
                 L"у картинки " + Quoted(path) + L" есть прозрачные части (32-битный рисунок с альфа-каналом); "
                 L"Examdesk покажет их чёрными");
        heights.push_back(facts.kind == PictureFacts::Kind::Bitmap ? facts.height : 0);
    }
    return heights;
}

// A pool larger than the test is no pool: every run asks every question.
void NotePool(std::vector<Finding>& findings, const TestOutline& outline)
{
    const std::optional<std::int32_t> pool = outline.options.questionCount;
    if (pool && static_cast<std::size_t>(*pool) > outline.questions.size())
        Note(findings, outline.at, L"\"Test\"",
             L"\"QuestionCount\" = " + Quoted(DecimalText(*pool)) + L", а вопросов в тесте " +
                 DecimalText(static_cast<std::int64_t>(outline.questions.size())) +
                 L"; каждая попытка задаст все вопросы");
}

}  // namespace

TestOutline ReadTestOutline(XmlEnumerator& enumerator, const SourceScan& source)
{
    XmlElement root;
    const bool hasRoot = enumerator.GetRoot(root);
    const ElementPath rootPath = {0};
    TestOutline outline;
    outline.at = PositionOf(source.elements, rootPath);
    const std::optional<BrokenRule> rootRule = CheckTestElement(hasRoot ? &root : nullptr);
    RefuseIfBroken(rootRule, root, outline.at, rootRule == BrokenRule::TestWithoutName ? L"\"Test\"" : L"");
    outline.name = RequireText(root, L"Name", outline.at, L"\"Test\"",
                               L"у теста не было бы названия в заголовке и в истории");
    outline.options = ReadOptionsOf(root, outline.at);
    const auto here = [&] { return PlaceAmong(L"\"Test\"", L"вопрос", outline.questions.size()); };
    WalkChildren(enumerator, root, PositionOf(source.firstData, rootPath), here, [&](const XmlElement& child) {
        const ElementPath path = ChildPath(rootPath, outline.questions.size() + outline.skipped.size());
        if (child.name != kQuestionElement) {
            outline.skipped.push_back({child.name, outline.questions.size(), PositionOf(source.elements, path)});
            return;
        }
        outline.questions.push_back(ReadQuestionOutline(enumerator, source, child, path, outline.questions.size() + 1));
    });
    if (outline.questions.empty())
        Refuse(Message(outline.at, L"", L"в тесте нет ни одного элемента \"Question\"; программа показала бы пустой экран"));
    return outline;
}

void RefuseUnanswerableQuestions(const TestOutline& outline)
{
    for (std::size_t q = 0; q < outline.questions.size(); ++q)
        RefuseUnanswerable(outline.questions[q], QuestionPlace(q + 1));
}

std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const PictureProbe& probe, const QuestionHeightRule& questionHeight)
{
    std::vector<Finding> findings;
    NoteSkippedElements(findings, outline);
    NotePool(findings, outline);
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        const QuestionOutline& question = outline.questions[q];
        NoteShiftedRightAnswer(findings, question, q + 1);
        const int height = questionHeight(question, CheckPictures(question, q + 1, imageFolder, probe, findings));
        if (height > kSmallestScreenHeight)
            Note(findings, question.at, QuestionPlace(q + 1),
                 L"с картинками вопрос занимает по высоте " + CountWithNoun(height, L"точку", L"точки", L"точек") +
                     L", а экран может показать только " +
                     CountWithNoun(kSmallestScreenHeight, L"точку", L"точки", L"точек") +
                     L"; нижние ответы и кнопка «Ответить» окажутся за краем экрана");
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.at < b.at; });
    std::vector<std::wstring> warnings;
    for (Finding& finding : findings)
        warnings.push_back(std::move(finding.text));
    return warnings;
}

std::optional<std::wstring> ProbableElementName(const std::wstring& name)
{
    for (const wchar_t* expected : kExpectedNames) {
        if (IsSameName(name, expected))
            return expected;
    }
    for (const wchar_t* expected : kExpectedNames) {
        if (EditDistance(CaseFolded(name), CaseFolded(expected)) <= 2)
            return expected;
    }
    return std::nullopt;
}

std::size_t CountPictures(const TestOutline& outline)
{
    std::size_t pictures = 0;
    for (const QuestionOutline& question : outline.questions)
        pictures += std::count_if(question.answers.begin(), question.answers.end(),
                                  [](const AnswerOutline& answer) { return !answer.image.empty(); });
    return pictures;
}


std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }
