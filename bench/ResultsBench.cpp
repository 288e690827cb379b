#include "bench/ResultsBench.h"

#include <windows.h>

#include <array>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Folders.h"
#include "model/Results.h"
#include "tests/support/MessageBoxCatcher.h"

namespace {

constexpr int TriesPerTest = 100;
constexpr std::array<int, 2> TestCounts = {1000, 10000};
const std::wstring Section = L"Statistics";
// Inside the benchmark's own folder; the file is deleted when the section ends.
const std::wstring UserName = L"bench-statistics";

struct StatisticsFigures {
    double saveMs = 0.0;
    double loadMs = 0.0;
    double fileMegabytes = 0.0;
    std::wstring failure;
};

// 0 when the file is missing.
double FileMegabytes(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0.0;
    return (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / (1024.0 * 1024.0);
}

std::size_t TotalTries(const Results& results)
{
    std::size_t total = 0;
    for (const auto& [name, runs] : results.tries)
        total += runs.size();
    return total;
}

std::wstring CheckRead(const Results& read, const Results& written, const MessageBoxCatcher& boxes)
{
    if (!boxes.Boxes().empty())
        return boxes.Boxes().front().text;
    if (read.tries.size() != written.tries.size() || TotalTries(read) != TotalTries(written))
        return L"the file read back holds " + FormatCount(static_cast<long long>(TotalTries(read))) + L" tries";
    return L"";
}

StatisticsFigures MeasureSize(int tests)
{
    StatisticsFigures figures;
    Results written;
    written.userName = UserName;
    FillStatistics(written, tests, TriesPerTest);
    const std::wstring path = GetProgramFolder() + UserName + L".res";

    MessageBoxCatcher boxes;
    figures.saveMs = MedianActionMilliseconds([&written] { written.Save(); });
    figures.fileMegabytes = FileMegabytes(path);
    if (!boxes.Boxes().empty())
        figures.failure = boxes.Boxes().front().text;
    else if (figures.fileMegabytes == 0.0)
        figures.failure = L"no statistics file was written";

    figures.loadMs = MedianMilliseconds(Repetitions, [&] {
        Results read;
        const double milliseconds = TimeMilliseconds([&] { read.Load(path); });
        if (figures.failure.empty())
            figures.failure = CheckRead(read, written, boxes);
        // An object with tries would write its file again when destroyed.
        read.tries.clear();
        return milliseconds;
    });

    written.tries.clear();
    DeleteFileW(path.c_str());
    return figures;
}

std::wstring SizeName(int tests) { return FormatCount(tests) + L" tests"; }

std::wstring Outcome(const StatisticsFigures& figures)
{
    return figures.failure.empty() ? L"" : L"FAILED: " + figures.failure;
}

BenchRow SizeRow(const std::wstring& operation, int tests, double milliseconds, const StatisticsFigures& figures)
{
    return {Section,
            operation + L", " + SizeName(tests) + L" x " + FormatCount(TriesPerTest) + L" tries",
            FormatFixed(milliseconds, 1) + L" ms",
            L"file of " + FormatFixed(figures.fileMegabytes, 1) + L" MB",
            FormatFixed(figures.fileMegabytes / (milliseconds / 1000.0), 1) + L" MB/s",
            L"",
            Outcome(figures)};
}

}  // namespace

std::vector<BenchRow> BenchResults()
{
    std::array<StatisticsFigures, TestCounts.size()> figures;
    for (std::size_t size = 0; size < TestCounts.size(); ++size)
        figures[size] = MeasureSize(TestCounts[size]);

    std::vector<BenchRow> rows;
    for (std::size_t size = 0; size < TestCounts.size(); ++size) {
        rows.push_back(SizeRow(L"Save", TestCounts[size], figures[size].saveMs, figures[size]));
        rows.push_back(SizeRow(L"Load", TestCounts[size], figures[size].loadMs, figures[size]));
    }
    for (std::size_t size = 1; size < TestCounts.size(); ++size) {
        const double workFactor = static_cast<double>(TestCounts[size]) / TestCounts[size - 1];
        const std::wstring smaller = SizeName(TestCounts[size - 1]);
        const StatisticsFigures& before = figures[size - 1];
        const StatisticsFigures& after = figures[size];
        const bool measured = before.failure.empty() && after.failure.empty();
        rows.push_back(GrowthRow(Section, L"Save " + SizeName(TestCounts[size]), before.saveMs, after.saveMs, smaller,
                                 workFactor, measured));
        rows.push_back(GrowthRow(Section, L"Load " + SizeName(TestCounts[size]), before.loadMs, after.loadMs, smaller,
                                 workFactor, measured));
        rows.push_back(GrowthRow(Section, L"Save + Load " + SizeName(TestCounts[size]),
                                 before.saveMs + before.loadMs, after.saveMs + after.loadMs, smaller, workFactor,
                                 measured));
    }
    return rows;
}
