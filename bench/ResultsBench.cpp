#include "bench/ResultsBench.h"

#include <windows.h>

#include <array>
#include <deque>

#include "bench/DomWalk.h"
#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"
#include "common/Error.h"
#include "common/ComHolders.h"
#include "common/Folders.h"
#include "common/Numbers.h"
#include "model/Results.h"
#include "tests/support/MessageBoxCatcher.h"

namespace {

constexpr int kTriesPerTest = 100;
constexpr std::array<int, 2> kTestCounts = {1000, 10000};
// About 1, 10 and 50 MB of statistics of 100 tries a test.
constexpr std::array<int, 3> kExistingTestCounts = {180, 1790, 8950};
// Inside the benchmark's own folder; the file is deleted when the section ends.
constexpr wchar_t kUserName[] = L"bench-statistics";
constexpr wchar_t kExistingUserName[] = L"bench-existing";
constexpr wchar_t kNewRunTest[] = L"Новый тест";

// A size's statistics as written, its file, and the first failure of a save or a load.
struct SizeInput {
    explicit SizeInput(int testCount);
    ~SizeInput();
    SizeInput(const SizeInput&) = delete;
    SizeInput& operator=(const SizeInput&) = delete;

    int tests = 0;
    Results written;
    std::wstring path;
    std::wstring failure;
};

struct SizeTimes {
    Series save;
    Series load;
    Series walk;
};

// A learner's statistics file as a session found it at sign-in, kept aside to be put back
// before every save, and the session that saves one finished run onto it.
struct ExistingFile {
    explicit ExistingFile(int testCount);
    ~ExistingFile();
    ExistingFile(const ExistingFile&) = delete;
    ExistingFile& operator=(const ExistingFile&) = delete;

