/*
 * Judges the elements of a test file one by one and, on the way, gathers what each question takes
 * as right. Attribute values are reached through an AttributeFinder, so the same checks serve an
 * XmlElement and a reader with its own lookup. A QuestionReading is driven in a fixed order:
 * ReadQuestion clears it and sets the kind, ReadAnswer takes the answers in file order because
 * their numbers come from its count, and Finish applies the rules that need the total.
 * CheckSections comes after the questions, since it needs the section value of each. The checks
 * return the first broken rule they meet, or none, and RaiseIfBroken turns such a rule into an
 * error.
 */
#include "model/TestFileRules.h"

#include <algorithm>
#include <iterator>

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/PathRules.h"

namespace {

struct KindName {
    const wchar_t* name;
    QuestionKind kind;
};

// Single choice has no entry: a question gets it by leaving "Kind" out, and a "Kind" of "Single"
// is not found here.
const KindName kKindNames[] = {
    {kMultipleKind, QuestionKind::Multiple}, {kTextKind, QuestionKind::Text},   {kNumberKind, QuestionKind::Number},
    {kMatchingKind, QuestionKind::Matching}, {kOrderKind, QuestionKind::Order},
};

// A whole number within [lowest, highest], or `absent` when the attribute is not there;
// none for any other value.
std::optional<std::int32_t> WholeNumberOr(std::optional<std::wstring_view> value, std::int32_t lowest,
                                          std::int32_t highest, std::int32_t absent)
{
    if (!value)
        return absent;
    const std::optional<std::int32_t> number = ParseDigits(*value);
    if (!number || *number < lowest || *number > highest)
        return std::nullopt;
    return number;
}

// A number as the test file writes it, with the decimal comma the learner reads.
std::wstring ShownNumber(std::wstring_view written)
{
    std::wstring text(written);
    // For a value of nothing but spaces no first character is found, and the whole text is erased.
    const std::size_t first = text.find_first_not_of(L' ');
    text.erase(0, first == std::wstring::npos ? text.size() : first);
    // When nothing is left, find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase is
    // still valid. " 2.5 " ends as "2,5".
    text.erase(text.find_last_not_of(L' ') + 1);
    std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// Both ends of an accepted number as the answer gives them, and how it is shown.
std::optional<BrokenRule> ReadNumberRange(const AttributeFinder& answer, AcceptedAnswer& accepted)
{
    const auto value = answer(kValueAttribute);
    const auto tolerance = answer(kToleranceAttribute);
    const auto min = answer(kMinAttribute);
    const auto max = answer(kMaxAttribute);
    // "Value" wins over "Min" and "Max", which are not looked at when it is there.
    if (value) {
        const std::optional<double> number = ParseTypedNumber(*value);
        // An absent tolerance counts as 0, which makes both ends of the range the value itself;
        // one that is there but does not parse leaves slack empty and breaks the rule.
        const std::optional<double> slack = tolerance ? ParseTypedNumber(*tolerance) : 0.0;
        if (!number || !slack || *slack < 0)
            return BrokenRule::NotANumber;
        // A value of 10 with a tolerance of 0.5 gives the range 9.5 to 10.5 and the text "10 ±
        // 0,5"; with a tolerance of 0 the text is "10" alone.
        accepted.number = NumberRange{*number - *slack, *number + *slack};
        accepted.text = ShownNumber(*value) + (*slack > 0 ? L" ± " + ShownNumber(*tolerance) : std::wstring());
        return std::nullopt;
    }
    if (!min || !max)
        return BrokenRule::NumberWithoutValue;
    const std::optional<double> low = ParseTypedNumber(*min);
    const std::optional<double> high = ParseTypedNumber(*max);
    if (!low || !high)
        return BrokenRule::NotANumber;
    // Equal ends pass, and the range is then a single number.
    if (*low > *high)
        return BrokenRule::MinAboveMax;
    accepted.number = NumberRange{*low, *high};
    accepted.text = L"от " + ShownNumber(*min) + L" до " + ShownNumber(*max);
    return std::nullopt;
}

// An absent weight stands for the whole 100. On a broken rule the weight in accepted stays as it
// was.
std::optional<BrokenRule> ReadWeight(const AttributeFinder& answer, AcceptedAnswer& accepted)
{
    const std::optional<std::int32_t> weight = WholeNumberOr(answer(kWeightAttribute), 1, kWholeWeight, kWholeWeight);
    if (!weight)
        return BrokenRule::WeightOutOfRange;
    accepted.weight = *weight;
    return std::nullopt;
}

// An answer shown beside a button, with its text, its picture or both.
std::optional<BrokenRule> ButtonAnswerRule(const AttributeFinder& answer)
{
    return CheckAnswerValues(answer(kTextAttribute), answer(kImageAttribute));
}

}  // namespace

std::optional<BrokenRule> CheckTestElement(const XmlElement* root)
{
    if (root == nullptr)
        return BrokenRule::NoRootElement;
    if (root->name != kTestElement)
        return BrokenRule::RootIsNotTest;
    // Only the presence of the attribute counts here, so an empty "Name" passes.
    if (root->FindAttribute(kNameAttribute) == nullptr)
        return BrokenRule::TestWithoutName;
    return std::nullopt;
}

// The reading is a temporary and its values are dropped. The answers are not looked at, so the
// rules of ReadAnswer and Finish are not covered by this call.
std::optional<BrokenRule> CheckQuestionElement(const XmlElement& question)
{
    return QuestionReading().ReadQuestion(AttributesOf(question));
}

std::optional<BrokenRule> CheckAnswerElement(const XmlElement& answer)
{
    return ButtonAnswerRule(AttributesOf(answer));
}

std::optional<BrokenRule> CheckAnswerValues(std::optional<std::wstring_view> text,
                                            std::optional<std::wstring_view> image)
{
    if (!text && !image)
        return BrokenRule::AnswerWithoutTextOrImage;
    // Text alone is enough. A picture name is checked even when there is text beside it.
    if (!image)
        return std::nullopt;
    const std::wstring path(*image);
    if (!IsPathInsideTestsFolder(path))
        return BrokenRule::PictureOutsideTestsFolder;
    if (NamesDevice(path))
        return BrokenRule::PictureNamesDevice;
    return std::nullopt;
}

// The finder holds a reference to the element and hands out views into its attribute strings: the
// element must outlive the finder and the views taken from it.
AttributeFinder AttributesOf(const XmlElement& element)
{
    return [&element](std::wstring_view name) -> std::optional<std::wstring_view> {
        const std::wstring* value = element.FindAttribute(name);
        if (value == nullptr)
            return std::nullopt;
        return std::wstring_view(*value);
    };
}

std::optional<QuestionKind> KindNamed(std::wstring_view value)
{
    // The comparison is of the whole value and minds the case: "text" does not name the kind
    // "Text".
    const auto found = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                    [value](const KindName& kind) { return value == kind.name; });
    if (found == std::end(kKindNames))
        return std::nullopt;
    return found->kind;
}

