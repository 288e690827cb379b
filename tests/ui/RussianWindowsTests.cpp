// The programs are tested, and their screens taken, as on a Russian Windows: its code
// pages and locale, its raster system font and a fixed font with upright Cyrillic letters.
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

// A font held in a monochrome bitmap big enough for any of its letters.
class FontCanvas {
public:
    explicit FontCanvas(int stockFont)
        : m_bitmap(CreateBitmap(64, 64, 1, 1, nullptr)),
          m_bitmapSelection(m_dc.Get(), m_bitmap.Get()),
          m_fontSelection(m_dc.Get(), GetStockObject(stockFont))
    {
        m_measured = GetTextMetricsW(m_dc.Get(), &m_metrics);
    }

    const TEXTMETRICW& Metrics() const { return m_metrics; }
    // Measured, and the widest letter fits the bitmap.
    bool Ready() const { return m_measured && m_metrics.tmMaxCharWidth <= 64 && m_metrics.tmHeight <= 64; }
    std::string Picture(wchar_t letter) const
    {
        return GlyphPicture(m_dc.Get(), letter, {m_metrics.tmMaxCharWidth, m_metrics.tmHeight});
    }

private:
    const CMemoryDC m_dc{nullptr};
    const CGdiObject m_bitmap;
    const CSelection m_bitmapSelection;
    const CSelection m_fontSelection;
    TEXTMETRICW m_metrics = {};
    bool m_measured = false;
};

struct FontCase {
    const char* label;
    int stockFont;
    bool raster;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.label; }

class SystemFont : public testing::TestWithParam<FontCase> {};

// A font without Cyrillic letters draws each of them as one and the same placeholder. The
// system font is Windows' own raster font; the fonts a machine happens to have in its place
// are outline fonts.
TEST_P(SystemFont, IsRussianAndDrawsEachCyrillicLetterItsOwnWay)
{
    const FontCanvas canvas(GetParam().stockFont);
    ASSERT_TRUE(canvas.Ready());
    EXPECT_EQ(canvas.Metrics().tmCharSet, RUSSIAN_CHARSET);
    if (GetParam().raster) {
        EXPECT_EQ(canvas.Metrics().tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), 0) << "a raster font";
    }

    const std::wstring letters = L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    std::set<std::string> pictures;
    for (wchar_t letter : letters)
        pictures.insert(canvas.Picture(letter));
    EXPECT_EQ(pictures.size(), letters.size());
}

INSTANTIATE_TEST_SUITE_P(Stock, SystemFont,
                         testing::Values(FontCase{"fixed", SYSTEM_FIXED_FONT, false},
                                         FontCase{"system", SYSTEM_FONT, true}),
                         [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.label); });

int DifferingPixels(const std::string& a, const std::string& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// A cursive Cyrillic letter is its Latin look-alike but for a pixel or two where a serif
// ends; an upright one differs by a stroke, such as the flat top of п over the arch of n.
TEST(RussianWindows, FixedFontDrawsLowercaseCyrillicUprightUnlikeItsLatinLookAlike)
{
    const FontCanvas canvas(SYSTEM_FIXED_FONT);
    ASSERT_TRUE(canvas.Ready());
    const struct {
        wchar_t cyrillic;
        wchar_t latin;
    } lookAlikes[] = {{L'п', L'n'}, {L'т', L'm'}, {L'и', L'u'}, {L'д', L'g'}};
    const int strokeAtLeast = 3;
    for (const auto& pair : lookAlikes)
        EXPECT_GE(DifferingPixels(canvas.Picture(pair.cyrillic), canvas.Picture(pair.latin)), strokeAtLeast)
            << "the Cyrillic letter U+" << std::hex << int(pair.cyrillic) << " drawn as " << char(pair.latin);
}

}  // namespace
