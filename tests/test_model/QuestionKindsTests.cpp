// What each kind of question takes as right, read from its attributes, and the scoring
// of a learner's response against it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/QuestionKinds.h"
#include "model/TestFileRules.h"

namespace {

using Attributes = std::map<std::wstring, std::wstring>;

// One row of the scoring table. The title is also the last part of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores.
struct ScoreCase {
    const char* title;
    RightResponse right;
    GivenResponse given;
    // Lets a response of several parts earn for the parts that are right. The weight of an
    // accepted answer earns without it: the row with weight 50 has false here and still expects
    // 0.5.
    bool partCredit;
    ResponseScore expected;
};

void PrintTo(const ScoreCase& row, std::ostream* out) { *out << row.title; }

RightResponse Single(std::int32_t number) { return {QuestionKind::Single, {number}}; }
RightResponse Multiple(std::vector<std::int32_t> numbers) { return {QuestionKind::Multiple, std::move(numbers)}; }
RightResponse Typed(std::vector<AcceptedAnswer> accepted) { return {QuestionKind::Text, {}, std::move(accepted)}; }
RightResponse Numbers(std::vector<AcceptedAnswer> accepted)
{
    return {QuestionKind::Number, {}, std::move(accepted)};
}
// Element i of the matches is the number, from 1, of the match that belongs to item i: {2, 1, 3}
// ties the first item to "b", the second to "a" and the third to "c". With two pairs "c" is left
// without an item.
RightResponse Pairs(std::vector<std::int32_t> matches)
{
    return {QuestionKind::Matching, {}, {}, {L"a", L"b", L"c"}, std::move(matches)};
}
// Only the count is kept, as the right order is the one the items are written in: item 1 at place
// 1, item 2 at place 2.
RightResponse Items(std::int32_t count) { return {QuestionKind::Order, {}, {}, {}, {}, count}; }
// What the numbers mean depends on the kind: the checked answers of a choice, the match given to
// each item, or the place given to each item. In the last two 0 stands for an item left open.
GivenResponse Chosen(std::vector<std::int32_t> numbers) { return {std::move(numbers), L""}; }
GivenResponse TypedIn(std::wstring text) { return {{}, std::move(text)}; }
// Both ends belong to the range, so a single number is a range with equal ends.
AcceptedAnswer Between(double low, double high, std::int32_t weight = 100) { return {L"", NumberRange{low, high}, weight}; }

const ResponseScore kRight{true, 1.0};
const ResponseScore kWrong{false, 0.0};

// A multiple choice with part credit earns its right boxes less its wrong ones, over the count of
// right answers and not below 0: {1, 2, 4} against {1, 2, 3} gives (2 - 1) / 3, while {1, 2, 3}
// against {1} gives -1 and so 0. Matching and order earn for the items in place, 2 of 3 and 2 of 4
// in their rows. Of the accepted answers that fit, the highest weight counts. As a double 0.1 +
// 0.2 is slightly above 0.3, so the end of a range needs a little leeway, but 5,001 must stay
// outside 1 to 5.
const std::vector<ScoreCase> kScoreCases = {
    {"SingleChosenRight", Single(2), Chosen({2}), false, kRight},
    {"SingleChosenWrong", Single(2), Chosen({1}), true, kWrong},
    {"SingleNoneChosen", Single(2), Chosen({}), false, kWrong},
    // As the program always scored: a "RightAnswer" of 0 is met by no answer chosen.
    {"SingleRightAnswerNoneAndNoneChosen", Single(0), Chosen({}), false, kRight},
    {"MultipleExactlyTheRightOnes", Multiple({1, 3}), Chosen({1, 3}), false, kRight},
    {"MultipleOneMissingWithoutPartCredit", Multiple({1, 3}), Chosen({1}), false, kWrong},
    {"MultipleOneMissingWithPartCredit", Multiple({1, 3}), Chosen({1}), true, {false, 0.5}},
    {"MultipleOneWrongAmongRight", Multiple({1, 2, 3}), Chosen({1, 2, 4}), true, {false, 1.0 / 3}},
    {"MultipleMoreWrongThanRightNeverBelowNothing", Multiple({1}), Chosen({1, 2, 3}), true, kWrong},
    {"MultipleEveryBoxChecked", Multiple({1, 2}), Chosen({1, 2, 3, 4}), true, kWrong},
    {"MultipleWholeWithPartCredit", Multiple({2, 4}), Chosen({2, 4}), true, kRight},
    {"MultipleNothingChecked", Multiple({2}), Chosen({}), true, kWrong},
    {"TextIgnoringCaseYoAndSpaces", Typed({{L"Ёлка зелёная"}}), TypedIn(L"  ЕЛКА   зеленая "), false, kRight},
    {"TextOtherWord", Typed({{L"ёлка"}}), TypedIn(L"ель"), false, kWrong},
    {"TextNothingTypedMatchesNothing", Typed({{L"ёлка"}}), TypedIn(L"   "), false, kWrong},
    {"TextSecondAcceptedAnswer", Typed({{L"Москва"}, {L"г. Москва"}}), TypedIn(L"Г. москва"), false, kRight},
    {"TextBestWeightOfTheMatches", Typed({{L"кит", {}, 50}, {L"Кит", {}, 80}}), TypedIn(L"кит"), false,
     {false, 0.8}},
    {"TextWeightEarnsWithoutPartCredit", Typed({{L"Пётр", {}, 50}, {L"Пётр I"}}), TypedIn(L"петр"), false,
     {false, 0.5}},
    {"NumberWithinTolerance", Numbers({Between(2.5, 3.5)}), TypedIn(L"3,4"), false, kRight},
    {"NumberAtTheEndOfTheRangeFromDecimals", Numbers({Between(0.1 + 0.2, 0.7)}), TypedIn(L"0.3"), false, kRight},
    {"NumberJustOutside", Numbers({Between(1, 5)}), TypedIn(L"5,001"), false, kWrong},
    {"NumberNotANumber", Numbers({Between(1, 5)}), TypedIn(L"три"), false, kWrong},
    {"NumberNegative", Numbers({Between(-3, -3)}), TypedIn(L" -3 "), false, kRight},
    {"NumberSecondRangeWithWeight", Numbers({Between(10, 10), Between(9, 11, 50)}), TypedIn(L"9"), false,
     {false, 0.5}},
    {"MatchingAllPaired", Pairs({2, 1, 3}), Chosen({2, 1, 3}), false, kRight},
    {"MatchingOneWrongWithoutPartCredit", Pairs({2, 1, 3}), Chosen({2, 3, 3}), false, kWrong},
    {"MatchingOneWrongWithPartCredit", Pairs({2, 1, 3}), Chosen({2, 3, 3}), true, {false, 2.0 / 3}},
    {"MatchingNothingChosen", Pairs({1, 2}), Chosen({0, 0}), true, kWrong},
    {"MatchingShorterResponse", Pairs({1, 2}), Chosen({1}), true, {false, 0.5}},
    {"OrderRight", Items(3), Chosen({1, 2, 3}), false, kRight},
    {"OrderTwoSwapped", Items(3), Chosen({2, 1, 3}), false, kWrong},
    {"OrderTwoSwappedWithPartCredit", Items(4), Chosen({2, 1, 3, 4}), true, {false, 0.5}},
    {"OrderNoPlacesGiven", Items(3), Chosen({0, 0, 0}), true, kWrong},
};

class ScoreResponses : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreResponses, EarnTheShareOfTheKind)
{
    const ScoreCase& row = GetParam();
    const ResponseScore score = ScoreResponse(row.right, row.given, row.partCredit);
    EXPECT_EQ(score.right, row.expected.right);
    // Shares such as 1/3 may differ in their last bits by the way they are computed, so they are
    // compared with a tolerance far below the gaps between the table's shares.
    EXPECT_NEAR(score.share, row.expected.share, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScoreResponses, testing::ValuesIn(kScoreCases),
                         [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.title); });

