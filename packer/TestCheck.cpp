/*
 * Reads a parsed test into a TestOutline and stops at the first broken rule with a message that
 * tells the place and the reason. ReadTestOutline walks the children of the root and, inside a
 * question, its answers; elements come from the enumerator, their positions from a separate scan
 * of the source, and the two are matched by ElementPath, the child indexes from the root down.
 * Rules of a single element are checked as it is met, those between sections and questions after
 * the walk. RefuseUnanswerableQuestions is a further pass over the finished outline, which the
 * caller makes separately.
 */
#include "packer/TestCheck.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "common/Error.h"
#include "common/Numbers.h"
#include "model/TestFileRules.h"
#include "packer/CheckMessages.h"
#include "packer/TestWarnings.h"

namespace {

SourcePosition PositionOf(const std::map<ElementPath, SourcePosition>& positions, const ElementPath& path)
{
    // A path the scan did not record gives a default position instead of an error, so a message
    // can still be composed.
    const auto found = positions.find(path);
    return found == positions.end() ? SourcePosition{} : found->second;
}

ElementPath ChildPath(const ElementPath& parent, std::size_t index)
{
    ElementPath path = parent;
    path.push_back(index);
    return path;
}

std::wstring MissingAttribute(const wchar_t* name) { return L"нет атрибута " + Quoted(name); }

// "Name" = "value", as the messages show an attribute the element carries.
std::wstring AttributeShown(const XmlElement& element, const wchar_t* name)
{
    // A missing attribute is shown as an empty value, so a sentence can be built without checking
    // for it first.
    const std::wstring* value = element.FindAttribute(name);
    return Quoted(name) + L" = " + Quoted(value ? *value : std::wstring());
}

// The number attributes the answer carries, as a broken number is shown.
std::wstring NumbersShown(const XmlElement& answer)
{
    std::wstring shown;
    // The order of this list is the order in the message, whatever the order in the source. An
    // answer with a value of 5 and a tolerance of -1 shows both, joined by a comma; attributes it
    // lacks are left out.
    for (const wchar_t* name : {kValueAttribute, kToleranceAttribute, kMinAttribute, kMaxAttribute}) {
        if (answer.FindAttribute(name))
            shown += (shown.empty() ? L"" : L", ") + AttributeShown(answer, name);
    }
    return shown;
}

// Takes the rules that RuleSentence does not word itself. A rule unknown to both gives an empty
// sentence, so a new BrokenRule needs a case in one of them, or in SectionsSentence when it
// concerns several elements together.
std::wstring KindRuleSentence(BrokenRule rule, const XmlElement& element)
{
    switch (rule) {
    case BrokenRule::UnknownKind:
        return AttributeShown(element, kKindAttribute) + L" не вид вопроса; бывают " + Quoted(kMultipleKind) + L", " +
               Quoted(kTextKind) + L", " + Quoted(kNumberKind) + L", " + Quoted(kMatchingKind) + L" и " +
               Quoted(kOrderKind) + L", а без атрибута вопрос с одним верным ответом";
    case BrokenRule::PointsOutOfRange:
        return AttributeShown(element, kPointsAttribute) + L" не целое число от 1 до " + DecimalText(kMostPoints);
    case BrokenRule::WeightOutOfRange:
        return AttributeShown(element, kWeightAttribute) + L" не целое число процентов от 1 до " + DecimalText(kWholeWeight);
    case BrokenRule::RightMarkNotSwitch:
        return AttributeShown(element, kRightAttribute) + L"; верный ответ отмечается " + Quoted(L"1") +
               L", неверный " + Quoted(L"0") + L" или без атрибута";
    case BrokenRule::NoRightMark:
        return L"ни один ответ не отмечен верным (" + Quoted(kRightAttribute) + L" = " + Quoted(L"1") +
               L"); на этот вопрос нельзя ответить верно";
    case BrokenRule::NoAcceptedAnswer:
        return L"у вопроса нет ни одного принимаемого ответа (элемента " + Quoted(kAnswerElement) +
               L"); на него нельзя ответить верно";
    case BrokenRule::AcceptedAnswerWithoutText:
        return L"у принимаемого ответа нет атрибута " + Quoted(kTextAttribute) + L" или в нём одни пробелы";
    case BrokenRule::NotANumber:
        return NumbersShown(element) + L": принимаемое число пишется цифрами, с точкой или запятой, а допуск " +
               Quoted(kToleranceAttribute) + L" не меньше 0";
    case BrokenRule::NumberWithoutValue:
        return L"нет ни атрибута " + Quoted(kValueAttribute) + L", ни пары " + Quoted(kMinAttribute) + L" и " +
               Quoted(kMaxAttribute) + L"; принимаемое число не задано";
    case BrokenRule::MinAboveMax:
        return AttributeShown(element, kMinAttribute) + L" больше, чем " + AttributeShown(element, kMaxAttribute) +
               L"; в такой промежуток не попадёт ни одно число";
    case BrokenRule::PairWithoutMatch:
        return MissingAttribute(kMatchAttribute) + L": у ответа вопроса на соответствие нет правой части";
    case BrokenRule::TooFewPairs:
        return L"у вопроса на соответствие меньше двух пар (ответов с " + Quoted(kTextAttribute) + L" и " +
               Quoted(kMatchAttribute) + L"); сопоставлять нечего";
    case BrokenRule::TooFewItems: return L"у вопроса на порядок меньше двух пунктов; расставлять нечего";
    case BrokenRule::SectionWithoutName:
        return L"атрибута " + Quoted(kNameAttribute) + L" нет или он пуст; вопросы раздела называют его по этому названию";
    case BrokenRule::SectionCountOutOfRange:
        return AttributeShown(element, kCountAttribute) + L" не целое число от 1: столько вопросов раздела задаёт "
               L"каждая попытка";
    default: return std::wstring();
    }
}

// The teacher's sentence for a rule of the loader that the element breaks.
std::wstring RuleSentence(BrokenRule rule, const XmlElement& element)
{
    // Null for an element without a picture. The two picture rules below dereference it, so they
    // may be reported only for an element that carries the attribute.
    const std::wstring* image = element.FindAttribute(kImageAttribute);
    switch (rule) {
    case BrokenRule::NoRootElement: return L"в документе нет корневого элемента";
    case BrokenRule::RootIsNotTest: return L"корневой элемент " + Quoted(element.name) + L", а должен быть " + Quoted(kTestElement);
    case BrokenRule::TestWithoutName: return MissingAttribute(kNameAttribute);
    case BrokenRule::QuestionWithoutText: return MissingAttribute(kTextAttribute);
    case BrokenRule::QuestionWithoutRightAnswer: return MissingAttribute(kRightAnswerAttribute);
    case BrokenRule::AnswerWithoutTextOrImage: return L"нет ни атрибута " + Quoted(kTextAttribute) + L", ни атрибута " + Quoted(kImageAttribute);
    case BrokenRule::PictureOutsideTestsFolder:
        return L"картинка " + Quoted(*image) +
               L" указывает за пределы папки Tests (\"..\" или \":\" в пути); программа такой тест не загрузит";
    case BrokenRule::PictureNamesDevice:
        return L"картинка " + Quoted(*image) +
               L" называет устройство, а не файл (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 с любым расширением); "
               L"программа такой тест не загрузит";
    default: return KindRuleSentence(rule, element);
    }
}

// Refuses the test for a broken rule of the element at `at`, labelled so.
void RefuseIfBroken(std::optional<BrokenRule> rule, const XmlElement& element, SourcePosition at,
                    const std::wstring& label)
{
    // No broken rule means a plain return. Otherwise the call does not come back, and the callers
    // rely on that: what follows them uses attributes whose presence the rule has just
    // established.
    if (rule)
        Refuse(PlaceMessage(at, label, RuleSentence(*rule, element)));
}

// A text the loader takes but the screen would show uselessly when empty.
const std::wstring& RequireText(const XmlElement& element, const std::wstring& name, SourcePosition at,
                                const std::wstring& label, const std::wstring& consequence)
{
    // Dereferenced without a check: the caller must first have refused an element that lacks the
    // attribute, as CheckTestElement does for the test's name and ReadQuestion for a question's
    // text. The returned reference points into the element and is good no longer than it.
    const std::wstring& value = *element.FindAttribute(name);
    if (value.empty())
        Refuse(PlaceMessage(at, label, L"атрибут " + Quoted(name) + L" пуст; " + consequence));
    return value;
}

// Whether the program reads the text as a number at all: blanks, a sign, then a digit.
bool StartsWithNumber(const std::wstring& text)
{
    std::size_t at = text.find_first_not_of(L" \t\r\n");
    if (at != std::wstring::npos && (text[at] == L'+' || text[at] == L'-'))
        ++at;
    // A text that is empty or all blanks leaves the position at npos, and a lone sign leaves it at
    // the end; both fail the first comparison. Only the first digit is looked at, so "3)" passes
    // as well as " +3".
    return at < text.size() && text[at] >= L'0' && text[at] <= L'9';
}

// An answer whose element name is misspelt is skipped, and so it most probably makes
// the question unanswerable: the sentences about such elements lead the refusal.
std::wstring SkippedAnswersLead(const QuestionOutline& question, const std::wstring& label)
{
    std::wstring lead;
    for (const SkippedElement& element : question.skipped) {
        // Other skipped elements are left out, since they do not explain a missing answer. The
        // count stored with each element places it among the answers, and each sentence ends in a
        // blank because the refusal itself is appended to the lead.
        if (ProbableElementName(element.name) == kAnswerElement)
            lead += PlaceMessage(element.at, PlaceAmong(label, L"ответ", element.countedBefore),
                                 L"элемент " + Quoted(element.name) + L" пропущен и не считается ответом; возможно, "
                                 L"имелся в виду " + Quoted(kAnswerElement) + L". ");
    }
    return lead;
}

// The program scores the number of the checked answer of a single choice, and it checks
// the first answer of each question itself: a question without answers, or whose "RightAnswer" is no
// answer's number, cannot be answered right.
void RefuseUnanswerable(const QuestionOutline& question, const std::wstring& label)
{
    // The other kinds have no number of a right answer to check; their own rules were applied by
    // QuestionReading while the question was read.
    if (question.kind != QuestionKind::Single)
        return;
    const std::wstring lead = SkippedAnswersLead(question, label);
    const std::size_t answers = question.answers.size();
    // Comes before the checks of the number, whose messages give the range from 1 to the count of
    // answers and would make no sense with a count of zero.
    if (answers == 0)
        Refuse(lead + PlaceMessage(question.at, label,
                                   L"у вопроса нет ни одного ответа (элемента " + Quoted(kAnswerElement) +
                                       L"); на него нельзя ответить"));
    const std::wstring rightAnswer = Quoted(kRightAnswerAttribute) + L" = " + Quoted(question.rightAnswer);
    // Gives a text that is no number a message of its own, before the conversion below turns it
    // into a value to compare with the count.
    if (!StartsWithNumber(question.rightAnswer))
        Refuse(lead + PlaceMessage(question.at, label,
                                   rightAnswer + L" не число; номер верного ответа пишется цифрами, от 1 до " +
                                       DecimalText(static_cast<std::int64_t>(answers))));
    const std::int32_t right = TextToInt(question.rightAnswer);
    // Answers are numbered from 1. With three answers 1, 2 and 3 pass, while 0, -2 and 4 are
    // refused. The test against 1 stands first, so the cast to an unsigned type is made for
    // positive numbers alone.
    if (right < 1 || static_cast<std::size_t>(right) > answers)
        Refuse(lead + PlaceMessage(question.at, label,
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
    // Tells an error of the walk's own step from one raised inside the visit. When the visit
    // throws, the line that resets the flag is not reached, so it is still true in the handler and
    // the error goes on untouched, even if its code is S_FALSE.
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
        // The place is a function, called here and not before the walk, so that it counts the
        // children read up to the failure. For text after the second answer it is worked out with
        // two answers.
        Refuse(PlaceMessage(dataAt, place(), L"текст среди элементов; здесь допускаются только элементы и комментарии"));
    }
}

// The program's own rules; their message names the attribute, its value and what it
// allows, and gets the element's place in front.
TestOptions ReadOptionsOf(const XmlElement& root, SourcePosition at)
{
    try {
        // The error raised here knows the attribute but not where the element stands, so it is
        // caught and raised again with the position and the element's name in front.
        return ReadTestOptions(root.attributes);
    } catch (const CError& error) {
        Refuse(PlaceMessage(at, Quoted(kTestElement), error.Message()));
    }
}

// The answer by the rules of its question's kind, read on by the question's reading.
AnswerOutline ReadAnswerOutline(const XmlElement& element, SourcePosition at, const std::wstring& place,
                                QuestionReading& reading)
{
    // The same reading object must be handed all answers of a question in turn: it holds the kind
    // by which each one is judged and gathers what Finish needs at the end.
    RefuseIfBroken(reading.ReadAnswer(AttributesOf(element)), element, at, place);
    const std::wstring* text = element.FindAttribute(kTextAttribute);
    const std::wstring* image = element.FindAttribute(kImageAttribute);
    // An absent text or picture becomes an empty string here. CountPictures depends on this,
    // taking an empty image to mean no picture; the attributes are kept whole for whoever needs to
    // tell absent from empty.
    return AnswerOutline{text ? *text : std::wstring(), image ? *image : std::wstring(), at, element.attributes};
}

QuestionOutline ReadQuestionOutline(XmlEnumerator& enumerator, const SourceScan& source, const XmlElement& element,
                                    const ElementPath& path, const std::wstring& place)
{
    QuestionOutline question;
    question.at = PositionOf(source.elements, path);
    // Lives for one question. ReadQuestion has to come first, as it settles the kind, then
    // ReadAnswer for each answer, then Finish.
    QuestionReading reading;
    RefuseIfBroken(reading.ReadQuestion(AttributesOf(element)), element, question.at, place);
    question.text = RequireText(element, kTextAttribute, question.at, place, L"программа показала бы вопрос без текста");
    // Kept as the text it was written in. Whether it names one of the answers cannot be told
    // before they are read, so RefuseUnanswerable looks at it later.
    if (const std::wstring* rightAnswer = element.FindAttribute(kRightAnswerAttribute))
        question.rightAnswer = *rightAnswer;
    question.kind = reading.kind;
    question.attributes = element.attributes;
    const auto here = [&] { return PlaceAmong(place, L"ответ", question.answers.size()); };
    WalkChildren(enumerator, element, PositionOf(source.firstData, path), here, [&](const XmlElement& child) {
        // Each child goes into exactly one of the two lists, so their sizes add up to its index
        // among all children. After two answers and one skipped element the next child has index
        // 3. A third list would have to be added to this sum, or later messages would point at the
        // wrong element.
        const SourcePosition at =
            PositionOf(source.elements, ChildPath(path, question.answers.size() + question.skipped.size()));
        if (child.name != kAnswerElement) {
            // The number of answers before the element is stored with it, so that
            // SkippedAnswersLead can later say between which answers it stands.
            question.skipped.push_back({child.name, question.answers.size(), at});
            return;
        }
        question.answers.push_back(ReadAnswerOutline(child, at, AnswerPlace(place, question.answers.size() + 1), reading));
    });
    // Rules on the answers taken together, such as too few pairs, can be judged only after the
    // last child. Misspelt answer elements are named first, as they may be the cause.
    if (const std::optional<BrokenRule> rule = reading.Finish())
        Refuse(SkippedAnswersLead(question, place) + PlaceMessage(question.at, place, RuleSentence(*rule, element)));
    return question;
}

std::wstring SectionPlace(std::size_t number) { return L"Раздел " + DecimalText(static_cast<std::int64_t>(number)); }

SectionOutline ReadSectionOutline(const XmlElement& element, SourcePosition at, std::size_t number)
{
    // Attributes and position are filled in first; ReadSection then writes the parsed section into
    // the remaining member, while the broken rule it returns, if there is one, refuses the test.
    SectionOutline section{element.attributes, at};
    RefuseIfBroken(ReadSection(AttributesOf(element), section.section), element, at, SectionPlace(number));
    return section;
}

// Does the work of AttributeShown for attributes already copied into the outline, since the
// sections are checked together when the XML elements are no longer at hand.
std::wstring ValueShown(const ElementAttributes& attributes, const wchar_t* name)
{
    const auto found = attributes.find(name);
    return Quoted(name) + L" = " + Quoted(found == attributes.end() ? std::wstring() : found->second);
}

// The sentence for a rule the sections break together, once every element is read.
std::wstring SectionsSentence(BrokenRule rule, const TestOutline& outline, const SectionFinding& finding)
{
    // Null when the finding names no section. The cases for a duplicate section and for a count
    // above the questions dereference it, and the one for an unknown section dereferences the
    // question's index, so a finding must carry the index its rule needs.
    const SectionOutline* section = finding.section ? &outline.sections[*finding.section] : nullptr;
    switch (rule) {
    case BrokenRule::DuplicateSection:
        return L"раздел " + Quoted(section->section.name) + L" уже есть выше; у каждого раздела своё название";
    case BrokenRule::UnknownSection:
        return ValueShown(outline.questions[*finding.question].attributes, kSectionAttribute) +
               L": в тесте нет раздела с таким названием (элемента " + Quoted(kSectionElement) + L" с таким " +
               Quoted(kNameAttribute) + L")";
    case BrokenRule::SectionCountAboveQuestions:
        return ValueShown(section->attributes, kCountAttribute) + L", а столько вопросов с " + Quoted(kSectionAttribute) +
               L" = " + Quoted(section->section.name) + L" в тесте нет; попытка не наберёт их";
    case BrokenRule::QuestionCountAboveSections:
        return ValueShown(outline.attributes, L"QuestionCount") +
               L" больше, чем вопросов оставляют разделы: попытка задаёт вопросы без раздела и " +
               Quoted(kCountAttribute) + L" вопросов из каждого раздела";
    default: return std::wstring();
    }
}

// Where the finding stands: its section, its question, or the test's own element.
std::wstring SectionsFindingMessage(const TestOutline& outline, const SectionFinding& finding, const QuestionNaming& naming)
{
    const std::wstring sentence = SectionsSentence(finding.rule, outline, finding);
    // The indexes in a finding start at 0 and the numbers in messages at 1, hence the additions. A
    // finding with neither index concerns the test as a whole and is placed at its root element.
    if (finding.section)
        return PlaceMessage(outline.sections[*finding.section].at, SectionPlace(*finding.section + 1), sentence);
    if (finding.question)
        return PlaceMessage(outline.questions[*finding.question].at, naming(*finding.question + 1), sentence);
    return PlaceMessage(outline.at, Quoted(kTestElement), sentence);
}

void RefuseBrokenSections(const TestOutline& outline, const QuestionNaming& naming)
{
    // Both lists keep the order and length of those in the outline, because the indexes in the
    // finding are used on the outline itself. Leaving an element out of either would make the
    // message name another one.
    std::vector<TestSection> sections;
    for (const SectionOutline& section : outline.sections)
        sections.push_back(section.section);
    std::vector<std::wstring> questionSections;
    for (const QuestionOutline& question : outline.questions) {
        const auto found = question.attributes.find(kSectionAttribute);
        // A question without the attribute still takes its slot, with an empty name standing for
        // no section.
        questionSections.push_back(found == question.attributes.end() ? std::wstring() : found->second);
    }
    if (const std::optional<SectionFinding> finding = CheckSections(sections, questionSections, outline.options))
        Refuse(SectionsFindingMessage(outline, *finding, naming));
}

}  // namespace

TestOutline ReadTestOutline(XmlEnumerator& enumerator, const SourceScan& source, const QuestionNaming& naming)
{
    XmlElement root;
    const bool hasRoot = enumerator.GetRoot(root);
    // The root is the first element of the document, so its path is the single index 0, and paths
    // of questions and answers grow from it.
    const ElementPath rootPath = {0};
    TestOutline outline;
    outline.at = PositionOf(source.elements, rootPath);
    // Null stands for a document without a root. That case is refused on the next line, before the
    // empty element could be read as a test.
    const std::optional<BrokenRule> rootRule = CheckTestElement(hasRoot ? &root : nullptr);
    // The label is given only for a missing name. The sentences on a missing or wrong root already
    // say which element they mean.
    RefuseIfBroken(rootRule, root, outline.at, rootRule == BrokenRule::TestWithoutName ? Quoted(kTestElement) : std::wstring());
    outline.name = RequireText(root, kNameAttribute, outline.at, Quoted(kTestElement),
                               L"у теста не было бы названия в заголовке и в истории");
    outline.options = ReadOptionsOf(root, outline.at);
    outline.attributes = root.attributes;
    const auto here = [&] { return PlaceAmong(Quoted(kTestElement), L"вопрос", outline.questions.size()); };
    WalkChildren(enumerator, root, PositionOf(source.firstData, rootPath), here, [&](const XmlElement& child) {
        // Questions, skipped elements and sections share one numbering of children, so all three
        // sizes are added. After one section and two questions the next child is at index 3,
        // though a question there would be number 3 by the count of questions plus one.
        const ElementPath path =
            ChildPath(rootPath, outline.questions.size() + outline.skipped.size() + outline.sections.size());
        if (child.name == kSectionElement) {
            outline.sections.push_back(ReadSectionOutline(child, PositionOf(source.elements, path), outline.sections.size() + 1));
            return;
        }
        // An unknown element does not refuse the test. It is noted with the number of questions
        // before it, and reading goes on.
        if (child.name != kQuestionElement) {
            outline.skipped.push_back({child.name, outline.questions.size(), PositionOf(source.elements, path)});
            return;
        }
        outline.questions.push_back(ReadQuestionOutline(enumerator, source, child, path, naming(outline.questions.size() + 1)));
    });
    // Checked before the sections, so a test holding nothing but sections gets this message and
    // not one about their counts.
    if (outline.questions.empty())
        Refuse(PlaceMessage(outline.at, L"", L"в тесте нет ни одного элемента " + Quoted(kQuestionElement) + L"; программа показала бы пустой экран"));
    // Has to wait for the end of the walk: a question may name a section that stands below it, and
    // a section's count is compared with all its questions.
    RefuseBrokenSections(outline, naming);
    return outline;
}

void RefuseUnanswerableQuestions(const TestOutline& outline, const QuestionNaming& naming)
{
    // Stops at the first question that fails. Names are asked for by number from 1, as in
    // ReadTestOutline, so both passes call a question the same.
    for (std::size_t q = 0; q < outline.questions.size(); ++q)
        RefuseUnanswerable(outline.questions[q], naming(q + 1));
}

std::size_t CountPictures(const TestOutline& outline)
{
    std::size_t pictures = 0;
    // Counts answers with a picture, not distinct files: one image used by two answers counts
    // twice.
    for (const QuestionOutline& question : outline.questions)
        pictures += std::count_if(question.answers.begin(), question.answers.end(),
                                  [](const AnswerOutline& answer) { return !answer.image.empty(); });
    return pictures;
}
