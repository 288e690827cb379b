#include "bench/CatalogueBench.h"

#include <windows.h>

#include <array>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "model/TestsManager.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::array<int, 2> FileCounts = {1000, 10000};
const std::wstring Section = L"Catalogue";

struct CatalogueFigures {
    double refreshMs = 0.0;
    double searchMs = 0.0;
    std::wstring failure;
};

// The directory search alone, over the same pattern, keeping nothing.
std::size_t SearchAlone(const std::wstring& pattern)
{
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW(pattern.c_str(), &entry));
    if (search.Get() == INVALID_HANDLE_VALUE)
        return 0;
    std::size_t found = 0;
    do {
        ++found;
    } while (FindNextFileW(search.Get(), &entry));
    return found;
}

void AddFiles(const std::wstring& folder, int from, int to)
{
    for (int index = from; index < to; ++index)
        WriteBytes(folder + CatalogueFileName(index), "<");
}

CatalogueFigures MeasureSize(int files)
{
    CatalogueFigures figures;
    figures.refreshMs = MedianMilliseconds(Repetitions, [&] {
        TestsManager catalogue;
        const double milliseconds = TimeMilliseconds([&catalogue] { catalogue.Refresh(); });
        if (figures.failure.empty() && catalogue.Names.size() != static_cast<std::size_t>(files))
            figures.failure = L"the catalogue lists " + FormatCount(static_cast<long long>(catalogue.Names.size()));
        return milliseconds;
    });
    const std::wstring pattern = GetTestsFolder() + L"*.tst";
    figures.searchMs = MedianActionMilliseconds([&pattern] { SearchAlone(pattern); });
    return figures;
}

std::wstring SizeName(int files) { return FormatCount(files) + L" files"; }

BenchRow SizeRow(int files, const CatalogueFigures& figures)
{
    return {Section,
            L"Refresh, " + SizeName(files),
            FormatFixed(figures.refreshMs, 1) + L" ms",
            L"directory search alone: " + FormatFixed(figures.searchMs, 1) + L" ms",
            FormatFixed(figures.refreshMs / figures.searchMs, 2) + L" x the search",
            L"",
            figures.failure.empty() ? L"" : L"FAILED: " + figures.failure};
}

}  // namespace

std::vector<BenchRow> BenchCatalogue()
{
    // The catalogue reads the Tests folder beside the program: the benchmark's own.
    const std::wstring folder = GetTestsFolder();
    RemoveTree(folder);
    CreateDirectoryW(folder.c_str(), nullptr);

    std::array<CatalogueFigures, FileCounts.size()> figures;
    int written = 0;
    for (std::size_t size = 0; size < FileCounts.size(); ++size) {
        AddFiles(folder, written, FileCounts[size]);
        written = FileCounts[size];
        figures[size] = MeasureSize(FileCounts[size]);
    }
    RemoveTree(folder);

    std::vector<BenchRow> rows;
    for (std::size_t size = 0; size < FileCounts.size(); ++size)
        rows.push_back(SizeRow(FileCounts[size], figures[size]));
    for (std::size_t size = 1; size < FileCounts.size(); ++size) {
        const double workFactor = static_cast<double>(FileCounts[size]) / FileCounts[size - 1];
        const std::wstring smaller = SizeName(FileCounts[size - 1]);
        const bool listed = figures[size - 1].failure.empty() && figures[size].failure.empty();
        rows.push_back(GrowthRow(Section, L"Refresh " + SizeName(FileCounts[size]), figures[size - 1].refreshMs,
                                 figures[size].refreshMs, smaller, workFactor, listed));
        rows.push_back(GrowthRow(Section, L"search " + SizeName(FileCounts[size]), figures[size - 1].searchMs,
                                 figures[size].searchMs, smaller, workFactor, true));
    }
    return rows;
}