TEST(TypedAnswers, AreComparedWithoutCaseYoAndSpaces)
{
    // The second string is the exact comparable form: small letters, "е" for "ё", each run of
    // blanks cut to one space and none at the ends. Tabs, line breaks and the no-break space
    // U+00A0 count as blanks too, so a no-break space followed by a plain one leaves a single
    // space.
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"Ёж", L"еж"},
        {L"  Белый\t  МЕДВЕДЬ \r\n", L"белый медведь"},
        {L"\u00A0Tom\u00A0 Sawyer", L"tom sawyer"},
        {L"", L""},
        {L" \t ", L""},
    };
    for (const auto& [typed, comparable] : cases)
        EXPECT_EQ(ComparableTypedText(typed), comparable) << testing::PrintToString(typed);
}

TEST(TypedNumbers, TakeAPointOrACommaAndASign)
{
    // A number needs a digit and may have one sign in front and one separator, even at an end of
    // the digits: ",5" is 0.5 and "5." is 5. A second separator, a space between digits, an
    // exponent or a full-width digit makes the whole text no number. So do 400 nines, as a double
    // ends near 1.8e308.
    const std::vector<std::pair<std::wstring, std::optional<double>>> cases = {
        {L"3", 3.0},          {L" 3,5 ", 3.5},        {L"-0.25", -0.25},      {L"+7", 7.0},
        {L",5", 0.5},         {L"5.", 5.0},           {L"007", 7.0},          {L"", std::nullopt},
        {L"-", std::nullopt}, {L",", std::nullopt},   {L"1,5,0", std::nullopt}, {L"1.5,0", std::nullopt},
        {L"1 000", std::nullopt}, {L"1e3", std::nullopt}, {L"--1", std::nullopt}, {L"3-", std::nullopt},
        {L"три", std::nullopt}, {L"０", std::nullopt}, {std::wstring(400, L'9'), std::nullopt},
    };
    for (const auto& [typed, number] : cases)
        EXPECT_EQ(ParseTypedNumber(typed), number) << testing::PrintToString(typed);
}

