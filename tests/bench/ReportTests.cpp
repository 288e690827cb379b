#include <gtest/gtest.h>

#include <vector>

#include "bench/Report.h"
#include "bench/Stopwatch.h"

TEST(Median, TakesTheMiddleOfTheSortedValues)
{
    struct Case { std::vector<double> values; double median; };
    const Case cases[] = {
        {{}, 0.0},
        {{4.0}, 4.0},
        {{9.0, 1.0, 5.0}, 5.0},
        {{7.0, 1.0, 3.0, 100.0}, 5.0},
        {{2.0, 2.0, 1.0, 50.0, 2.0, 3.0, 90.0}, 2.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Median(c.values), c.median);
}

TEST(MedianMilliseconds, LeavesTheWarmUpRunOut)
{
    std::vector<double> returned = {1000.0, 3.0, 1.0, 2.0};
    std::size_t runs = 0;
    const double median = MedianMilliseconds(3, [&] { return returned[runs++]; });
    EXPECT_EQ(runs, 4u);
    EXPECT_DOUBLE_EQ(median, 2.0);
}

TEST(FormatCount, GroupsThousands)
{
    struct Case { long long value; const wchar_t* text; };
    const Case cases[] = {
        {0, L"0"}, {999, L"999"}, {1000, L"1,000"}, {50000, L"50,000"}, {1234567, L"1,234,567"}, {-10000, L"-10,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCount(c.value), c.text) << c.value;
}

TEST(GrowthRow, HoldsTenTimesTheWorkToAboutElevenTimesTheTime)
{
    EXPECT_EQ(GrowthRow(L"S", L"m", 10.0, 109.0, L"1,000", 10.0, true).verdict, L"met");
    EXPECT_EQ(GrowthRow(L"S", L"m", 10.0, 112.0, L"1,000", 10.0, true).verdict, L"MISSED");
    EXPECT_EQ(GrowthRow(L"S", L"m", 10.0, 54.0, L"10,000", 5.0, true).verdict, L"met");
    EXPECT_EQ(GrowthRow(L"S", L"m", 10.0, 57.0, L"10,000", 5.0, true).verdict, L"MISSED");
    // A failed run measured nothing worth a growth.
    EXPECT_NE(GrowthRow(L"S", L"m", 10.0, 20.0, L"1,000", 10.0, false).verdict.find(L"FAILED"), std::wstring::npos);
}

TEST(ComposeTable, StartsEveryColumnInOnePlace)
{
    const std::vector<BenchRow> rows = {
        {L"Cipher", L"EncipherText, 16 MB", L"3000 MB/s", L"plain copy", L"5 x", L"<= 8 x", L"met"},
        {L"Loader", L"LoadTest", L"1.0 ms", L"", L"", L"", L""},
    };
    const std::wstring table = ComposeTable(rows);
    std::vector<std::wstring> lines;
    for (std::size_t start = 0; start < table.size();) {
        const std::size_t end = table.find(L'\n', start);
        lines.push_back(table.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u);
    const std::size_t figureColumn = lines[0].find(L"Figure");
    EXPECT_EQ(lines[1].find(L"3000 MB/s"), figureColumn);
    EXPECT_EQ(lines[2].find(L"1.0 ms"), figureColumn);
    EXPECT_EQ(lines[1].find(L"met"), lines[0].find(L"Verdict"));
    // Rows with empty cells at the end carry no trailing spaces.
    EXPECT_EQ(lines[2].back(), L's');
}
