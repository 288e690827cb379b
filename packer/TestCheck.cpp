/*
 * Checks a test the way the program's loader would read it, with messages for the teacher.
 * ReadTestOutline walks the XML once, refuses what breaks a rule of the loader or would leave the
 * screen useless, and gathers questions, answers and skipped elements into an outline.
 * FindWarnings then works on that outline alone, with a probe for picture files and a rule for the
 * window's height, and returns what is doubtful but can still be packed. It can refuse too, when a
 * picture file is there but cannot be shown. Refusals are raised as CError that begins with a
 * place, unless they concern the whole document.
 */
#include "packer/TestCheck.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Numbers.h"
#include "model/TestFileRules.h"

std::wstring QuestionPlace(std::size_t number) { return L"Вопрос " + CountText(number); }

namespace {

const wchar_t* const kExpectedNames[] = {kTestElement, kQuestionElement, kAnswerElement};

std::wstring AnswerPlace(std::size_t question, std::size_t answer)
{
    return QuestionPlace(question) + L", ответ " + CountText(answer);
}

// Where the walk stands among the children of an element: before its first counted
// child, or after the last one.
std::wstring PlaceAmong(const std::wstring& parent, const wchar_t* childWord, std::size_t counted)
{
    // The child's word comes in the nominative and gets its case ending here, so it must be one
    // that takes "а", as "вопрос" and "ответ" do. With two answers counted in question 3 the place
    // reads "Вопрос 3, после ответа 2".
    if (counted == 0)
        return parent + L", до первого " + childWord + L"а";
    return parent + L", после " + childWord + L"а " + CountText(counted);
}

[[noreturn]] void Refuse(const std::wstring& message) { throw CError(message, std::wstring()); }

std::wstring MissingAttribute(const wchar_t* name) { return L"нет атрибута " + Quoted(name); }

// The teacher's sentence for a rule of the loader that the element breaks.
std::wstring RuleSentence(BrokenRule rule, const XmlElement& element)
{
    // May be null: only the two picture rules use it, and they concern an "Image" that the element
    // has.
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

// Refuses the test at place, or at the document when place is empty, for a broken rule.
void RefuseIfBroken(std::optional<BrokenRule> rule, const XmlElement& element, const std::wstring& place)
{
    if (!rule)
        return;
    const std::wstring sentence = RuleSentence(*rule, element);
    Refuse(place.empty() ? sentence : place + L": " + sentence);
}

// A text the loader takes but the screen would show uselessly when empty.
const std::wstring& RequireText(const XmlElement& element, const std::wstring& name, const std::wstring& place,
                                const std::wstring& consequence)
{
    // The attribute must be present. Callers run the loader's rule check first, which refuses an
    // element without it, so only the empty value is left to handle here.
    const std::wstring& value = *element.FindAttribute(name);
    if (value.empty())
        Refuse(place + L": атрибут " + Quoted(name) + L" пуст; " + consequence);
    return value;
}

// The reader's walk over an element's children. The reader reads elements only: on a
// comment or text node its step raises S_FALSE, and the program's loader refuses the
// whole test there. What the visit itself raises passes unchanged.
template <class Place, class Visit>
void WalkChildren(XmlEnumerator& enumerator, const XmlElement& parent, Place place, Visit visit)
{
    // Tells an error of the reader's own step from one raised inside the visit. A visit that
    // throws leaves the flag true, because the line that clears it is never reached.
    bool visiting = false;
    try {
        ForEachChild(enumerator, parent, [&](const XmlElement& child) {
            visiting = true;
            visit(child);
            visiting = false;
        });
    } catch (const CError& error) {
        // An inner walk has already worded its own refusal with a nearer place, so anything raised
        // during a visit goes on untouched, whatever its code. Only S_FALSE from between two
        // visits means a node that is not an element.
        if (visiting || error.Code() != static_cast<std::uint32_t>(S_FALSE))
            throw;
        // The place is asked for now and not before the walk, as it depends on how many children
        // had been counted when the reader stopped.
        Refuse(place() + L": комментарий или текст среди элементов; здесь допускаются только элементы");
    }
}

// The program's own rules; their message names the attribute, its value and what it
// allows, and gets the element's place in front.
TestOptions ReadOptionsOf(const XmlElement& root)
{
    try {
        return ReadTestOptions(root.attributes);
    } catch (const CError& error) {
        Refuse(L"\"Test\": " + error.Message());
    }
}

AnswerOutline ReadAnswerOutline(const XmlElement& element, const std::wstring& place)
{
    // The rule check comes before the attributes are read: after it an answer has at least one of
    // the two, though its value may be empty.
    RefuseIfBroken(CheckAnswerElement(element), element, place);
    const std::wstring* text = element.FindAttribute(L"Text");
    const std::wstring* image = element.FindAttribute(L"Image");
    // A missing attribute and an empty one both become an empty string, so later checks test for
    // emptiness and do not tell the two apart.
    return AnswerOutline{text ? *text : std::wstring(), image ? *image : std::wstring()};
}

QuestionOutline ReadQuestionOutline(XmlEnumerator& enumerator, const XmlElement& element, std::size_t number)
{
    const std::wstring place = QuestionPlace(number);
    RefuseIfBroken(CheckQuestionElement(element), element, place);
    QuestionOutline question;
    question.text = RequireText(element, L"Text", place, L"программа показала бы вопрос без текста");
    // Kept as written, so that the warnings can quote it; they turn it into a number themselves.
    // The rule check above has made sure that the attribute is there.
    question.rightAnswer = *element.FindAttribute(L"RightAnswer");
    // Captures by reference, so each call sees the answers gathered so far.
    const auto here = [&] { return PlaceAmong(place, L"ответ", question.answers.size()); };
    WalkChildren(enumerator, element, here, [&](const XmlElement& child) {
        if (child.name != kAnswerElement) {
            // The count of answers kept before the element is its position. It serves to name the
            // place, and to tell whether the element stands before the right answer.
            question.skipped.push_back({child.name, question.answers.size()});
            return;
        }
        // Skipped elements take no number: the answer gets the one the program will count it by,
        // which "RightAnswer" refers to.
        question.answers.push_back(ReadAnswerOutline(child, AnswerPlace(number, question.answers.size() + 1)));
    });
    return question;
}

// Letters inserted, removed, replaced or two neighbours swapped.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b)
{
    // d[i][j] is the distance between the first i letters of a and the first j letters of b. The
    // extra row and column stand for an empty beginning, so empty names need no case of their own.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbours swapped count as one change: "Qeustion" is 1 away from "Question",
            // where replacing both letters would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Occurrences of one skipped name: the first place and how many more there are.
struct SkippedName {
    std::wstring firstPlace;
    std::size_t more = 0;
};

std::wstring SkippedNote(const std::wstring& name, const SkippedName& found, const wchar_t* consequence)
{
    std::wstring note = found.firstPlace;
    if (found.more > 0)
        note += L" (и ещё мест: " + CountText(found.more) + L")";
    note += L": элемент " + Quoted(name) + consequence;
    if (const std::optional<std::wstring> meant = ProbableElementName(name))
        note += L"; возможно, имелся в виду " + Quoted(*meant);
    return note;
}

// Each skipped name once, in the order of its first place.
template <class Places>
void AddSkippedNotes(const Places& places, const wchar_t* consequence, std::vector<std::wstring>& warnings)
{
    // The map sorts by name, so the order of first places is kept apart.
    std::vector<std::wstring> order;
    std::map<std::wstring, SkippedName> byName;
    for (const auto& [name, place] : places) {
        // A name already in the map keeps its entry, and with it the first place. A name met three
        // times gives one note with that place and "и ещё мест: 2".
        auto [entry, isNew] = byName.try_emplace(name, SkippedName{place});
        if (isNew)
            order.push_back(name);
        else
            ++entry->second.more;
    }
    for (const std::wstring& name : order)
        warnings.push_back(SkippedNote(name, byName[name], consequence));
}

void AddSkippedElementNotes(const TestOutline& outline, std::vector<std::wstring>& warnings)
{
    // The two levels are noted apart because the consequence differs: among questions a whole
    // block is lost, among answers one answer. A name skipped on both levels therefore gets two
    // notes.
    std::vector<std::pair<std::wstring, std::wstring>> amongQuestions;
    for (const SkippedElement& element : outline.skipped)
        amongQuestions.emplace_back(element.name, PlaceAmong(L"\"Test\"", L"вопрос", element.countedBefore));
    AddSkippedNotes(amongQuestions, L" пропускается вместе со всем, что в нём", warnings);
    std::vector<std::pair<std::wstring, std::wstring>> amongAnswers;
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        for (const SkippedElement& element : outline.questions[q].skipped)
            amongAnswers.emplace_back(element.name, PlaceAmong(QuestionPlace(q + 1), L"ответ", element.countedBefore));
    }
    AddSkippedNotes(amongAnswers, L" пропускается и не считается ответом", warnings);
}

std::wstring AnswerShown(const AnswerOutline& answer)
{
    // Text goes first, as the program shows only the text of an answer that has both.
    return answer.text.empty() ? L"картинка " + Quoted(answer.image) : Quoted(answer.text);
}

// A "RightAnswer" counts the answers the program keeps; an answer misspelt before the
// right one moves the count onto another answer than the teacher meant.
std::wstring ShiftedRightAnswerWarning(const QuestionOutline& question, std::size_t number)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    // Keeps the index below in range. A number outside it is the business of RightAnswerWarning,
    // so a question gets at most one of the two warnings.
    if (right < 1 || static_cast<std::size_t>(right) > question.answers.size())
        return std::wstring();
    for (const SkippedElement& element : question.skipped) {
        // An element after the right answer shifts nothing. Take four answers of which the second
        // is misspelt: with "RightAnswer" 3 its countedBefore is 1, less than 3, and the fourth
        // answer would be scored as right, so there is a warning. With "RightAnswer" 1 the first
        // answer still counts and there is none.
        if (ProbableElementName(element.name) != L"Answer" || element.countedBefore >= static_cast<std::size_t>(right))
            continue;
        // The first such element is enough; the answer shown is the one that will really be
        // scored, after all skipped ones are left out.
        return QuestionPlace(number) + L": \"RightAnswer\" = " + Quoted(question.rightAnswer) +
               L" считает ответы без пропущенного элемента " + Quoted(element.name) + L" (он стоит перед ответом " +
               CountText(element.countedBefore + 1) + L"), поэтому верным будет засчитан ответ " +
               AnswerShown(question.answers[right - 1]);
    }
    return std::wstring();
}

// The program scores the number of the checked answer, 0 when none is checked; it
// checks the first answer of each question itself, and a learner cannot clear it.
std::wstring RightAnswerWarning(const QuestionOutline& question, std::size_t number)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    const std::size_t answers = question.answers.size();
    // The test for 1 comes before the cast, since a negative number would become a huge unsigned
    // one.
    if (right >= 1 && static_cast<std::size_t>(right) <= answers)
        return std::wstring();
    const std::wstring start = QuestionPlace(number) + L": \"RightAnswer\" = " + Quoted(question.rightAnswer);
    // With no answers nothing can be checked, so the score is 0 for everyone and equals
    // "RightAnswer".
    if (right == 0 && answers == 0)
        return start + L" при вопросе без ответов: любой ответ на него будет засчитан верным";
    if (right == 0)
        return start + L" засчитывает верным ответ, при котором не отмечен ни один вариант, но первый вариант "
                       L"отмечен заранее и снять отметку нельзя: любой ответ на этот вопрос будет засчитан неверным";
    // Left here are negative numbers and those above the count, such as 5 with three answers.
    return start + L" не номер ни одного из ответов (ответов: " + CountText(answers) +
           L"); на этот вопрос нельзя ответить верно";
}