std::optional<BrokenRule> QuestionReading::ReadQuestion(const AttributeFinder& question)
{
    *this = QuestionReading();
    if (!question(kTextAttribute))
        return BrokenRule::QuestionWithoutText;
    const auto kindValue = question(kKindAttribute);
    const std::optional<QuestionKind> named = kindValue ? KindNamed(*kindValue) : QuestionKind::Single;
    if (!named)
        return BrokenRule::UnknownKind;
    const auto rightAnswer = question(kRightAnswerAttribute);
    // Only single choice needs "RightAnswer"; for the other kinds it is neither required nor read.
    if (*named == QuestionKind::Single && !rightAnswer)
        return BrokenRule::QuestionWithoutRightAnswer;
    const auto pointsValue = question(kPointsAttribute);
    const std::optional<std::int32_t> worth = WholeNumberOr(pointsValue, 1, kMostPoints, 1);
    if (!worth)
        return BrokenRule::PointsOutOfRange;
    // The fields are set once the checks above have passed, so a broken question leaves the
    // reading at its defaults.
    kind = *named;
    points = *worth;
    pointsGiven = pointsValue.has_value();
    section = question(kSectionAttribute).value_or(std::wstring_view());
    right = RightResponse{kind};
    if (kind == QuestionKind::Single)
        right.answers.push_back(TextToInt(std::wstring(*rightAnswer)));
    return std::nullopt;
}

