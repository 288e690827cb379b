/*
 * Gathers the warnings about a walked test as finished texts in source order. FindWarnings hands
 * one list of findings to the helpers, first for the test as a whole and then question by
 * question, and they append to it through Note. CheckPictures also returns the picture heights
 * that the caller's height rule needs, so it runs before a question's height is judged. At the end
 * the findings are sorted by position and only their texts are returned. A picture file that is
 * there but is no bitmap ends the whole check through Refuse, and no list is returned then.
 */
#include "packer/TestWarnings.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Numbers.h"
#include "model/TestFileRules.h"
#include "packer/CheckMessages.h"

namespace {

// The order matters: ProbableElementName returns the first name that fits, so an earlier entry
// wins over a later one that is just as near or nearer.
const wchar_t* const kExpectedNames[] = {kTestElement, kQuestionElement, kAnswerElement, kSectionElement};

// A finding for the list of warnings, kept with its position for the order of the source.
struct Finding {
    SourcePosition at;
    std::wstring text;
};

void Note(std::vector<Finding>& findings, SourcePosition at, const std::wstring& label, const std::wstring& text)
{
    // The position is used twice: inside the message for the reader, and beside it as the sort
    // key.
    findings.push_back({at, PlaceMessage(at, label, text)});
}

// Letters inserted, removed, replaced or two neighbours swapped.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b)
{
    // d[i][j] is the distance between the first i letters of a and the first j of b. The extra row
    // and column stand for the empty beginning, so an empty name is as far from the other as that
    // one is long.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The cheapest of removing a letter of a, inserting one of b, and keeping or replacing
            // the last letter.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two swapped neighbours cost 1 instead of two replacements: "Tset" is 1 from "Test",
            // not 2. The tests of i and j keep the indexes i - 2 and j - 2 in range.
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
    // Places after the first: a name met three times has 2 here.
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
    // The map sorts by name, so the order in which names were first met is kept apart.
    std::vector<std::wstring> order;
    std::map<std::wstring, SkippedName> byName;
    for (const SkippedPlace& place : places) {
        // try_emplace leaves an entry that exists untouched, so the first place stays and later
        // ones are only counted.
        auto [entry, isNew] = byName.try_emplace(place.name, SkippedName{place.at, place.label});
        if (isNew)
            order.push_back(place.name);
        else
            ++entry->second.more;
    }
    for (const std::wstring& name : order)
        NoteSkipped(findings, name, byName[name], consequence);
}

void NoteSkippedElements(std::vector<Finding>& findings, const TestOutline& outline, const QuestionNaming& naming)
{
    // Questions and answers are gathered apart because the consequence told differs; a name
    // skipped in both groups is therefore noted once for each.
    std::vector<SkippedPlace> amongQuestions;
    for (const SkippedElement& element : outline.skipped)
        amongQuestions.push_back(
            {element.name, element.at, PlaceAmong(Quoted(kTestElement), L"вопрос", element.countedBefore)});
    NoteSkippedNames(findings, amongQuestions, L" пропускается вместе со всем, что в нём");
    std::vector<SkippedPlace> amongAnswers;
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        for (const SkippedElement& element : outline.questions[q].skipped)
            amongAnswers.push_back(
                {element.name, element.at, PlaceAmong(naming(q + 1), L"ответ", element.countedBefore)});
    }
    NoteSkippedNames(findings, amongAnswers, L" пропускается и не считается ответом");
}

std::wstring AnswerShown(const AnswerOutline& answer)
{
    return answer.text.empty() ? L"картинка " + Quoted(answer.image) : Quoted(answer.text);
}

// A "RightAnswer" counts the answers the program keeps; an answer misspelt before the
// right one moves the count onto another answer than the teacher meant.
void NoteShiftedRightAnswer(std::vector<Finding>& findings, const QuestionOutline& question, const std::wstring& name)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    // Outside 1 to the number of answers there is no answer to name, and answers[right - 1] below
    // would read past the vector.
    if (right < 1 || static_cast<std::size_t>(right) > question.answers.size())
        return;
    for (const SkippedElement& element : question.skipped) {
        // With "RightAnswer" 2 and the elements Answer, Anser, Answer, the skipped one has
        // countedBefore 1, which is below 2, so the count lands on the third element. With
        // countedBefore 2 it would stand after the right answer and shift nothing. A name with no
        // probable meaning compares unequal and is passed over.
        if (ProbableElementName(element.name) != kAnswerElement || element.countedBefore >= static_cast<std::size_t>(right))
            continue;
        // Returns at the first such element, so a question gets at most one of these findings,
        // placed at the question itself.
        return Note(findings, question.at, name,
                    Quoted(kRightAnswerAttribute) + L" = " + Quoted(question.rightAnswer) + L" считает ответы без пропущенного элемента " +
                        Quoted(element.name) + L" (он стоит перед ответом " +
                        DecimalText(static_cast<std::int64_t>(element.countedBefore + 1)) +
                        L"), поэтому верным будет засчитан ответ " + AnswerShown(question.answers[right - 1]));
    }
}

// The answers of these kinds stand on the screen each as a row of its text or picture;
// a typed question shows none, and a matching shows its items' texts alone.
bool ShowsAnswersAsChoices(QuestionKind kind)
{
    // A kind not listed here counts as showing no choices: CheckPictures then warns about its
    // pictures and never probes their files.
    return kind == QuestionKind::Single || kind == QuestionKind::Multiple || kind == QuestionKind::Order;
}