// Missing pictures are warned about, as they may be copied later; a file that is there
// but would not draw is refused.
std::vector<int> CheckPictures(const QuestionOutline& question, std::size_t number, const std::wstring& imageFolder,
                               const PictureProbe& probe, std::vector<std::wstring>& warnings)
{
    // Gets one entry for each answer, in order, with 0 where no picture adds height; the height
    // rule needs the answers without pictures too.
    std::vector<int> heights;
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        const AnswerOutline& answer = question.answers[a];
        const std::wstring place = AnswerPlace(number, a + 1);
        if (!answer.text.empty() && !answer.image.empty())
            warnings.push_back(place + L": у ответа есть и текст, и картинка; Examdesk покажет только текст");
        // The file beside a text is not probed: it would not be shown, so neither its absence nor
        // its content matters.
        if (answer.image.empty() || !answer.text.empty()) {
            heights.push_back(0);
            continue;
        }
        const std::wstring path = JoinPath(imageFolder, answer.image);
        const PictureFacts facts = probe(path);
        // Ends the whole check, so the warnings found so far are not returned to the caller.
        if (facts.kind == PictureFacts::Kind::NotABitmap)
            Refuse(place + L": файл картинки " + Quoted(path) + L" не рисунок BMP, который программа может показать (" +
                   facts.reason + L")");
        if (facts.kind == PictureFacts::Kind::Missing)
            warnings.push_back(place + L": нет файла картинки " + Quoted(path) +
                               L"; если его не будет и при тестировании, Examdesk прервёт работу на этом вопросе");
        // A missing picture has no known height and counts as 0, so the height warning may come
        // only once the file is there.
        heights.push_back(facts.kind == PictureFacts::Kind::Bitmap ? facts.height : 0);
    }
    return heights;
}

