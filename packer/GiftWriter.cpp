#include "packer/GiftWriter.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "common/Numbers.h"
#include "model/TestFileRules.h"
#include "packer/CheckMessages.h"
#include "packer/GiftNotes.h"

namespace {

const std::wstring kPlainMark = L"[plain]";

std::wstring QuestionName(const QuestionOutline& question, std::size_t number)
{
    return QuestionPlace(number) + L" " + Quoted(question.text);
}

const std::wstring* FindOf(const ElementAttributes& attributes, const wchar_t* name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

std::wstring ValueOf(const ElementAttributes& attributes, const wchar_t* name)
{
    const std::wstring* value = FindOf(attributes, name);
    return value ? *value : std::wstring();
}

bool IsPicture(const AnswerOutline& answer) { return answer.text.empty() && !answer.image.empty(); }

bool IsMarkedRight(const AnswerOutline& answer) { return ValueOf(answer.attributes, kRightAttribute) == L"1"; }

// GIFT reads the first "->" of a pair as the arrow between its sides.
bool HasArrowOnTheLeft(const AnswerOutline& answer) { return answer.text.find(L"->") != std::wstring::npos; }

std::wstring ReasonNotSingleChoice(const QuestionOutline& question)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    if (right < 1 || static_cast<std::size_t>(right) > question.answers.size())
        return L"ни один из ответов не засчитывается верным";
    if (question.answers.size() == 1)
        return L"у вопроса один ответ, а платформы прочли бы его как вопрос с кратким ответом";
    return std::wstring();
}

// Why the question cannot be written; empty when it can.
std::wstring ReasonNotWritten(const QuestionOutline& question)
{
    const auto& answers = question.answers;
    if (std::any_of(answers.begin(), answers.end(), IsPicture))
        return L"ответы с картинками нельзя записать текстом";
    switch (question.kind) {
    case QuestionKind::Single: return ReasonNotSingleChoice(question);
    case QuestionKind::Multiple:
        if (std::none_of(answers.begin(), answers.end(), IsMarkedRight))
            return L"ни один из ответов не отмечен верным";
        return std::wstring();
    case QuestionKind::Matching:
    case QuestionKind::Order:
        if (std::any_of(answers.begin(), answers.end(), HasArrowOnTheLeft))
            return L"в тексте пункта есть «->», а GIFT читает его как стрелку между частями пары";
        return std::wstring();
    case QuestionKind::Text:
    case QuestionKind::Number: return std::wstring();
    }
    return std::wstring();
}

// The platforms read a text without a mark as one that may hold markup.
bool MayReadAsMarkup(const std::wstring& text) { return text.find_first_of(L"<&") != std::wstring::npos; }

bool NeedsPlainMark(const QuestionOutline& question)
{
    if (MayReadAsMarkup(question.text) || question.text.rfind(L'[', 0) == 0)
        return true;
    return std::any_of(question.answers.begin(), question.answers.end(), [](const AnswerOutline& answer) {
        return MayReadAsMarkup(answer.text) || MayReadAsMarkup(ValueOf(answer.attributes, kMatchAttribute));
    });
}

// An answer beginning with "[" or "%" would have its start read as a format mark or a weight.
std::wstring AnswerText(const std::wstring& text)
{
    const bool guarded = !text.empty() && (text[0] == L'[' || text[0] == L'%');
    return (guarded ? kPlainMark : std::wstring()) + EscapeGiftText(text);
}

std::wstring AnswerLine(const std::wstring& mark, const std::wstring& text)
{
    return L"\t" + mark + text + L"\r\n";
}

// A weight in per cent as GIFT writes it: a whole number or five decimals at most.
std::wstring WeightMark(double percent)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%.5f", percent);
    std::wstring mark = text;
    mark.erase(mark.find_last_not_of(L'0') + 1);
    if (mark.back() == L'.')
        mark.pop_back();
    return L"%" + mark + L"%";
}

std::wstring SingleChoiceAnswers(const QuestionOutline& question)
{
    std::wstring text;
    const auto right = static_cast<std::size_t>(TextToInt(question.rightAnswer));
    for (std::size_t a = 0; a < question.answers.size(); ++a)
        text += AnswerLine(a + 1 == right ? L"=" : L"~", AnswerText(question.answers[a].text));
    return text;
}

// Each right answer earns an equal share and each wrong one takes as much away, as the
// part credit of Examdesk counts them; the platforms never score below nothing.
std::wstring SeveralChoiceAnswers(const QuestionOutline& question)
{
    const auto rights = std::count_if(question.answers.begin(), question.answers.end(), IsMarkedRight);
    const double share = 100.0 / static_cast<double>(rights);
    std::wstring text;
    for (const AnswerOutline& answer : question.answers)
        text += AnswerLine(L"~" + WeightMark(IsMarkedRight(answer) ? share : -share), AnswerText(answer.text));
    return text;
}

std::wstring WrittenWeight(const AnswerOutline& answer)
{
    const std::wstring* weight = FindOf(answer.attributes, kWeightAttribute);
    return weight ? L"%" + *weight + L"%" : std::wstring();
}

std::wstring TypedAnswers(const QuestionOutline& question)
{
    std::wstring text;
    for (const AnswerOutline& answer : question.answers)
        text += AnswerLine(L"=" + WrittenWeight(answer), AnswerText(answer.text));
    return text;
}

// GIFT reads a decimal point; a test file may hold a decimal comma.
std::wstring GiftNumber(std::wstring number)
{
    std::replace(number.begin(), number.end(), L',', L'.');
    return number;
}

std::wstring AcceptedNumber(const AnswerOutline& answer)
{
    const ElementAttributes& attributes = answer.attributes;
    if (const std::wstring* value = FindOf(attributes, kValueAttribute)) {
        const std::wstring* tolerance = FindOf(attributes, kToleranceAttribute);
        return GiftNumber(*value) + (tolerance ? L":" + GiftNumber(*tolerance) : std::wstring());
    }
    return GiftNumber(ValueOf(attributes, kMinAttribute)) + L".." + GiftNumber(ValueOf(attributes, kMaxAttribute));
}

// One number without a weight on the line of its brace; several, or a weighted one,
// each after "=".
std::wstring NumberAnswers(const QuestionOutline& question)
{
    const auto& answers = question.answers;
    if (answers.size() == 1 && !FindOf(answers[0].attributes, kWeightAttribute))
        return L"\t#" + AcceptedNumber(answers[0]) + L"\r\n";
    std::wstring text = L"\t#\r\n";
    for (const AnswerOutline& answer : answers)
        text += AnswerLine(L"=" + WrittenWeight(answer), AcceptedNumber(answer));
    return text;
}

std::wstring PairLine(const std::wstring& left, const std::wstring& right)
{
    return AnswerLine(L"=", AnswerText(left) + L" -> " + AnswerText(right));
}

std::wstring MatchingAnswers(const QuestionOutline& question)
{
    std::wstring text;
    for (const AnswerOutline& answer : question.answers)
        text += PairLine(answer.text, ValueOf(answer.attributes, kMatchAttribute));
    return text;
}

// Each item paired with its place: the platforms score it as the matching it is, and
// the note of its kind brings the order back.
std::wstring OrderAnswers(const QuestionOutline& question)
{
    std::wstring text;
    for (std::size_t a = 0; a < question.answers.size(); ++a)
        text += PairLine(question.answers[a].text, DecimalText(static_cast<std::int64_t>(a + 1)));
    return text;
}

std::wstring Answers(const QuestionOutline& question)
{
    switch (question.kind) {
    case QuestionKind::Single: return SingleChoiceAnswers(question);
    case QuestionKind::Multiple: return SeveralChoiceAnswers(question);
    case QuestionKind::Text: return TypedAnswers(question);
    case QuestionKind::Number: return NumberAnswers(question);
    case QuestionKind::Matching: return MatchingAnswers(question);
    case QuestionKind::Order: return OrderAnswers(question);
    }
    return std::wstring();
}

// The attributes in their document's order, but the one named first.
BankAttributes NoteAttributes(const ElementAttributes& attributes, const wchar_t* first)
{
    BankAttributes noted;
    if (const std::wstring* value = FindOf(attributes, first))
        noted.emplace_back(first, *value);
    for (const auto& [name, value] : attributes) {
        if (name != first)
            noted.emplace_back(name, value);
    }
    return noted;
}

// What GIFT does not say of a question: its kind, points and section.
std::wstring QuestionNote(const QuestionOutline& question)
{
    ElementAttributes noted = question.attributes;
    noted.erase(kTextAttribute);
    noted.erase(kRightAnswerAttribute);
    if (noted.empty())
        return std::wstring();
    return GiftNoteLine(kQuestionElement, NoteAttributes(noted, kKindAttribute)) + L"\r\n";
}

std::wstring QuestionText(const QuestionOutline& question, std::size_t number)
{
    return QuestionNote(question) + L"::" + DecimalText(static_cast<std::int64_t>(number)) + L":: " +
           (NeedsPlainMark(question) ? kPlainMark : std::wstring()) + EscapeGiftText(question.text) + L" {\r\n" +
           Answers(question) + L"}\r\n\r\n";
}

// The test's name and options, and its sections, before the questions.
std::wstring TestNotes(const TestOutline& outline)
{
    std::wstring text = GiftNoteLine(kTestElement, NoteAttributes(outline.attributes, kNameAttribute)) + L"\r\n";
    for (const SectionOutline& section : outline.sections)
        text += GiftNoteLine(kSectionElement, NoteAttributes(section.attributes, kNameAttribute)) + L"\r\n";
    return text + L"\r\n";
}

// The platforms file the questions of a section under a category of the test's own.
std::wstring CategoryLine(const TestOutline& outline, const std::wstring& section)
{
    std::wstring category = outline.name + (section.empty() ? std::wstring() : L"/" + section);
    std::replace_if(category.begin(), category.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    return L"$CATEGORY: " + category + L"\r\n\r\n";
}

}  // namespace

GiftText WriteGift(const TestOutline& outline)
{
    GiftText gift{TestNotes(outline)};
    std::optional<std::wstring> section;
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        const QuestionOutline& question = outline.questions[q];
        if (const std::wstring reason = ReasonNotWritten(question); !reason.empty()) {
            gift.warnings.push_back(QuestionName(question, q + 1) + L" пропущен: " + reason);
            continue;
        }
        const std::wstring questionSection = ValueOf(question.attributes, kSectionAttribute);
        if (!outline.sections.empty() && section != questionSection)
            gift.text += CategoryLine(outline, questionSection);
        section = questionSection;
        gift.text += QuestionText(question, q + 1);
        ++gift.written;
    }
    return gift;
}

std::wstring EscapeGiftText(const std::wstring& text)
{
    std::wstring escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            escaped += L"\\n";
            // CR LF is one break, so its LF is stepped over; LF followed by CR gives two.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            // The backslash is itself in the set. One pass over the source text keeps the added
            // backslashes from being escaped again.
            if (std::wstring(L"\\~=#{}:").find(c) != std::wstring::npos)
                escaped += L'\\';
            escaped += c;
        }
    }
    return escaped;
}
