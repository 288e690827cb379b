/*
 * Measures how long the catalogue takes to refresh over folders of 1000 and 10000 files, beside a
 * bare directory search over the same files. BenchCatalogue prepares a folder per size, runs both
 * sides in rounds, and turns the times into one row per size and the growth rows. Both sides go
 * through TimeInTestsFolder, which puts the size's folder in the place of the Tests folder while
 * they run. That place must be free beforehand, so an existing Tests folder is deleted first.
 */
#include "bench/CatalogueBench.h"

#include <windows.h>

#include <array>
#include <functional>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Folders.h"
#include "common/Error.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "model/TestsManager.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::array<int, 2> kFileCounts = {1000, 10000};

// A size's files, in a folder of their own beside the Tests folder, and the first
// failure of the catalogue on them.
struct SizeInput {
    int files = 0;
    std::wstring folder;
    // Empty while every refresh has listed the right number of files; it then marks the size's row
    // as failed and its growth as not measured.
    std::wstring failure;
};

struct SizeTimes {
    Series refresh;
    Series search;
};

// The directory search alone, over the same pattern, keeping nothing.
std::size_t SearchAlone(const std::wstring& pattern)
{
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW(pattern.c_str(), &entry));
    if (search.Get() == INVALID_HANDLE_VALUE)
        return 0;
    std::size_t found = 0;
    // FindFirstFileW has already delivered the first entry, so it is counted before the next one
    // is asked for.
    do {
        ++found;
    } while (FindNextFileW(search.Get(), &entry));
    return found;
}

// Cuts the last character, which must be the separator: a folder ending in "Tests-1000\" becomes
// one ending in "Tests-1000".
std::wstring WithoutSeparator(const std::wstring& folder) { return folder.substr(0, folder.size() - 1); }

// The catalogue reads the Tests folder beside the program: each size's folder is renamed
// to it for the run, and back, with the clock stopped.
double TimeInTestsFolder(const SizeInput& input, const std::function<double()>& run)
{
    const std::wstring tests = WithoutSeparator(GetTestsFolder());
    const std::wstring own = WithoutSeparator(input.folder);
    // A rename moves the whole folder without touching its files, but fails if the target exists.
    // So only one size can be in place at a time, and it must be moved back before the next run.
    CheckLastError(MoveFileW(own.c_str(), tests.c_str()) != FALSE);
    const double milliseconds = run();
    CheckLastError(MoveFileW(tests.c_str(), own.c_str()) != FALSE);
    return milliseconds;
}

double TimeRefresh(SizeInput& input)
{
    // A new catalogue for every run, made before the clock starts, so no run finds the names of an
    // earlier one.
    TestsManager catalogue;
    const double milliseconds = TimeMilliseconds([&catalogue] { catalogue.Refresh(); });
    // Checked after the clock has stopped. Only the first wrong count is kept; later rounds do not
    // overwrite it.
    if (input.failure.empty() && catalogue.Names.size() != static_cast<std::size_t>(input.files))
        input.failure = L"the catalogue lists " + FormatCount(static_cast<long long>(catalogue.Names.size()));
    return milliseconds;
}

std::wstring SizeName(int files) { return FormatCount(files) + L" files"; }

SizeInput PrepareSize(int files)
{
    SizeInput input{files, GetProgramFolder() + L"Tests-" + IntToText(files, 10) + L"\\", L""};
    // Clears what an earlier run may have left, since extra files would upset the count
    // TimeRefresh checks.
    RemoveTree(input.folder);
    CreateDirectoryW(input.folder.c_str(), nullptr);
    for (int index = 0; index < files; ++index)
        WriteBytes(input.folder + CatalogueFileName(index), "<");
    return input;
}

// The row has no goal: its verdict stays empty unless the catalogue listed a wrong number of
// files.
BenchRow SizeRow(const SizeInput& input, const Series& refresh, const Series& search)
{
    return {
        .measure = L"Refresh, " + SizeName(input.files),
        .figure = FormatFixed(Median(refresh), 1) + L" ms",
        .reference = L"directory search alone: " + FormatFixed(Median(search), 1) + L" ms",
        .relation = FormatFixed(MedianRatio(refresh, search), 2) + L" x the search",
        .verdict = input.failure.empty() ? L"" : L"FAILED: " + input.failure,
    };
}

}  // namespace

std::vector<BenchRow> BenchCatalogue()
{
    RemoveTree(GetTestsFolder());
    std::vector<SizeInput> inputs;
    for (const int files : kFileCounts)
        inputs.push_back(PrepareSize(files));
    // One pattern serves all sizes, because each folder bears the name Tests while it is searched.
    const std::wstring pattern = GetTestsFolder() + L"*.tst";
    // Sized in full before the loop: the sides keep pointers into times and references into
    // inputs, which would dangle if either vector grew.
    std::vector<SizeTimes> times(inputs.size());
    std::vector<BoundRun> sides;
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        SizeInput& input = inputs[size];
        sides.push_back({&times[size].refresh, [&input] {
                             return TimeInTestsFolder(input, [&input] { return TimeRefresh(input); });
                         }});
        sides.push_back({&times[size].search, [&input, &pattern] {
                             return TimeInTestsFolder(input, Timed([&pattern] { SearchAlone(pattern); }));
                         }});
    }
    RunRoundsInto(kRoundCount, sides);
    // By now every folder has its own name back, so it is found here under input.folder.
    for (const SizeInput& input : inputs)
        RemoveTree(input.folder);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure refresh{L"Refresh", {}, true};
    GrowthMeasure search{L"search", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        const Series& refreshTimes = times[size].refresh;
        const Series& searchTimes = times[size].search;
        rows.push_back(SizeRow(inputs[size], refreshTimes, searchTimes));
        sizes.push_back({static_cast<double>(inputs[size].files), SizeName(inputs[size].files)});
        refresh.bySize.push_back(refreshTimes);
        // One failed size is enough to mark the whole refresh measure as not measured. The search
        // has no check and stays measured.
        refresh.measured = refresh.measured && inputs[size].failure.empty();
        search.bySize.push_back(searchTimes);
    }
    Append(rows, GrowthRows(sizes, {refresh, search}));
    return rows;
}