// A pool larger than the test is no pool: every run asks every question.
void AddPoolNote(const TestOutline& outline, std::vector<std::wstring>& warnings)
{
    const std::optional<std::int32_t> pool = outline.options.questionCount;
    // A pool equal to the number of questions gives no note: 10 of 10 is silent, 11 of 10 is not.
    if (pool && static_cast<std::size_t>(*pool) > outline.questions.size())
        warnings.push_back(L"\"Test\": \"QuestionCount\" = " + Quoted(CountText(static_cast<std::size_t>(*pool))) +
                           L", а вопросов в тесте " + CountText(outline.questions.size()) +
                           L"; каждая попытка задаст все вопросы");
}

}  // namespace

TestOutline ReadTestOutline(XmlEnumerator& enumerator)
{
    XmlElement root;
    // A null element stands for a document without a root, so that this case too gets its sentence
    // from the same rules.
    const std::optional<BrokenRule> rootRule = CheckTestElement(enumerator.GetRoot(root) ? &root : nullptr);
    // "Test" is named as the place only when the root is known to be that element; the other root
    // rules speak of the document itself.
    RefuseIfBroken(rootRule, root, rootRule == BrokenRule::TestWithoutName ? L"\"Test\"" : L"");
    TestOutline outline;
    outline.name = RequireText(root, L"Name", L"\"Test\"", L"у теста не было бы названия в заголовке и в истории");
    outline.options = ReadOptionsOf(root);
    const auto here = [&] { return PlaceAmong(L"\"Test\"", L"вопрос", outline.questions.size()); };
    WalkChildren(enumerator, root, here, [&](const XmlElement& child) {
        if (child.name != kQuestionElement) {
            outline.skipped.push_back({child.name, outline.questions.size()});
            return;
        }
        // The question's own children are walked inside this visit with the same enumerator,
        // before the outer walk takes its next step.
        outline.questions.push_back(ReadQuestionOutline(enumerator, child, outline.questions.size() + 1));
    });
    // Also catches a test whose elements were all skipped, for example because each "Question" is
    // misspelt.
    if (outline.questions.empty())
        Refuse(L"в тесте нет ни одного элемента \"Question\"; программа показала бы пустой экран");
    return outline;
}

