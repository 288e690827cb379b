#include "bench/GradebookBench.h"

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "bench/DomWalk.h"
#include "bench/Rounds.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"
#include "common/ComHolders.h"
#include "common/Error.h"
#include "common/Utf8Out.h"
#include "common/WholeFile.h"
#include "gradebook/ClassResults.h"
#include "gradebook/Gradebook.h"
#include "gradebook/Report.h"
#include "model/StatisticsText.h"
#include "xml/SaxWalk.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int Learners = 1000;
constexpr int TestsPerLearner = 100;
constexpr int TriesPerTest = 3;
// The whole report against the least any reader of the files must spend: reading them,
// and the platform parser's parse of their texts.
constexpr double WholeGoalRatio = 1.5;
// The page's and the table's share of the whole.
constexpr double WritingGoalShare = 0.2;
const std::wstring Section = L"Gradebook";

std::wstring Number(int value) { return std::to_wstring(value); }

// One learner's statistics in the written layout: every learner took every test.
std::wstring LearnerText(int learner)
{
    TriesMap tries;
    QuestionNumbersMap questionNumbers;
    for (int test = 0; test < TestsPerLearner; ++test) {
        const std::wstring name = L"Тест по истории " + Number(test);
        questionNumbers[name] = 20;
        for (int run = 0; run < TriesPerTest; ++run)
            tries[name].push_back(TryRecord{(learner + test + run) % 21});
    }
    return ComposeStatisticsText(tries, questionNumbers);
}

std::vector<std::wstring> ClassPaths(const TempFolder& folder)
{
    std::vector<std::wstring> paths;
    for (int learner = 0; learner < Learners; ++learner)
        paths.push_back(folder / (L"Ученик " + Number(learner) + L".res"));
    return paths;
}

void WriteClass(const TempFolder& folder)
{
    const std::vector<std::wstring> paths = ClassPaths(folder);
    for (int learner = 0; learner < Learners; ++learner)
        WriteEncipheredFile(paths[learner], LearnerText(learner));
}

// The deciphered texts as the parser receives them, and their files' size in bytes.
struct ClassTexts {
    std::deque<CBstr> texts;
    double bytes = 0.0;
};

ClassTexts ReadTexts(const std::vector<std::wstring>& paths)
{
    ClassTexts read;
    for (const std::wstring& path : paths) {
        read.texts.push_back(ReadEncipheredBstr(path));
        read.bytes += 2.0 * static_cast<double>(read.texts.back().Length());
    }
    return read;
}

// Every file read and deciphered into the string the parser takes, as the reader does
// first.
void ReadFiles(const std::vector<std::wstring>& paths)
{
    for (const std::wstring& path : paths)
        ReadEncipheredBstr(path);
}

// The parser's own part of reading: each text parsed into a new document made with
// the reader's settings, and the document released.
void ParseAll(IClassFactory* documentFactory, const ClassTexts& class_)
{
    for (const CBstr& text : class_.texts)
        ParseText(documentFactory, text);
}

// The SAX reader's own part of the gradebook's reading.
void WalkAll(SaxWalker& walker, const ClassTexts& class_)
{
    for (const CBstr& text : class_.texts)
        WalkSaxIdly(walker, text);
}

// The statistics reader's part of the gradebook's reading: every text, read beforehand,
// read into a learner's results of its own, which go after the clock stopped.
double TimeReaderAlone(const ClassTexts& class_)
{
    std::deque<LearnerSink> read;
    return TimeMilliseconds([&] {
        StatisticsFileReader reader;
        for (const CBstr& text : class_.texts)
            reader.ReadText(text, read.emplace_back(L""));
    });
}

// The platform's part of the writing: both files' bytes, composed beforehand, each file
// replaced (written, flushed to the disk and moved into place).
void ReplaceFiles(const ReportPaths& paths, const std::string& page, const std::string& table)
{
    ReplaceFileContent(paths.csv, table.data(), static_cast<DWORD>(table.size()));
    ReplaceFileContent(paths.html, page.data(), static_cast<DWORD>(page.size()));
}