std::optional<BrokenRule> QuestionReading::ReadAnswer(const AttributeFinder& answer)
{
    // Counted before the answer is judged, so m_answers is the number of the answer being read,
    // from 1; the marks and left items below are stored by it.
    ++m_answers;
    switch (kind) {
    case QuestionKind::Single: return ButtonAnswerRule(answer);
    case QuestionKind::Order:
        // Rises with each answer, so after the last one it holds the number of items to put in
        // order.
        right.items = m_answers;
        return ButtonAnswerRule(answer);
    case QuestionKind::Multiple: return ReadRightMark(answer);
    case QuestionKind::Text: return ReadAcceptedWord(answer);
    case QuestionKind::Number: return ReadAcceptedNumber(answer);
    case QuestionKind::Matching: return ReadPair(answer);
    }
    return std::nullopt;
}

std::optional<BrokenRule> QuestionReading::ReadRightMark(const AttributeFinder& answer)
{
    if (const auto rule = ButtonAnswerRule(answer))
        return rule;
    // An answer without the mark counts as not right, the same as "0".
    const std::wstring_view mark = answer(kRightAttribute).value_or(L"0");
    if (mark != L"0" && mark != L"1")
        return BrokenRule::RightMarkNotSwitch;
    if (mark == L"1")
        right.answers.push_back(m_answers);
    return std::nullopt;
}

std::optional<BrokenRule> QuestionReading::ReadAcceptedWord(const AttributeFinder& answer)
{
    const auto text = answer(kTextAttribute);
    if (!text || ComparableTypedText(*text).empty())
        return BrokenRule::AcceptedAnswerWithoutText;
    // The text is kept as the file writes it; its comparable form serves only to refuse one with
    // nothing to compare.
    AcceptedAnswer accepted{std::wstring(*text)};
    if (const auto rule = ReadWeight(answer, accepted))
        return rule;
    right.accepted.push_back(std::move(accepted));
    return std::nullopt;
}

std::optional<BrokenRule> QuestionReading::ReadAcceptedNumber(const AttributeFinder& answer)
{
    AcceptedAnswer accepted;
    if (const auto rule = ReadNumberRange(answer, accepted))
        return rule;
    if (const auto rule = ReadWeight(answer, accepted))
        return rule;
    right.accepted.push_back(std::move(accepted));
    return std::nullopt;
}

// A right item is numbered where its text first appears, whether a left item takes it or
// it stands alone as a distractor.
std::optional<BrokenRule> QuestionReading::ReadPair(const AttributeFinder& answer)
{
    const auto match = answer(kMatchAttribute);
    if (!match)
        return BrokenRule::PairWithoutMatch;
    // Answers A-x, B-y, C-x and a lone z give matchItems x, y, z, matches 1, 2, 1 and leftItems 1,
    // 2, 3.
    auto item = std::find(right.matchItems.begin(), right.matchItems.end(), *match);
    // The insert may move the list's storage, so the iterator it returns replaces the old one.
    if (item == right.matchItems.end())
        item = right.matchItems.insert(item, std::wstring(*match));
    // matches and leftItems grow together: the same position in both belongs to one left item.
    if (answer(kTextAttribute)) {
        right.matches.push_back(static_cast<std::int32_t>(item - right.matchItems.begin() + 1));
        right.leftItems.push_back(m_answers);
    }
    return std::nullopt;
}

// Single choice has nothing left to check, as ReadQuestion already asked for its right answer. A
// matching counts its left items, so distractors do not help it reach two.
std::optional<BrokenRule> QuestionReading::Finish() const
{
    switch (kind) {
    case QuestionKind::Single: return std::nullopt;
    case QuestionKind::Multiple: return right.answers.empty() ? std::optional(BrokenRule::NoRightMark) : std::nullopt;
    case QuestionKind::Text:
    case QuestionKind::Number:
        return right.accepted.empty() ? std::optional(BrokenRule::NoAcceptedAnswer) : std::nullopt;
    case QuestionKind::Matching: return right.leftItems.size() < 2 ? std::optional(BrokenRule::TooFewPairs) : std::nullopt;
    case QuestionKind::Order: return m_answers < 2 ? std::optional(BrokenRule::TooFewItems) : std::nullopt;
    }
    return std::nullopt;
}