std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const PictureProbe& probe, const QuestionHeightRule& questionHeight)
{
    std::vector<std::wstring> warnings;
    AddSkippedElementNotes(outline, warnings);
    AddPoolNote(outline, warnings);
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        const QuestionOutline& question = outline.questions[q];
        // An empty string means nothing to warn about.
        for (std::wstring warning : {RightAnswerWarning(question, q + 1), ShiftedRightAnswerWarning(question, q + 1)}) {
            if (!warning.empty())
                warnings.push_back(std::move(warning));
        }
        for (std::size_t a = 0; a < question.answers.size(); ++a) {
            if (question.answers[a].text.empty() && question.answers[a].image.empty())
                warnings.push_back(AnswerPlace(q + 1, a + 1) + L": ответ без текста и без картинки будет показан пустым");
        }
        // CheckPictures adds its own warnings first, so the one on height follows those on the
        // pictures that cause it. The rule is asked for questions without pictures as well, with
        // zeros only.
        const int height = questionHeight(CheckPictures(question, q + 1, imageFolder, probe, warnings));
        if (height > kSmallestScreenHeight)
            warnings.push_back(QuestionPlace(q + 1) + L": с картинками вопрос занимает по высоте " + CountText(height) +
                               L" точек, а экран может показать только " + CountText(kSmallestScreenHeight) +
                               L"; нижние ответы и кнопка «Ответить» окажутся за краем экрана");
    }
    return warnings;
}

std::optional<std::wstring> ProbableElementName(const std::wstring& name)
{
    // A whole pass of name comparison goes before the looser one, so a near miss cannot win over a
    // match.
    for (const wchar_t* expected : kExpectedNames) {
        if (IsSameName(name, expected))
            return expected;
    }
    for (const wchar_t* expected : kExpectedNames) {
        // Up to two changes, with case left out: "Anser" is 1 away from "Answer" and is taken for
        // it, while "Picture" is too far from all three names and gives none.
        if (EditDistance(CaseFolded(name), CaseFolded(expected)) <= 2)
            return expected;
    }
    return std::nullopt;
}

std::size_t CountPictures(const TestOutline& outline)
{
    std::size_t pictures = 0;
    // Counts answers that name a picture, not files: one file used in two answers counts twice,
    // and a missing file or one hidden by a text counts too.
    for (const QuestionOutline& question : outline.questions)
        pictures += std::count_if(question.answers.begin(), question.answers.end(),
                                  [](const AnswerOutline& answer) { return !answer.image.empty(); });
    return pictures;
}

// The value passes through a signed 32-bit number, so it must fit in one; counts, line numbers and
// character codes are what it is used for.
std::wstring CountText(std::size_t value) { return IntToText(static_cast<std::int32_t>(value), 10); }

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }
