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