// Missing pictures are warned about, as they may be copied later; a file that is there
// but would not draw is refused.
std::vector<int> CheckPictures(const QuestionOutline& question, const std::wstring& name, const std::wstring& imageFolder,
                               const PictureProbe& probe, std::vector<Finding>& findings)
{
    // One height per answer, in the order of the answers: each way through the loop that does not
    // raise must push exactly one.
    std::vector<int> heights;
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        const AnswerOutline& answer = question.answers[a];
        const std::wstring place = AnswerPlace(name, a + 1);
        if (!ShowsAnswersAsChoices(question.kind)) {
            if (!answer.image.empty())
                Note(findings, answer.at, place,
                     L"картинка " + Quoted(answer.image) + L" не будет показана: у вопроса этого вида ответы без картинок");
            heights.push_back(0);
            continue;
        }
        if (answer.text.empty() && answer.image.empty())
            Note(findings, answer.at, place, L"ответ без текста и без картинки будет показан пустым");
        if (!answer.text.empty() && !answer.image.empty())
            Note(findings, answer.at, place, L"у ответа есть и текст, и картинка; Examdesk покажет только текст");
        // Text wins over a picture, so the file of an answer that has both is not probed. Past
        // this point the answer has a picture and no text.
        if (answer.image.empty() || !answer.text.empty()) {
            heights.push_back(0);
            continue;
        }
        const std::wstring path = JoinPath(imageFolder, answer.image);
        const PictureFacts facts = probe(path);
        if (facts.kind == PictureFacts::Kind::NotABitmap)
            Refuse(PlaceMessage(answer.at, place, L"файл картинки " + Quoted(path) +
                                                 L" не рисунок BMP, который программа может показать (" + facts.reason +
                                                 L")"));
        if (facts.kind == PictureFacts::Kind::Missing)
            Note(findings, answer.at, place,
                 L"нет файла картинки " + Quoted(path) +
                     L"; если его не будет и при тестировании, Examdesk покажет вместо картинки рамку с именем файла и "
                     L"сообщит об ошибке");
        if (facts.transparent)
            Note(findings, answer.at, place,
                 L"у картинки " + Quoted(path) + L" есть прозрачные части (32-битный рисунок с альфа-каналом); "
                 L"Examdesk покажет их чёрными");
        // A missing file has no height to measure and goes in as 0, like a text answer.
        heights.push_back(facts.kind == PictureFacts::Kind::Bitmap ? facts.height : 0);
    }
    return heights;
}

// A pool larger than the test is no pool: every run asks every question.
void NotePool(std::vector<Finding>& findings, const TestOutline& outline)
{
    const std::optional<std::int32_t> pool = outline.options.questionCount;
    // An equal count is no finding: with 10 questions, a pool of 10 passes and 11 is noted.
    // Without "QuestionCount" there is nothing to compare.
    if (pool && static_cast<std::size_t>(*pool) > outline.questions.size())
        Note(findings, outline.at, Quoted(kTestElement),
             L"\"QuestionCount\" = " + Quoted(DecimalText(*pool)) + L", а вопросов в тесте " +
                 DecimalText(static_cast<std::int64_t>(outline.questions.size())) +
                 L"; каждая попытка задаст все вопросы");
}

}  // namespace

std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const PictureProbe& probe, const QuestionHeightRule& questionHeight,
                                       const QuestionNaming& naming)
{
    std::vector<Finding> findings;
    NoteSkippedElements(findings, outline, naming);
    NotePool(findings, outline);
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        const QuestionOutline& question = outline.questions[q];
        const std::wstring name = naming(q + 1);
        NoteShiftedRightAnswer(findings, question, name);
        // CheckPictures is evaluated before the rule is called, so its findings enter the list
        // ahead of the one about height.
        const int height = questionHeight(question, CheckPictures(question, name, imageFolder, probe, findings));
        // The limit is 768 * 3 / 4 = 576: a question 576 high still fits, one of 577 is noted.
        if (height > kOpenedWindowHeight)
            Note(findings, question.at, name,
                 L"с картинками вопрос занимает по высоте " + CountWithNoun(height, L"точку", L"точки", L"точек") +
                     L", а окно Examdesk на экране ноутбука 1366 × 768 открывается высотой " +
                     CountWithNoun(kOpenedWindowHeight, L"точка", L"точки", L"точек") +
                     L"; нижние ответы и кнопка «Ответить» окажутся ниже края окна, и вопрос придётся прокручивать");
    }
    // Stable, because findings can share a position: a shifted "RightAnswer" and the height are
    // both placed at the question and keep the order they were noted in.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.at < b.at; });
    std::vector<std::wstring> warnings;
    // The reference is not const so that the texts can be moved out; findings is not used
    // afterwards.
    for (Finding& finding : findings)
        warnings.push_back(std::move(finding.text));
    return warnings;
}

std::optional<std::wstring> ProbableElementName(const std::wstring& name)
{
    // The whole list is tried for the same name before any near one, so a near match with an
    // earlier entry cannot hide an exact one further on.
    for (const wchar_t* expected : kExpectedNames) {
        if (IsSameName(name, expected))
            return expected;
    }
    for (const wchar_t* expected : kExpectedNames) {
        // Both sides are folded, so letter case costs nothing. "Anser" is 1 from "Answer" and
        // fits; the limit also takes real words, as "Text" is 1 from "Test".
        if (EditDistance(CaseFolded(name), CaseFolded(expected)) <= 2)
            return expected;
    }
    // Callers take this as no hint: NoteSkipped leaves its suggestion out, and
    // NoteShiftedRightAnswer does not treat the element as an answer.
    return std::nullopt;
}
