// A response and the right one as text of the question's kind, and the points of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ResponseTexts.h"

namespace {

struct TextCase {
    const char* title;
    RightResponse right;
    GivenResponse given;
    // The label of answer n is at index n - 1; it can be a picture's file name, as "shark.bmp".
    std::vector<std::wstring> labels;
    std::wstring givenText;
    std::wstring rightText;
};

void PrintTo(const TextCase& row, std::ostream* out) { *out << row.title; }

const std::vector<std::wstring> kFish = {L"Окунь", L"Кит", L"Щука", L"shark.bmp"};
const std::vector<std::wstring> kPairs = {L"Кит", L"птица", L"Окунь"};
// The last list says that answers 1 and 3 have items, so the label "птица" of answer 2 shows in
// neither text.
const RightResponse kMatching{QuestionKind::Matching, {}, {}, {L"млекопитающее", L"птица", L"рыба"}, {1, 3}, 0, {1, 3}};
const RightResponse kOrder{QuestionKind::Order, {}, {}, {}, {}, 3};
const std::vector<std::wstring> kSteps = {L"раз", L"два", L"три"};

// An item without a match shows a dash, but a matching with none at all gives an empty text. An
// order is listed by place: {2, 3, 1} puts the third step first, and steps without a place follow
// with a dash. The right text of a typed answer leaves out the one of weight 50.
const std::vector<TextCase> kTextCases = {
    {"Single", {QuestionKind::Single, {2}}, {{3}}, kFish, L"Щука", L"Кит"},
    {"SingleNothing", {QuestionKind::Single, {2}}, {}, kFish, L"", L"Кит"},
    {"Multiple", {QuestionKind::Multiple, {1, 3, 4}}, {{1, 2}}, kFish, L"Окунь; Кит", L"Окунь; Щука; shark.bmp"},
    {"Text", {QuestionKind::Text, {}, {{L"Пётр I"}, {L"Пётр", std::nullopt, 50}}}, {{}, L" пётр "}, {}, L" пётр ",
     L"Пётр I"},
    {"Number", {QuestionKind::Number, {}, {{L"3 ± 0,5", NumberRange{2.5, 3.5}}}}, {{}, L"4"}, {}, L"4", L"3 ± 0,5"},
    {"Matching", kMatching, {{3, 0}}, kPairs, L"Кит → рыба; Окунь → —", L"Кит → млекопитающее; Окунь → рыба"},
    {"MatchingNothing", kMatching, {{0, 0}}, kPairs, L"", L"Кит → млекопитающее; Окунь → рыба"},
    {"Order", kOrder, {{2, 3, 1}}, kSteps, L"1. три; 2. раз; 3. два", L"1. раз; 2. два; 3. три"},
    {"OrderPartly", kOrder, {{0, 1, 0}}, kSteps, L"1. два; —. раз; —. три", L"1. раз; 2. два; 3. три"},
};

class ResponseTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ResponseTexts, SayTheResponseInTheFormOfTheKind)
{
    const TextCase& row = GetParam();
    EXPECT_EQ(GivenResponseText(row.right, row.given, row.labels), row.givenText);
    EXPECT_EQ(RightResponseText(row.right, row.labels), row.rightText);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResponseTexts, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.title); });

TEST(PointsTexts, HaveAtMostOneDecimalWithAComma)
{
    // A half is rounded up, 2.25 to 2,3, and a zero decimal is dropped after rounding: 19.96
    // rounds to 20,0 and is written "20".
    const std::pair<double, std::wstring> cases[] = {
        {17, L"17"}, {17.5, L"17,5"}, {0.33, L"0,3"}, {2.25, L"2,3"}, {0.04, L"0"}, {19.96, L"20"}, {0, L"0"},
    };
    for (const auto& [points, text] : cases)
        EXPECT_EQ(PointsNumberText(points), text) << points;
    EXPECT_EQ(ComposePointsSentence(17.5, 20), L"Баллы: 17,5 из 20");
}

}  // namespace