struct ReadingCase {
    const char* title;
    Attributes question;
    std::vector<Attributes> answers;
    // When set, only this is compared: the members below keep their defaults and are not looked
    // at.
    std::optional<QuestionFinding> finding;
    // What the question takes as right, when it breaks no rule.
    RightResponse right = {};
    std::int32_t points = 1;
    // True once the question has a "Points" attribute, even one that writes the default 1, or
    // accepts an answer with a weight below 100. A written weight of 100 changes nothing.
    bool countsPoints = false;
};

void PrintTo(const ReadingCase& row, std::ostream* out) { *out << row.title; }

// Copied into the table below while the program starts, so it has to stay above it: such objects
// of one source file are built in the order they are written.
const Attributes kSingle = {{L"Text", L"q"}, {L"RightAnswer", L"2"}};

// Adds the two attributes the rows share. emplace leaves a key that is already there, so a "Text"
// or "Kind" passed in the second argument would win.
Attributes Kind(const wchar_t* kind, Attributes more = {})
{
    more.emplace(L"Text", L"q");
    more.emplace(L"Kind", kind);
    return more;
}

QuestionFinding OfQuestion(BrokenRule rule) { return {rule, std::nullopt}; }
// The index counts from 0, unlike the answer numbers of a response: the second answer is 1 here
// and 2 there.
QuestionFinding OfAnswer(BrokenRule rule, std::size_t answer) { return {rule, answer}; }

