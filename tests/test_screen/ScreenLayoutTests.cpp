// The test screen's texts and arithmetic, with chosen values.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/PictureFile.h"
#include "tests/support/BitmapFiles.h"
#include "ui/TestScreen.h"

namespace {

BitmapHeaders HeadersOf(const std::string& bytes)
{
    BitmapHeaders headers = {};
    for (std::size_t index = 0; index < bytes.size() && index < headers.size(); ++index)
        headers[index] = static_cast<std::uint8_t>(bytes[index]);
    return headers;
}

TEST(CounterLines, LabelsArePaddedToOneColumnAndFollowedByDecimalNumbers)
{
    const auto lines = ComposeCounterLines(2, 5, 0, 0);
    EXPECT_EQ(lines[0].text, L"Всего попыток:        2");
    EXPECT_EQ(lines[1].text, L"Всего вопросов:       5");
    EXPECT_EQ(lines[2].text, L"Правильных ответов:   0");
    EXPECT_EQ(lines[3].text, L"Неправильных ответов: 0");
    for (const CounterLine& line : lines)
        EXPECT_EQ(line.text.find_last_of(L' '), 21u) << line.text;
}

TEST(CounterLines, TriesAndQuestionsAreBlackRightGreenWrongRed)
{
    const auto lines = ComposeCounterLines(0, 1, 0, 0);
    EXPECT_EQ(lines[0].colour, RGB(0, 0, 0));
    EXPECT_EQ(lines[1].colour, RGB(0, 0, 0));
    EXPECT_EQ(lines[2].colour, 0xC800u);
    EXPECT_EQ(lines[3].colour, 0xE1u);
}

TEST(CounterLines, NumbersOfSeveralDigits)
{
    const auto lines = ComposeCounterLines(12, 305, 2147483647, 10);
    EXPECT_EQ(lines[0].text, L"Всего попыток:        12");
    EXPECT_EQ(lines[1].text, L"Всего вопросов:       305");
    EXPECT_EQ(lines[2].text, L"Правильных ответов:   2147483647");
    EXPECT_EQ(lines[3].text, L"Неправильных ответов: 10");
}

TEST(CentredLeft, HalvesAreTruncatedEachOnItsOwn)
{
    struct Case {
        int client, row, left;
    } const cases[] = {
        {600, 100, 250}, {601, 101, 250}, {600, 101, 250}, {5, 3, 1},
        {0, 0, 0},       {100, 300, -100}, {101, 301, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredLeft(c.client, c.row), c.left) << c.client << " " << c.row;
}

TEST(AddClamped, StaysInsideTheIntRange)
{
    struct Case {
        int value, step, sum;
    } const cases[] = {
        {100, 15, 115},
        {-100, 15, -85},
        {0, 15, 15},
        {INT_MAX - 15, 15, INT_MAX},
        {INT_MAX - 14, 15, INT_MAX},
        {INT_MAX, 15, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 15, INT_MIN + 15},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {20, INT_MIN + 15, INT_MIN + 35},
        {-20, INT_MIN + 15, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddClamped(c.value, c.step), c.sum) << c.value << " + " << c.step;
}

TEST(LongTexts, AQuestionFitsWhenItLeavesBothMarginsFree)
{
    struct Case {
        int text, client;
        bool fits;
    } const cases[] = {
        {560, 600, true}, {561, 600, false}, {0, 600, true}, {0, 40, true}, {1, 40, false}, {0, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionFitsOnOneLine(c.text, c.client), c.fits) << c.text << " in " << c.client;
}

TEST(LongTexts, AQuestionWrapsToTheClientWidthLessTheMarginsAndAtLeastOnePixel)
{
    EXPECT_EQ(QuestionWrapWidth(600), 560);
    EXPECT_EQ(QuestionWrapWidth(41), 1);
    EXPECT_EQ(QuestionWrapWidth(40), 1);
    EXPECT_EQ(QuestionWrapWidth(0), 1);
}

TEST(LongTexts, ARowCentredInTheClientNeverStartsLeftOfIt)
{
    EXPECT_EQ(CentredLeftInClient(600, 100), 250);
    EXPECT_EQ(CentredLeftInClient(600, 600), 0);
    EXPECT_EQ(CentredLeftInClient(100, 300), 0);
    EXPECT_EQ(CentredLeftInClient(0, 74), 0);
}

TEST(LongTexts, TheAnswerColumnStaysUnderTheQuestionUnlessItsWidestButtonWouldCrossTheRightMargin)
{
    struct Case {
        const char* name;
        int questionLeft, client, widest, left;
    } const cases[] = {
        {"fits under the question", 250, 600, 100, 250},
        {"ends just at the margin", 250, 600, 330, 250},
        {"a pixel too wide", 250, 600, 331, 249},
        {"moved left", 250, 600, 500, 80},
        {"as wide as the room", 250, 600, 560, 20},
        {"wider than the room", 250, 600, 570, 10},
        {"wider than the window", 20, 600, 900, 0},
        {"narrow window", 0, 30, 15, 0},
        {"widest at the limit of int", 250, 600, INT_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerColumnLeft(c.questionLeft, c.client, c.widest), c.left) << c.name;
}

TEST(RadioSize, ACaptionFitsOnOneLineWhenItLeavesTheMarginsTheMarkAndTheGap)
{
    const RadioMetrics metrics = {13, 6};
    EXPECT_EQ(CaptionRoom(600, metrics), 600 - 40 - 19);
    EXPECT_EQ(CaptionRoom(60, metrics), 1);
    EXPECT_EQ(CaptionRoom(0, metrics), 1);
    struct Case {
        int caption, client;
        bool fits;
    } const cases[] = {
        {541, 600, true}, {542, 600, false}, {0, 600, true}, {1, 59, true}, {2, 59, false}, {0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptionFitsOnOneLine(c.caption, c.client, metrics), c.fits) << c.caption << " in " << c.client;
}

TEST(RadioSize, OneLineIsTheWiderOfTheCaptionAfterTheMarkAndTheFixedMeasurePlusTheMargin)
{
    const RadioMetrics metrics = {13, 6};
    struct Case {
        const char* name;
        SIZE fixed, caption;
        bool wrapped;
        SIZE button;
    } const cases[] = {
        {"caption needs more", {16, 16}, {18, 16}, false, {37, 31}},
        {"fixed measure is wider", {80, 16}, {40, 16}, false, {95, 31}},
        {"equal", {44, 16}, {40, 16}, false, {59, 31}},
        {"taller caption font", {16, 12}, {18, 16}, false, {37, 31}},
        {"taller fixed font", {16, 20}, {18, 16}, false, {37, 35}},
        {"wrapped: from the wrapped text alone", {900, 16}, {500, 48}, true, {519, 63}},
        {"empty caption", {0, 16}, {0, 16}, false, {19, 31}},
        {"at the limit of int", {INT_MAX, 16}, {INT_MAX, INT_MAX}, false, {INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        const SIZE button = TextRadioSize(c.fixed, c.caption, metrics, c.wrapped);
        EXPECT_EQ(button.cx, c.button.cx) << c.name;
        EXPECT_EQ(button.cy, c.button.cy) << c.name;
    }
}

TEST(ButtonCaption, EveryAmpersandIsDoubledAndNothingElseChanges)
{
    struct Case {
        std::wstring text, caption;
    } const cases[] = {
        {L"Пушкин", L"Пушкин"},   {L"Ильф & Петров", L"Ильф && Петров"}, {L"&", L"&&"},
        {L"&&", L"&&&&"},         {L"Ж&", L"Ж&&"},                       {L"&a&b", L"&&a&&b"},
        {L"", L""},               {L"a\tb", L"a\tb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonCaption(c.text), c.caption);
}

TEST(BitmapSize, WidthAndHeightAreSignedLittleEndianFieldsOfTheInfoHeader)
{
    struct Case {
        std::int32_t width, height;
    } const cases[] = {
        {30, 20}, {1, 1}, {0, 0}, {30, -20}, {0x12345678, 0x01020304}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {-1, -1},
    };
    for (const Case& c : cases) {
        const SIZE size = BitmapSizeFromHeaders(HeadersOf(BitmapHeaderBytes(c.width, c.height)));
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }
}

TEST(BitmapSize, OnlyTheTwoFieldsCount)
{
    BitmapHeaders headers;
    headers.fill(0xFF);
    for (std::size_t offset = 18; offset < 26; ++offset)
        headers[offset] = 0;
    headers[18] = 7;
    headers[22] = 9;
    const SIZE size = BitmapSizeFromHeaders(headers);
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 9);
}

}  // namespace
