// The programs are tested, and their screens taken, as on a Russian Windows: its code
// pages and locale, and its raster system fonts with the Cyrillic letters.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/Handles.h"

namespace {

TEST(RussianWindows, CodePagesAndLocaleAreRussian)
{
    EXPECT_EQ(GetACP(), 1251u);
    EXPECT_EQ(GetOEMCP(), 866u);
    EXPECT_EQ(GetUserDefaultLCID(), 0x419u);
}

// One letter drawn black on white in a monochrome bitmap, as a row-by-row picture.
std::string GlyphPicture(HDC dc, wchar_t letter, SIZE cell)
{
    PatBlt(dc, 0, 0, cell.cx, cell.cy, WHITENESS);
    TextOutW(dc, 0, 0, &letter, 1);
    std::string picture;
    for (int y = 0; y < cell.cy; ++y)
        for (int x = 0; x < cell.cx; ++x)
            picture += GetPixel(dc, x, y) == RGB(0, 0, 0) ? '#' : '.';
    return picture;
}

struct FontCase {
    const char* label;
    int stockFont;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.label; }

class SystemFont : public testing::TestWithParam<FontCase> {};

// A font without Cyrillic letters draws each of them as one and the same placeholder; the
// fonts a machine happens to have in their place are outline fonts.
TEST_P(SystemFont, IsARasterFontThatDrawsEachCyrillicLetterItsOwnWay)
{
    const CMemoryDC dc(nullptr);
    const CGdiObject bitmap(CreateBitmap(64, 64, 1, 1, nullptr));
    const CSelection bitmapSelection(dc.Get(), bitmap.Get());
    const CSelection fontSelection(dc.Get(), GetStockObject(GetParam().stockFont));
    TEXTMETRICW metrics = {};
    ASSERT_TRUE(GetTextMetricsW(dc.Get(), &metrics));
    EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
    EXPECT_EQ(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), 0) << "a raster font";

    const std::wstring letters = L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    const SIZE cell = {metrics.tmMaxCharWidth, metrics.tmHeight};
    ASSERT_LE(cell.cx, 64);
    ASSERT_LE(cell.cy, 64);
    std::set<std::string> pictures;
    for (wchar_t letter : letters)
        pictures.insert(GlyphPicture(dc.Get(), letter, cell));
    EXPECT_EQ(pictures.size(), letters.size());
}

INSTANTIATE_TEST_SUITE_P(Stock, SystemFont,
                         testing::Values(FontCase{"fixed", SYSTEM_FIXED_FONT}, FontCase{"system", SYSTEM_FONT}),
                         [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.label); });

}  // namespace