// A value of 3 with a tolerance of 0.5 becomes the range 2.5 to 3.5 and the text "3 ± 0,5", with a
// comma although a point was written. In the full matching row equal matches are merged in order
// of first use, so four answers give three texts, and the first and last items both take match 1.
// Its last list, {1, 3, 4}, holds the numbers of the answers that have an item; answer 2 has only
// a match. Kinds are compared with case, so "multiple" is unknown.
const std::vector<ReadingCase> kReadingCases = {
    {"SingleChoiceAsAlways", kSingle, {{{L"Text", L"a"}}, {{L"Image", L"b.bmp"}}}, std::nullopt, Single(2)},
    {"SingleWithPoints", {{L"Text", L"q"}, {L"RightAnswer", L"1"}, {L"Points", L"5"}}, {{{L"Text", L"a"}}},
     std::nullopt, Single(1), 5, true},
    {"SingleWithTheDefaultPointsWritten", {{L"Text", L"q"}, {L"RightAnswer", L"1"}, {L"Points", L"1"}}, {},
     std::nullopt, Single(1), 1, true},
    {"SingleWithoutRightAnswer", {{L"Text", L"q"}}, {}, OfQuestion(BrokenRule::QuestionWithoutRightAnswer)},
    {"QuestionWithoutText", {{L"Kind", L"Order"}}, {}, OfQuestion(BrokenRule::QuestionWithoutText)},
    {"UnknownKind", Kind(L"multiple"), {}, OfQuestion(BrokenRule::UnknownKind)},
    {"EmptyKind", Kind(L""), {}, OfQuestion(BrokenRule::UnknownKind)},
    {"PointsZero", Kind(L"Order", {{L"Points", L"0"}}), {}, OfQuestion(BrokenRule::PointsOutOfRange)},
    {"PointsAboveTheMost", Kind(L"Order", {{L"Points", L"1001"}}), {}, OfQuestion(BrokenRule::PointsOutOfRange)},
    {"PointsNotDigits", Kind(L"Order", {{L"Points", L"2.5"}}), {}, OfQuestion(BrokenRule::PointsOutOfRange)},
    {"MultipleMarksRightOnes",
     Kind(L"Multiple", {{L"Points", L"1000"}}),
     {{{L"Text", L"a"}, {L"Right", L"1"}}, {{L"Text", L"b"}, {L"Right", L"0"}}, {{L"Image", L"c.bmp"}, {L"Right", L"1"}},
      {{L"Text", L"d"}}},
     std::nullopt, Multiple({1, 3}), 1000, true},
    {"MultipleWithoutAnyRightMark", Kind(L"Multiple"), {{{L"Text", L"a"}, {L"Right", L"0"}}, {{L"Text", L"b"}}},
     OfQuestion(BrokenRule::NoRightMark)},
    {"MultipleRightMarkNotASwitch", Kind(L"Multiple"), {{{L"Text", L"a"}, {L"Right", L"1"}}, {{L"Text", L"b"}, {L"Right", L"да"}}},
     OfAnswer(BrokenRule::RightMarkNotSwitch, 1)},
    {"MultipleAnswerWithoutTextOrImage", Kind(L"Multiple"), {{{L"Right", L"1"}}},
     OfAnswer(BrokenRule::AnswerWithoutTextOrImage, 0)},
    {"MultiplePictureOutside", Kind(L"Multiple"), {{{L"Image", L"..\\x.bmp"}, {L"Right", L"1"}}},
     OfAnswer(BrokenRule::PictureOutsideTestsFolder, 0)},
    {"TextAcceptedAnswersWithWeights", Kind(L"Text"),
     {{{L"Text", L"Пётр I"}}, {{L"Text", L"Пётр"}, {L"Weight", L"50"}}}, std::nullopt,
     Typed({{L"Пётр I"}, {L"Пётр", {}, 50}}), 1, true},
    {"TextWholeWeightsDoNotCountPoints", Kind(L"Text"), {{{L"Text", L"a"}, {L"Weight", L"100"}}}, std::nullopt,
     Typed({{L"a"}})},
    {"TextWithoutAcceptedAnswer", Kind(L"Text"), {}, OfQuestion(BrokenRule::NoAcceptedAnswer)},
    {"TextAnswerWithoutText", Kind(L"Text"), {{{L"Text", L"a"}}, {{L"Image", L"a.bmp"}}},
     OfAnswer(BrokenRule::AcceptedAnswerWithoutText, 1)},
    {"TextAnswerOfSpaces", Kind(L"Text"), {{{L"Text", L"  "}}}, OfAnswer(BrokenRule::AcceptedAnswerWithoutText, 0)},
    {"WeightZero", Kind(L"Text"), {{{L"Text", L"a"}, {L"Weight", L"0"}}}, OfAnswer(BrokenRule::WeightOutOfRange, 0)},
    {"WeightAboveWhole", Kind(L"Text"), {{{L"Text", L"a"}, {L"Weight", L"101"}}},
     OfAnswer(BrokenRule::WeightOutOfRange, 0)},
    {"NumberValueToleranceAndRange", Kind(L"Number"),
     {{{L"Value", L"3"}, {L"Tolerance", L"0.5"}}, {{L"Min", L"-1"}, {L"Max", L"5,5"}, {L"Weight", L"30"}},
      {{L"Value", L" 2,25 "}}},
     std::nullopt,
     Numbers({{L"3 ± 0,5", NumberRange{2.5, 3.5}}, {L"от -1 до 5,5", NumberRange{-1, 5.5}, 30},
              {L"2,25", NumberRange{2.25, 2.25}}}),
     1, true},
    {"NumberValueNotANumber", Kind(L"Number"), {{{L"Value", L"3"}}, {{L"Value", L"три"}}},
     OfAnswer(BrokenRule::NotANumber, 1)},
    {"NumberToleranceNotANumber", Kind(L"Number"), {{{L"Value", L"3"}, {L"Tolerance", L"x"}}},
     OfAnswer(BrokenRule::NotANumber, 0)},
    {"NumberToleranceBelowZero", Kind(L"Number"), {{{L"Value", L"3"}, {L"Tolerance", L"-1"}}},
     OfAnswer(BrokenRule::NotANumber, 0)},
    {"NumberMinNotANumber", Kind(L"Number"), {{{L"Min", L""}, {L"Max", L"3"}}}, OfAnswer(BrokenRule::NotANumber, 0)},
    {"NumberMinAboveMax", Kind(L"Number"), {{{L"Min", L"5"}, {L"Max", L"1"}}}, OfAnswer(BrokenRule::MinAboveMax, 0)},
    {"NumberMinWithoutMax", Kind(L"Number"), {{{L"Min", L"5"}}}, OfAnswer(BrokenRule::NumberWithoutValue, 0)},
    {"NumberTextOnly", Kind(L"Number"), {{{L"Text", L"5"}}}, OfAnswer(BrokenRule::NumberWithoutValue, 0)},
    {"NumberWithoutAcceptedNumber", Kind(L"Number"), {}, OfQuestion(BrokenRule::NoAcceptedAnswer)},
    {"MatchingPairsAndADistractor", Kind(L"Matching"),
     {{{L"Text", L"Кит"}, {L"Match", L"млекопитающее"}},
      {{L"Match", L"насекомое"}},
      {{L"Text", L"Окунь"}, {L"Match", L"рыба"}},
      {{L"Text", L"Дельфин"}, {L"Match", L"млекопитающее"}}},
     std::nullopt,
     {QuestionKind::Matching, {}, {}, {L"млекопитающее", L"насекомое", L"рыба"}, {1, 3, 1}, 0, {1, 3, 4}}},
    {"MatchingOnePair", Kind(L"Matching"), {{{L"Text", L"a"}, {L"Match", L"b"}}, {{L"Match", L"c"}}},
     OfQuestion(BrokenRule::TooFewPairs)},
    {"MatchingWithoutMatch", Kind(L"Matching"), {{{L"Text", L"a"}, {L"Match", L"b"}}, {{L"Text", L"c"}}},
     OfAnswer(BrokenRule::PairWithoutMatch, 1)},
    {"OrderOfItems", Kind(L"Order"), {{{L"Text", L"a"}}, {{L"Image", L"b.bmp"}}, {{L"Text", L"c"}}}, std::nullopt,
     Items(3)},
    {"OrderOfOneItem", Kind(L"Order"), {{{L"Text", L"a"}}}, OfQuestion(BrokenRule::TooFewItems)},
    {"OrderItemWithoutTextOrImage", Kind(L"Order"), {{{L"Text", L"a"}}, {{L"Match", L"b"}}},
     OfAnswer(BrokenRule::AnswerWithoutTextOrImage, 1)},
};