    int tests = 0;
    std::wstring path;
    std::wstring kept;
    Results session;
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

SizeInput::SizeInput(int testCount) : tests(testCount)
{
    written.userName = std::wstring(kUserName) + L"-" + IntToText(testCount, 10);
    FillStatistics(written, tests, kTriesPerTest);
    path = GetProgramFolder() + written.userName + L".res";
}

SizeInput::~SizeInput()
{
    // An object with runs not yet saved would write its file again when destroyed.
    written.newTries.clear();
    DeleteFileW(path.c_str());
}

ExistingFile::ExistingFile(int testCount) : tests(testCount)
{
    Results written;
    written.userName = std::wstring(kExistingUserName) + L"-" + IntToText(testCount, 10);
    FillStatistics(written, tests, kTriesPerTest);
    written.newTries = written.tries;
    written.newQuestionNumbers = written.questionNumbers;
    written.Save();
    path = GetProgramFolder() + written.userName + L".res";
    kept = path + L".kept";
    CheckLastError(CopyFileW(path.c_str(), kept.c_str(), FALSE) != FALSE);
    session.userName = written.userName;
    session.Load(path);
}

ExistingFile::~ExistingFile()
{
    session.newTries.clear();
    DeleteFileW(path.c_str());
    DeleteFileW(kept.c_str());
}

// The file as the session found it put back with the clock stopped, then one finished run
// saved: the lock taken, the file read again for what other sessions added, the whole
// file written.
double TimeSaveOnto(ExistingFile& file)
{
    CheckLastError(CopyFileW(file.kept.c_str(), file.path.c_str(), FALSE) != FALSE);
    file.session.newTries = {{kNewRunTest, {TryRecord{7}}}};
    file.session.newQuestionNumbers = {{kNewRunTest, 20}};
    MessageBoxCatcher boxes;
    const double milliseconds = TimeMilliseconds([&file] { file.session.Save(); });
    if (file.failure.empty() && !boxes.Boxes().empty())
        file.failure = boxes.Boxes().front().text;
    return milliseconds;
}

// Every run is a new one and no file is there: the save writes them all, as the first
// save of a session that finished them would.
double TimeSave(SizeInput& input)
{
    DeleteFileW(input.path.c_str());
    input.written.newTries = input.written.tries;
    input.written.newQuestionNumbers = input.written.questionNumbers;
    MessageBoxCatcher boxes;
    const double milliseconds = TimeMilliseconds([&input] { input.written.Save(); });
    if (input.failure.empty() && !boxes.Boxes().empty())
        input.failure = boxes.Boxes().front().text;
    if (input.failure.empty() && FileMegabytes(input.path) == 0.0)
        input.failure = L"no statistics file was written";
    return milliseconds;
}

// A fresh object for each load, destroyed after the clock stopped.
double TimeLoad(SizeInput& input)
{
    Results read;
    MessageBoxCatcher boxes;
    const double milliseconds = TimeMilliseconds([&] { read.Load(input.path); });
    if (input.failure.empty())
        input.failure = CheckRead(read, input.written, boxes);
    read.tries.clear();
    return milliseconds;
}

// The parser's own part of the load: the file's text, read with the clock stopped,
// walked by the SAX reader with every visit doing nothing.
double TimeSaxWalk(const SizeInput& input, SaxWalker& walker)
{
    const CBstr text = ReadEncipheredBstr(input.path);
    return TimeMilliseconds([&] { WalkSaxIdly(walker, text); });
}

std::wstring SizeName(int tests) { return FormatCount(tests) + L" tests"; }

BenchRow SizeRow(const std::wstring& operation, const SizeInput& input, const Series& times)
{
    const double megabytes = FileMegabytes(input.path);
    return {
        .measure = operation + L", " + SizeName(input.tests) + L" x " + FormatCount(kTriesPerTest) + L" tries",
        .figure = FormatFixed(Median(times), 1) + L" ms",
        .reference = L"file of " + FormatFixed(megabytes, 1) + L" MB",
        .relation = FormatFixed(megabytes / (Median(times) / 1000.0), 1) + L" MB/s",
        .verdict = input.failure.empty() ? L"" : L"FAILED: " + input.failure,
    };
}

// One run saved onto a file of each size, every size in every round, and its growth with
// the file's size.
std::vector<BenchRow> SaveOntoRows()
{
    std::deque<ExistingFile> files;
    for (const int tests : kExistingTestCounts)
        files.emplace_back(tests);
    std::vector<Series> times(files.size());
    std::vector<BoundRun> sides;
    for (std::size_t size = 0; size < files.size(); ++size)
        sides.push_back({&times[size], [&file = files[size]] { return TimeSaveOnto(file); }});
    RunRoundsInto(kRoundCount, sides);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure save{L"Save of one run onto a", {}, true};
    for (std::size_t size = 0; size < files.size(); ++size) {
        const double megabytes = FileMegabytes(files[size].kept);
        const std::wstring name = L"file of " + FormatFixed(megabytes, 1) + L" MB";
        rows.push_back({.measure = L"Save of one run onto a " + name + L" (" + SizeName(files[size].tests) + L")",
                        .figure = FormatFixed(Median(times[size]), 1) + L" ms",
                        .reference = name,
                        .relation = FormatFixed(Median(times[size]) / megabytes, 1) + L" ms per MB",
                        .verdict = files[size].failure.empty() ? L"" : L"FAILED: " + files[size].failure});
        sizes.push_back({megabytes, name});
        save.bySize.push_back(times[size]);
        save.measured = save.measured && files[size].failure.empty();
    }
    Append(rows, GrowthRows(sizes, {save}));
    return rows;
}

}  // namespace

std::vector<BenchRow> BenchResults()
{
    std::deque<SizeInput> inputs;
    for (const int tests : kTestCounts)
        inputs.emplace_back(tests);
    // Each size saved, its file read back and walked alone, in every round.
    SaxWalker walker;
    std::vector<SizeTimes> times(inputs.size());
    std::vector<BoundRun> sides;
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        SizeInput& input = inputs[size];
        sides.push_back({&times[size].save, [&input] { return TimeSave(input); }});
        sides.push_back({&times[size].load, [&input] { return TimeLoad(input); }});
        sides.push_back({&times[size].walk, [&input, &walker] { return TimeSaxWalk(input, walker); }});
    }
    RunRoundsInto(kRoundCount, sides);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure save{L"Save", {}, true};
    GrowthMeasure load{L"Load", {}, true};
    GrowthMeasure both{L"Save + Load", {}, true};
    GrowthMeasure walk{L"SAX walk alone", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        const Series& saveTimes = times[size].save;
        const Series& loadTimes = times[size].load;
        const Series& walkTimes = times[size].walk;
        rows.push_back(SizeRow(L"Save", inputs[size], saveTimes));
        rows.push_back(SizeRow(L"Load", inputs[size], loadTimes));
        rows.push_back(SizeRow(L"SAX walk alone (visits doing nothing)", inputs[size], walkTimes));
        sizes.push_back({static_cast<double>(inputs[size].tests), SizeName(inputs[size].tests)});
        const bool measured = inputs[size].failure.empty();
        for (GrowthMeasure* measure : {&save, &load, &both, &walk})
            measure->measured = measure->measured && measured;
        save.bySize.push_back(saveTimes);
        load.bySize.push_back(loadTimes);
        both.bySize.push_back(SumPerRound(saveTimes, loadTimes));
        walk.bySize.push_back(walkTimes);
    }
    Append(rows, GrowthRows(sizes, {save, load, both, walk}));
    Append(rows, SaveOntoRows());
    return rows;
}
