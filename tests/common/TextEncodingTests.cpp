/*
 * Checks the conversions between UTF-16 text and UTF-8 bytes, the size counted ahead of a
 * conversion, the limit on that count, and Base64 text. Bytes are spelled as escapes, so the
 * expected values do not depend on the source file's encoding.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "common/Error.h"
#include "common/TextEncoding.h"

TEST(TextToUtf8, WritesUtf8AfterAnOptionalByteOrderMark)
{
    EXPECT_EQ(TextToUtf8(L"Ж<a>", true), "\xEF\xBB\xBF\xD0\x96<a>");
    EXPECT_EQ(TextToUtf8(L"Ж", false), "\xD0\x96");
    // An empty text stays empty even when the mark is asked for.
    EXPECT_EQ(TextToUtf8(L"", true), "");
}

TEST(Utf8ToText, DropsALeadingByteOrderMark)
{
    EXPECT_EQ(Utf8ToText("\xEF\xBB\xBF\xD0\x96z"), L"Жz");
    EXPECT_EQ(Utf8ToText("\xD0\x96z"), L"Жz");
    EXPECT_EQ(Utf8ToText("\xEF\xBB\xBF"), L"");
    EXPECT_EQ(Utf8ToText(""), L"");
}

TEST(Utf8Size, CountsWhatTheSystemsConversionWrites)
{
    // Covers the step from two bytes to three at U+0800, whole surrogate pairs and lone halves.
    // The literal is split before b, which would otherwise be read as another hex digit.
    const std::wstring texts[] = {
        L"", L"a<>", L"Ж", L"\x07FF\x0800", L"€\xFEFF\xFFFF", L"\xD83D\xDE00", L"\xD83D", L"a\xDE00" L"b", L"\xD83D\xD83D\xDE00",
    };
    for (const std::wstring& text : texts)
        EXPECT_EQ(Utf8Size(text), TextToUtf8(text, false).size()) << testing::PrintToString(text);
    EXPECT_EQ(Utf8Size(L"a\x0416\x20AC\xD83D\xDE00"), 1u + 2u + 3u + 4u);
}

// A text whose UTF-8 form is beyond an int is refused, not converted into nothing.
TEST(ConversionCount, TakesCountsUpToIntMaxAndRefusesLarger)
{
    for (const std::uint64_t count : {0ull, 1ull, 0x7FFFFFFFull})
        EXPECT_EQ(ConversionCount(count), static_cast<int>(count));
    // Cut to 32 bits, 0x100000001 would pass as 1.
    for (const std::uint64_t count : {0x80000000ull, 0xFFFFFFFFull, 0x100000001ull, 3ull * 0x40000000ull}) {
        try {
            ConversionCount(count);
            ADD_FAILURE() << count << " was taken";
        } catch (const CError& error) {
            EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_ARITHMETIC_OVERFLOW)) << count;
        }
    }
}

TEST(Base64Text, WritesThreeBytesAsFourDigitsAndPadsTheEnd)
{
    EXPECT_EQ(Base64Text(""), "");
    EXPECT_EQ(Base64Text("f"), "Zg==");
    EXPECT_EQ(Base64Text("fo"), "Zm8=");
    EXPECT_EQ(Base64Text("foo"), "Zm9v");
    EXPECT_EQ(Base64Text("foobar"), "Zm9vYmFy");
    // The length is given because the zero byte would end the string early.
    EXPECT_EQ(Base64Text(std::string("\xFB\xFF\x00", 3)), "+/8A");
}