class ReadQuestions : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadQuestions, TakeWhatTheirKindTakesAsRightOrBreakARule)
{
    const ReadingCase& row = GetParam();
    const XmlElement question{L"Question", row.question, {}};
    std::vector<XmlElement> answers;
    for (const Attributes& attributes : row.answers)
        answers.push_back({L"Answer", attributes, {}});
    // Filled in a second loop, once the answers are complete: adding to that vector can move its
    // elements, which would leave pointers taken earlier dangling.
    std::vector<const XmlElement*> elements;
    for (const XmlElement& answer : answers)
        elements.push_back(&answer);
    QuestionReading reading;
    const std::optional<QuestionFinding> finding = ReadQuestionElements(question, elements, reading);
    // Has to end the test on a mismatch: the branch below reads the row's finding, which is empty
    // when a rule was broken unexpectedly.
    ASSERT_EQ(finding.has_value(), row.finding.has_value());
    if (finding) {
        EXPECT_EQ(finding->rule, row.finding->rule);
        EXPECT_EQ(finding->answer, row.finding->answer);
        return;
    }
    EXPECT_EQ(reading.right, row.right);
    EXPECT_EQ(reading.kind, row.right.kind);
    EXPECT_EQ(reading.points, row.points);
    EXPECT_EQ(QuestionCountsPoints(reading.pointsGiven, reading.right), row.countsPoints);
}

// The prefix makes this suite Kinds/ReadQuestions, apart from the plain ReadQuestions suite of the
// next test; one suite cannot mix two fixture classes.
INSTANTIATE_TEST_SUITE_P(Kinds, ReadQuestions, testing::ValuesIn(kReadingCases),
                         [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.title); });

