/*
 * Pins the conversions between numbers and text with fixed inputs, above all at the limits of the
 * integer types, and the choice of a Russian noun form after a number.
 */
#include <gtest/gtest.h>

#include "common/Numbers.h"

TEST(IntToText, WritesUnsignedWithSmallLetters)
{
    EXPECT_EQ(IntToText(0, 10), L"0");
    EXPECT_EQ(IntToText(255, 16), L"ff");
    // The value is written as its unsigned 32-bit pattern, so -1 becomes 2^32 - 1.
    EXPECT_EQ(IntToText(-1, 10), L"4294967295");
    EXPECT_EQ(IntToText(static_cast<std::int32_t>(0x8007000E), 16), L"8007000e");
    EXPECT_EQ(IntToText(1234567, 10), L"1234567");
}

TEST(DecimalText, WritesSignedValuesOfSixtyFourBits)
{
    EXPECT_EQ(DecimalText(0), L"0");
    EXPECT_EQ(DecimalText(-1), L"-1");
    EXPECT_EQ(DecimalText(4294967296), L"4294967296");
    // The magnitude of INT64_MIN does not fit a signed 64-bit integer, so negating the value first
    // would overflow.
    EXPECT_EQ(DecimalText(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(DecimalText(INT64_MAX), L"9223372036854775807");
}

TEST(CountWithNoun, PutsTheNounInTheFormItTakesAfterTheNumber)
{
    // The last two digits decide: 11 to 14 take the third form; otherwise a last digit of 1 takes
    // the first, 2 to 4 the second and the rest the third. So 101 gives "точка" but 111 "точек".
    // The sign plays no part.
    const struct {
        std::int64_t count;
        const wchar_t* expected;
    } cases[] = {
        {0, L"0 точек"},       {1, L"1 точка"},       {2, L"2 точки"},       {4, L"4 точки"},
        {5, L"5 точек"},       {11, L"11 точек"},     {12, L"12 точек"},     {14, L"14 точек"},
        {20, L"20 точек"},     {21, L"21 точка"},     {22, L"22 точки"},     {25, L"25 точек"},
        {101, L"101 точка"},   {111, L"111 точек"},   {112, L"112 точек"},   {894, L"894 точки"},
        {1000, L"1000 точек"}, {-1, L"-1 точка"},     {-12, L"-12 точек"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountWithNoun(c.count, L"точка", L"точки", L"точек"), c.expected) << c.count;
}

TEST(TextToInt, ReadsALeadingDecimalNumber)
{
    struct Case { const wchar_t* text; std::int32_t value; };
    // White space and one sign are skipped and reading stops at the first other character, so
    // "0x2" gives 0. Numbers out of range are clamped to the nearest limit.
    const Case cases[] = {
        {L"2", 2}, {L" 3", 3}, {L"+1", 1}, {L"2abc", 2}, {L"1.5", 1}, {L"0x2", 0}, {L"abc", 0},
        {L"", 0}, {L"-1", -1}, {L" \t\r\n-17 tail", -17}, {L"2 words", 2},
        {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1}, {L"2147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}