// A report composed as the writing composes it, passed on a megabyte at a time, but to
// nothing.
template <class Compose>
void ComposeAlone(Compose compose)
{
    Utf8Out out([](std::string_view) {});
    compose(out);
    out.Finish();
}

template <class Compose>
std::string ComposedWhole(Compose compose)
{
    Utf8Out out;
    compose(out);
    return out.Take();
}

std::wstring CheckClass(const ClassResults& results)
{
    if (!results.unread.empty())
        return results.unread.front().fileName + L": " + results.unread.front().systemText;
    if (results.learners.size() != Learners || results.testNames.size() != TestsPerLearner)
        return L"read " + Number(static_cast<int>(results.learners.size())) + L" learners";
    return L"";
}

std::wstring Milliseconds(double value) { return FormatFixed(value, 1) + L" ms"; }

std::wstring Percent(double share) { return FormatFixed(100.0 * share, 0) + L" %"; }

// How far the whole report's ratio to its reference moved from round to round in the run.
BenchRow RatioRoundsRow(const Series& whole, const Series& floor)
{
    const Extremes rounds = ExtremesOf(RatiosPerRound(whole, floor));
    return {Section,
            L"whole report against files read + parse, its lowest and highest round",
            FormatFixed(rounds.lowest, 2) + L" x it",
            L"highest round: " + FormatFixed(rounds.highest, 2) + L" x it",
            L"",
            L"",
            L""};
}

// How far the same work's time moved from round to round in the run.
BenchRow TimeRoundsRow(const std::wstring& what, const Series& times)
{
    const Extremes rounds = ExtremesOf(times);
    const std::wstring spread =
        rounds.lowest > 0.0 ? FormatFixed(rounds.highest / rounds.lowest, 2) + L" x the fastest" : L"";
    return {Section, what + L", its fastest and slowest round", Milliseconds(rounds.lowest),
            L"slowest round: " + Milliseconds(rounds.highest), spread, L"", L""};
}

}  // namespace