// A reading used for a second question starts again: nothing of the first stays.
TEST(ReadQuestions, StartAgainForEachQuestion)
{
    // Shared by the three readings below, so that anything kept from an earlier one shows.
    QuestionReading reading;
    const XmlElement first{L"Question", Kind(L"Order", {{L"Points", L"3"}, {L"Section", L"Алгебра"}}), {}};
    const XmlElement item{L"Answer", {{L"Text", L"a"}}, {}};
    ASSERT_EQ(ReadQuestionElements(first, {&item, &item}, reading), std::nullopt);
    EXPECT_EQ(reading.section, L"Алгебра");
    const XmlElement second{L"Question", Kind(L"Order"), {}};
    // Items kept from the first question would show here: its two and this one would make three,
    // and no rule would be broken.
    EXPECT_EQ(ReadQuestionElements(second, {&item}, reading), OfQuestion(BrokenRule::TooFewItems));
    // Takes the question's own attributes without its answers, so the lack of a second item breaks
    // no rule here and the defaults can be checked.
    ASSERT_EQ(reading.ReadQuestion(AttributesOf(second)), std::nullopt);
    EXPECT_EQ(reading.points, 1);
    EXPECT_FALSE(reading.pointsGiven);
    EXPECT_EQ(reading.section, L"");
}

}  // namespace

namespace {

struct EntryCase {
    QuestionKind kind;
    GivenResponse given;
    std::wstring entry;
};

}  // namespace

TEST(ResponseEntries, AreWrittenInTheFormOfTheKindAndReadBack)
{
    // Numbers are joined by commas, and the 0 of an open item is written too, so that each number
    // stays at its item. Typed text is written as it is, with its outer spaces, bars and
    // backslashes.
    const EntryCase cases[] = {
        {QuestionKind::Single, Chosen({2}), L""},
        {QuestionKind::Multiple, Chosen({1, 3}), L"1,3"},
        {QuestionKind::Multiple, Chosen({}), L""},
        {QuestionKind::Matching, Chosen({2, 1, 0}), L"2,1,0"},
        {QuestionKind::Order, Chosen({3, 1, 2}), L"3,1,2"},
        {QuestionKind::Text, TypedIn(L"  Пётр | I \\ "), L"  Пётр | I \\ "},
        {QuestionKind::Number, TypedIn(L"3,5"), L"3,5"},
        {QuestionKind::Text, TypedIn(L""), L""},
    };
    for (const EntryCase& row : cases) {
        EXPECT_EQ(ComposeResponseEntry(row.kind, row.given), row.entry) << testing::PrintToString(row.entry);
        // The entry of a single choice is empty and holds no answer to read back; the parser
        // refuses that kind, as the last check shows.
        if (row.kind != QuestionKind::Single)
            EXPECT_EQ(ParseResponseEntry(row.kind, row.entry), row.given) << testing::PrintToString(row.entry);
    }
    // The tab and the control character each become a space, so this text would not come back as
    // typed and cannot stand in the table above.
    EXPECT_EQ(ComposeResponseEntry(QuestionKind::Text, TypedIn(L"a\tb\x01")), L"a b ");
    for (const wchar_t* damaged : {L"1,", L",1", L"1,,2", L"a", L"-1", L"1;2"})
        EXPECT_EQ(ParseResponseEntry(QuestionKind::Order, damaged), std::nullopt)
            << testing::PrintToString(std::wstring(damaged));
    EXPECT_EQ(ParseResponseEntry(QuestionKind::Single, L"1"), std::nullopt);
}

