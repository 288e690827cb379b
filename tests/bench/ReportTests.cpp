/*
 * Checks the benchmark's report in three stages: counts written as text, measured times judged as
 * rows with a verdict, and rows laid out as a table. GrowthRows takes the sizes with their amounts
 * of work and, for each measure, one series of times per size in the same order. ComposeTable gets
 * rows written by hand, so its test does not rest on GrowthRows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bench/Report.h"

TEST(FormatCount, GroupsThousands)
{
    struct Case { long long value; const wchar_t* text; };
    // Commas are counted from the right: 999 has none, 1000 is the first with one, and a minus
    // sign stays outside the groups.
    const Case cases[] = {
        {0, L"0"}, {999, L"999"}, {1000, L"1,000"}, {50000, L"50,000"}, {1234567, L"1,234,567"}, {-10000, L"-10,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCount(c.value), c.text) << c.value;
}

TEST(GrowthRows, HoldTenTimesTheWorkToAboutElevenTimesTheTime)
{
    struct Case {
        double smallerMs;
        double largerMs;
        double workFactor;
        bool measured;
        const wchar_t* verdict;
    };
    // The limit is 1.1 times the work factor: for 10 x the work 109 / 10 = 10.9 lies within 11.0
    // and 11.2 does not; for 5 x, 5.4 and 5.7 lie either side of 5.5.
    const Case cases[] = {
        {10.0, 109.0, 10.0, true, L"met"},
        {10.0, 112.0, 10.0, true, L"MISSED"},
        {10.0, 54.0, 5.0, true, L"met"},
        {10.0, 57.0, 5.0, true, L"MISSED"},
        // A failed run measured nothing worth a growth.
        {10.0, 20.0, 10.0, false, L"FAILED: a run of some size failed"},
    };
    for (const Case& c : cases) {
        const std::vector<BenchRow> rows = GrowthRows({{1000.0, L"1,000"}, {1000.0 * c.workFactor, L"more"}},
                                                      {{L"m", {{c.smallerMs}, {c.largerMs}}, c.measured}});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].verdict, c.verdict) << c.smallerMs << " " << c.largerMs;
    }
}

// The machine slowed the larger size alone in the third round and both in the last two:
// the medians of the sizes taken apart would give 210 / 10, twice the limit.
TEST(GrowthRows, TakeTheGrowthWithinEachRound)
{
    // The rounds' ratios are 10, 10, 25, 10.5 and 12.5, with the median 10.5.
    const std::vector<Series> bySize = {{10.0, 10.0, 10.0, 20.0, 20.0}, {100.0, 100.0, 250.0, 210.0, 250.0}};
    const std::vector<BenchRow> rows = GrowthRows({{1.0, L"one"}, {10.0, L"ten"}}, {{L"m", bySize, true}});

    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].relation, L"10.50 x for 10 x the work");
    EXPECT_EQ(rows[0].verdict, L"met");
    // The times shown are still each size's own median, 210 and 10, so they need not divide to the
    // growth shown.
    EXPECT_EQ(rows[0].figure, L"210.0 ms");
    EXPECT_EQ(rows[0].reference, L"one: 10.0 ms");
}

TEST(GrowthRows, GiveARowPerStepAndMeasureInTheSizesOrder)
{
    const std::vector<GrowthMeasure> measures = {
        {L"Load", {{1.0}, {10.0}, {50.0}}, true},
        {L"Parse", {{1.0}, {10.0}, {50.0}}, true},
    };
    // Each size is compared with the one before it: 50 q against 10 q is 5 x the work, hence the
    // limit 5.5. Three sizes give two steps.
    const std::vector<BenchRow> rows =
        GrowthRows({{1.0, L"1 q"}, {10.0, L"10 q"}, {50.0, L"50 q"}}, measures);

    std::vector<std::wstring> names;
    for (const BenchRow& row : rows)
        names.push_back(row.measure + L" / " + row.goal);
    const std::vector<std::wstring> expected = {
        L"Load 10 q growth / linear: <= 11.0 x",
        L"Parse 10 q growth / linear: <= 11.0 x",
        L"Load 50 q growth / linear: <= 5.5 x",
        L"Parse 50 q growth / linear: <= 5.5 x",
    };
    EXPECT_EQ(names, expected);
}

TEST(ComposeTable, StartsEveryColumnInOnePlace)
{
    const std::vector<BenchRow> rows = {
        {.section = L"Cipher",
         .measure = L"EncipherText, 16 MB",
         .figure = L"3000 MB/s",
         .reference = L"plain copy",
         .relation = L"5 x",
         .goal = L"<= 8 x",
         .verdict = L"met"},
        {.section = L"Loader", .measure = L"LoadTest", .figure = L"1.0 ms"},
    };
    const std::wstring table = ComposeTable(rows);
    std::vector<std::wstring> lines;
    // The last line must end in a newline too: stepping past it brings start to the table's size
    // and ends the loop.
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