std::vector<BenchRow> BenchGradebook()
{
    const TempFolder folder;
    WriteClass(folder);
    const ReportPaths paths{folder.Path(), folder / L"Журнал.html", folder / L"Журнал.csv"};
    const std::vector<std::wstring> files = ClassPaths(folder);
    const ClassTexts class_ = ReadTexts(files);
    const ComPtr<IClassFactory> documentFactory = DocumentClassFactory();
    SaxWalker walker;
    std::wstring failure;
    ClassResults results = ReadClass(folder.Path());
    const SYSTEMTIME made = {};
    const auto composePage = [&](Utf8Out& page) { ComposeHtmlReport(page, results, paths.folder, made); };
    const auto composeTable = [&](Utf8Out& table) { ComposeCsvReport(table, results); };
    const std::string page = ComposedWhole(composePage);
    const std::string table = ComposedWhole(composeTable);

    // The report of each round is made from what that round's ReadClass read; its
    // parts alone in the same rounds.
    enum Side : std::size_t { Files, Parse, SaxAlone, ReaderAlone, Read, Write, Page, Table, Replace };
    const std::vector<Series> times = RunRounds(RoundCount, {
        Timed([&] { ReadFiles(files); }),
        Timed([&] { ParseAll(documentFactory.Get(), class_); }),
        Timed([&] { WalkAll(walker, class_); }),
        [&] { return TimeReaderAlone(class_); },
        [&] {
            results = ClassResults();
            const double milliseconds = TimeMilliseconds([&] { results = ReadClass(folder.Path()); });
            if (failure.empty())
                failure = CheckClass(results);
            return milliseconds;
        },
        Timed([&] { WriteReports(paths, results); }),
        Timed([&] { ComposeAlone(composePage); }),
        Timed([&] { ComposeAlone(composeTable); }),
        Timed([&] { ReplaceFiles(paths, page, table); }),
    });

    const Series& write = times[Write];
    const Series whole = SumPerRound(times[Read], write);
    const Series floor = SumPerRound(times[Files], times[Parse]);
    const std::wstring size = FormatCount(Learners) + L" learners x " + FormatCount(TestsPerLearner) + L" tests x " +
                              FormatCount(TriesPerTest) + L" runs";
    const std::wstring floorReference = L"files read + parse alone: " + Milliseconds(Median(floor));
    const std::wstring readReference = L"ReadClass: " + Milliseconds(Median(times[Read]));
    const std::wstring wholeReference = L"whole report: " + Milliseconds(Median(whole));
    const std::wstring writeReference = L"page and table written: " + Milliseconds(Median(write));
    const double wholeRatio = MedianRatio(whole, floor);
    const double writingShare = MedianRatio(write, whole);
    const auto checked = [&](bool met) { return failure.empty() ? Verdict(met) : L"FAILED: " + failure; };
    return {
        {Section, L"whole report (ReadClass, page and table written), " + size, Milliseconds(Median(whole)),
         floorReference, FormatFixed(wholeRatio, 2) + L" x it",
         L"<= " + FormatFixed(WholeGoalRatio, 1) + L" x (files read + parse)", checked(wholeRatio <= WholeGoalRatio)},
        {Section, L"page and table composed and written (WriteReports)", Milliseconds(Median(write)), wholeReference,
         Percent(writingShare) + L" of it", L"<= " + Percent(WritingGoalShare) + L" of the whole",
         checked(writingShare <= WritingGoalShare)},
        {Section, L"ReadClass, " + size, Milliseconds(Median(times[Read])), floorReference,
         FormatFixed(MedianRatio(times[Read], floor), 2) + L" x it", L"", L""},
        {Section, L"files read and deciphered", Milliseconds(Median(times[Files])),
         L"files of " + FormatFixed(class_.bytes / 1048576.0, 1) + L" MB; " + readReference,
         Percent(MedianRatio(times[Files], times[Read])) + L" of ReadClass", L"", L""},
        {Section, L"parse alone (new document, loadXML, released)", Milliseconds(Median(times[Parse])), readReference,
         Percent(MedianRatio(times[Parse], times[Read])) + L" of ReadClass", L"", L""},
        {Section, L"SAX walk alone (the reader's parser, visits doing nothing)", Milliseconds(Median(times[SaxAlone])),
         L"parse alone: " + Milliseconds(Median(times[Parse])),
         FormatFixed(MedianRatio(times[SaxAlone], times[Parse]), 2) + L" x it", L"", L""},
        {Section, L"statistics reader alone (the texts read beforehand, each into a learner's results)",
         Milliseconds(Median(times[ReaderAlone])), L"SAX walk alone: " + Milliseconds(Median(times[SaxAlone])),
         FormatFixed(MedianRatio(times[ReaderAlone], times[SaxAlone]), 2) + L" x it", L"", L""},
        {Section, L"page composed alone", Milliseconds(Median(times[Page])), writeReference,
         Percent(MedianRatio(times[Page], write)) + L" of it", L"", L""},
        {Section, L"table composed alone", Milliseconds(Median(times[Table])), writeReference,
         Percent(MedianRatio(times[Table], write)) + L" of it", L"", L""},
        {Section, L"both files' bytes, composed beforehand, files replaced (written, flushed, moved) alone",
         Milliseconds(Median(times[Replace])), writeReference, Percent(MedianRatio(times[Replace], write)) + L" of it",
         L"", L""},
        RatioRoundsRow(whole, floor),
        TimeRoundsRow(L"ReadClass", times[Read]),
        TimeRoundsRow(L"parse alone", times[Parse]),
        TimeRoundsRow(L"SAX walk alone", times[SaxAlone]),
    };
}
