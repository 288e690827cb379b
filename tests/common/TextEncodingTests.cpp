#include <gtest/gtest.h>

#include "common/TextEncoding.h"

TEST(TextToUtf8, WritesUtf8AfterAnOptionalByteOrderMark)
{
    EXPECT_EQ(TextToUtf8(L"Ж<a>", true), "\xEF\xBB\xBF\xD0\x96<a>");
    EXPECT_EQ(TextToUtf8(L"Ж", false), "\xD0\x96");
    EXPECT_EQ(TextToUtf8(L"", true), "");
}

TEST(Utf8ToText, DropsALeadingByteOrderMark)
{
    EXPECT_EQ(Utf8ToText("\xEF\xBB\xBF\xD0\x96z"), L"Жz");
    EXPECT_EQ(Utf8ToText("\xD0\x96z"), L"Жz");
    EXPECT_EQ(Utf8ToText("\xEF\xBB\xBF"), L"");
    EXPECT_EQ(Utf8ToText(""), L"");
}