namespace {

struct SectionCase {
    const char* title;
    std::vector<Attributes> sections;
    std::vector<std::wstring> questionSections;
    std::optional<std::int32_t> questionCount;
    // The rule broken by a "Section" element itself, at its index.
    std::optional<std::pair<BrokenRule, std::size_t>> elementRule;
    // The rule, then the index of the section concerned, then that of the question, both from 0; a
    // rule about the whole test sets neither.
    std::optional<SectionFinding> finding;
};

void PrintTo(const SectionCase& row, std::ostream* out) { *out << row.title; }

// In the last two rows section "А" has two questions and gives one, and two more have no section,
// so at most 1 + 2 = 3 can be drawn: 3 passes and 4 does not. Without sections a count above the
// questions is let through, 5 of 2. A repeated name is reported at its second place, index 2.
// Names are compared with case, so "а" is not "А".
const std::vector<SectionCase> kSectionCases = {
    {"EachSectionWithEnoughQuestions",
     {{{L"Name", L"А"}, {L"Count", L"2"}}, {{L"Name", L"Б"}, {L"Count", L"1"}}},
     {L"А", L"", L"А", L"Б", L"А"},
     3},
    {"NoSectionsAndAPoolAboveTheQuestionsAsAlways", {}, {L"", L""}, 5},
    {"SectionWithoutName", {{{L"Count", L"1"}}}, {}, std::nullopt, std::pair(BrokenRule::SectionWithoutName, 0)},
    {"SectionWithAnEmptyName", {{{L"Name", L"А"}, {L"Count", L"1"}}, {{L"Name", L""}, {L"Count", L"1"}}}, {L"А"},
     std::nullopt, std::pair(BrokenRule::SectionWithoutName, 1)},
    {"SectionWithoutCount", {{{L"Name", L"А"}}}, {}, std::nullopt, std::pair(BrokenRule::SectionCountOutOfRange, 0)},
    {"SectionCountZero", {{{L"Name", L"А"}, {L"Count", L"0"}}}, {}, std::nullopt,
     std::pair(BrokenRule::SectionCountOutOfRange, 0)},
    {"SectionCountNotDigits", {{{L"Name", L"А"}, {L"Count", L"два"}}}, {}, std::nullopt,
     std::pair(BrokenRule::SectionCountOutOfRange, 0)},
    {"DuplicateName",
     {{{L"Name", L"А"}, {L"Count", L"1"}}, {{L"Name", L"Б"}, {L"Count", L"1"}}, {{L"Name", L"А"}, {L"Count", L"1"}}},
     {L"А", L"Б"},
     std::nullopt,
     std::nullopt,
     SectionFinding{BrokenRule::DuplicateSection, 2, std::nullopt}},
    {"QuestionOfAnUndeclaredSection", {{{L"Name", L"А"}, {L"Count", L"1"}}}, {L"А", L"", L"а"}, std::nullopt,
     std::nullopt, SectionFinding{BrokenRule::UnknownSection, std::nullopt, 2}},
    {"QuestionOfASectionInATestWithoutSections", {}, {L"А"}, std::nullopt, std::nullopt,
     SectionFinding{BrokenRule::UnknownSection, std::nullopt, 0}},
    {"CountAboveTheSectionsQuestions",
     {{{L"Name", L"А"}, {L"Count", L"1"}}, {{L"Name", L"Б"}, {L"Count", L"2"}}},
     {L"А", L"Б"},
     std::nullopt,
     std::nullopt,
     SectionFinding{BrokenRule::SectionCountAboveQuestions, 1, std::nullopt}},
    {"PoolAboveWhatTheSectionsLeave", {{{L"Name", L"А"}, {L"Count", L"1"}}}, {L"А", L"А", L"", L""}, 4, std::nullopt,
     SectionFinding{BrokenRule::QuestionCountAboveSections, std::nullopt, std::nullopt}},
    {"PoolOfAllTheSectionsLeave", {{{L"Name", L"А"}, {L"Count", L"1"}}}, {L"А", L"А", L"", L""}, 3},
};

class CheckTestSections : public testing::TestWithParam<SectionCase> {};

TEST_P(CheckTestSections, RefuseADrawThatCannotBeMade)
{
    const SectionCase& row = GetParam();
    std::vector<TestSection> sections;
    for (std::size_t index = 0; index < row.sections.size(); ++index) {
        const XmlElement element{L"Section", row.sections[index], {}};
        TestSection section;
        // A broken element ends the test here, before the sections are checked together. If the
        // row expects no element rule, the comparison fails and shows the one found.
        if (const auto rule = ReadSection(AttributesOf(element), section)) {
            EXPECT_EQ(std::pair(*rule, index), row.elementRule);
            return;
        }
        sections.push_back(section);
    }
    // Reached only when every element was read, so a row that expects an element rule fails here
    // instead of passing unnoticed.
    ASSERT_EQ(row.elementRule, std::nullopt);
    TestOptions options;
    options.questionCount = row.questionCount;
    EXPECT_EQ(CheckSections(sections, row.questionSections, options), row.finding);
}

INSTANTIATE_TEST_SUITE_P(Sections, CheckTestSections, testing::ValuesIn(kSectionCases),
                         [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.title); });

}  // namespace