// Stops at the first broken rule. The index in the finding runs from 0, while the reading numbers
// the same answer from 1. The reading is the caller's and keeps the values for use when none is
// broken.
std::optional<QuestionFinding> ReadQuestionElements(const XmlElement& question,
                                                    const std::vector<const XmlElement*>& answers,
                                                    QuestionReading& reading)
{
    if (const auto rule = reading.ReadQuestion(AttributesOf(question)))
        return QuestionFinding{*rule, std::nullopt};
    for (std::size_t index = 0; index < answers.size(); ++index) {
        if (const auto rule = reading.ReadAnswer(AttributesOf(*answers[index])))
            return QuestionFinding{*rule, index};
    }
    if (const auto rule = reading.Finish())
        return QuestionFinding{*rule, std::nullopt};
    return std::nullopt;
}

std::optional<BrokenRule> ReadSection(const AttributeFinder& section, TestSection& into)
{
    const auto name = section(kNameAttribute);
    if (!name || name->empty())
        return BrokenRule::SectionWithoutName;
    const auto count = section(kCountAttribute);
    const std::optional<std::int32_t> number = count ? ParseDigits(*count) : std::nullopt;
    if (!number || *number < 1)
        return BrokenRule::SectionCountOutOfRange;
    // Reached only when both values pass, so a broken section leaves into untouched.
    into = TestSection{std::wstring(*name), *number};
    return std::nullopt;
}

std::optional<SectionFinding> CheckSections(const std::vector<TestSection>& sections,
                                            const std::vector<std::wstring>& questionSections,
                                            const TestOptions& options)
{
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const auto current = sections.begin() + static_cast<std::ptrdiff_t>(index);
        // Each section is compared with the earlier ones alone, so the finding points at the
        // repeat and not at the first of that name.
        if (std::any_of(sections.begin(), current, [&](const TestSection& each) { return each.name == current->name; }))
            return SectionFinding{BrokenRule::DuplicateSection, index, std::nullopt};
    }
    const std::vector<std::optional<std::size_t>> indices = SectionIndices(questionSections, sections);
    std::vector<std::int32_t> members(sections.size());
    // The questions a run asks: those without a section, plus the count of each section. With one
    // question outside, and sections that draw 2 and 1, it is 4, so a "QuestionCount" of 4 passes
    // and 5 breaks the rule.
    std::int32_t asked = 0;
    for (std::size_t question = 0; question < indices.size(); ++question) {
        if (indices[question])
            ++members[*indices[question]];
        else if (questionSections[question].empty())
            ++asked;
        else
            return SectionFinding{BrokenRule::UnknownSection, std::nullopt, question};
    }
    for (std::size_t index = 0; index < sections.size(); ++index) {
        if (sections[index].count > members[index])
            return SectionFinding{BrokenRule::SectionCountAboveQuestions, index, std::nullopt};
        asked += sections[index].count;
    }
    // Without sections the question count is not compared here.
    if (!sections.empty() && options.questionCount && *options.questionCount > asked)
        return SectionFinding{BrokenRule::QuestionCountAboveSections, std::nullopt, std::nullopt};
    return std::nullopt;
}

bool QuestionCountsPoints(bool pointsGiven, const RightResponse& right)
{
    // Kinds that keep no accepted answers have an empty list, for which any_of is false, so they
    // count points only when "Points" is given.
    return pointsGiven || std::any_of(right.accepted.begin(), right.accepted.end(),
                                      [](const AcceptedAnswer& answer) { return answer.weight < kWholeWeight; });
}

void RaiseIfBroken(std::optional<BrokenRule> rule)
{
    if (!rule)
        return;
    // The order of the two checks picks the error: a picture rule fails the first one, and any
    // other rule passes it and meets the second, whose condition is false.
    const bool pictureName = *rule == BrokenRule::PictureOutsideTestsFolder || *rule == BrokenRule::PictureNamesDevice;
    CheckArg{!pictureName};
    CheckState{false};
}
