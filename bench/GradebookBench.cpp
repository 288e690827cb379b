#include "bench/GradebookBench.h"

#include <windows.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "bench/BrowserPaint.h"
#include "bench/DomWalk.h"
#include "bench/Inputs.h"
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
#include "gradebook/ReportFiles.h"
#include "model/StatisticsText.h"
#include "xml/SaxWalk.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kLearners = 1000;
constexpr int kTestsPerLearner = 100;
constexpr int kTriesPerTest = 3;
// The whole report against the least any reader of the files must spend: reading them,
// and the platform parser's parse of their texts.
constexpr double kWholeGoalRatio = 1.5;
// The page's and the table's share of the whole.
constexpr double kWritingGoalShare = 0.2;
// No page of the journal larger, so that a browser opens it in a moment.
constexpr double kLargestPageGoal = 4.0;
// A page a teacher opens shows within a second.
constexpr double kFirstPaintGoal = 1000.0;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The series of the section's sides.
struct GradebookTimes {
    Series files;
    Series parse;
    Series saxAlone;
    Series readerAlone;
    Series read;
    Series write;
    Series page;
    Series table;
    Series replace;
    Series replaceAtOnce;
};

std::wstring Number(int value) { return std::to_wstring(value); }

std::vector<std::wstring> ClassPaths(const TempFolder& folder)
{
    std::vector<std::wstring> paths;
    for (int learner = 0; learner < kLearners; ++learner)
        paths.push_back(folder / (L"Ученик " + Number(learner) + L".res"));
    return paths;
}

void WriteClass(const TempFolder& folder)
{
    const std::vector<std::wstring> paths = ClassPaths(folder);
    for (int learner = 0; learner < kLearners; ++learner)
        WriteEncipheredFile(paths[learner], LearnerStatisticsText(learner, kTestsPerLearner, kTriesPerTest));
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

// The journal's pages as the writing composes them: the tests' pages, then the page
// that links them.
template <class Page>
void ComposePages(const ClassResults& results, const ReportPaths& paths, Page page)
{
    const SYSTEMTIME made = {};
    const LearnerRows rows = RowsOf(results);
    const PageLinks links = LinksOf(paths.html);
    for (std::size_t index = 0; index < results.testNames.size(); ++index) {
        page(paths.testPages + TestPageName(index),
             [&](Utf8Out& out) { ComposeTestPage(out, results, rows, index, made, links); });
    }
    page(paths.html, [&](Utf8Out& out) { ComposeHtmlReport(out, results, rows, paths.folder, made, links); });
}

// A file's path and its bytes.
using ComposedFile = std::pair<std::wstring, std::string>;

// The platform's part of the writing: every file's bytes, composed beforehand, each file
// replaced (written, flushed to the disk and moved into place).
void ReplaceFiles(const std::vector<ComposedFile>& composed)
{
    for (const auto& [path, bytes] : composed)
        ReplaceFileContent(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// The same through the threads WriteReports writes with, a megabyte at a time as the
// composing passes them on, several files flushed and moved at once.
void ReplaceFilesAtOnce(const std::vector<ComposedFile>& composed)
{
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    ReportFiles files;
    for (const auto& [path, bytes] : composed) {
        files.Begin(path);
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            files.Write(std::string_view(bytes).substr(at, kPiece));
        files.Commit();
    }
    files.Wait();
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
    if (results.learners.size() != kLearners || results.testNames.size() != kTestsPerLearner)
        return L"read " + Number(static_cast<int>(results.learners.size())) + L" learners";
    return L"";
}

std::wstring Milliseconds(double value) { return FormatFixed(value, 1) + L" ms"; }

std::wstring Percent(double share) { return FormatFixed(100.0 * share, 0) + L" %"; }

std::wstring Megabytes(double bytes) { return FormatFixed(bytes / kMegabyte, 1) + L" MB"; }

// The largest of the journal's pages against the goal a browser opens comfortably.
BenchRow LargestPageRow(const std::vector<ComposedFile>& composed, const std::wstring& size)
{
    double largest = 0.0;
    double pages = 0.0;
    for (std::size_t file = 1; file < composed.size(); ++file) {
        largest = std::max(largest, static_cast<double>(composed[file].second.size()));
        pages += static_cast<double>(composed[file].second.size());
    }
    return {.measure = L"largest page of the journal, " + size,
            .figure = Megabytes(largest),
            .reference = L"the journal's page: " + Megabytes(static_cast<double>(composed.back().second.size())) +
                         L"; " + FormatCount(static_cast<long long>(composed.size() - 1)) + L" pages, " +
                         Megabytes(pages) + L" in all",
            .goal = L"<= " + FormatFixed(kLargestPageGoal, 0) + L" MB",
            .verdict = Verdict(largest / kMegabyte <= kLargestPageGoal)};
}

// The first paint of each page against the goal, beside a page of one line's.
std::vector<BenchRow> FirstPaintRows(const std::vector<std::pair<std::wstring, const ComposedFile*>>& pages,
                                     const std::wstring& oneLine)
{
    std::vector<std::wstring> paths{oneLine};
    for (const auto& [name, file] : pages)
        paths.push_back(file->first);
    std::vector<Series> times;
    std::wstring failure;
    try {
        times = FirstPaintTimes(paths, kRoundCount);
    } catch (const CError& error) {
        failure = L"FAILED: " + error.GetFullText();
        times.assign(paths.size(), Series{});
    }
    std::vector<BenchRow> rows;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const Series& paint = times[page + 1];
        rows.push_back({.measure = L"headless Chromium, " + pages[page].first + L" (" +
                                   Megabytes(static_cast<double>(pages[page].second->second.size())) +
                                   L") from its load to its first paint",
                        .figure = Milliseconds(Median(paint)),
                        .reference = L"a page of one line: " + Milliseconds(Median(times[0])),
                        .relation = FormatFixed(MedianRatio(paint, times[0]), 1) + L" x it",
                        .goal = L"< " + FormatFixed(kFirstPaintGoal, 0) + L" ms",
                        .verdict = failure.empty() ? Verdict(Median(paint) < kFirstPaintGoal) : failure});
    }
    return rows;
}

// The largest of the tests' pages.
const ComposedFile* LargestTestPage(const std::vector<ComposedFile>& composed)
{
    const ComposedFile* largest = &composed[1];
    for (std::size_t file = 1; file + 1 < composed.size(); ++file) {
        if (composed[file].second.size() > largest->second.size())
            largest = &composed[file];
    }
    return largest;
}

// How far the whole report's ratio to its reference moved from round to round in the run.
BenchRow RatioRoundsRow(const Series& whole, const Series& floor)
{
    const Extremes rounds = ExtremesOf(RatiosPerRound(whole, floor));
    return {.measure = L"whole report against files read + parse, its lowest and highest round",
            .figure = FormatFixed(rounds.lowest, 2) + L" x it",
            .reference = L"highest round: " + FormatFixed(rounds.highest, 2) + L" x it"};
}

// How far the same work's time moved from round to round in the run.
BenchRow TimeRoundsRow(const std::wstring& what, const Series& times)
{
    const Extremes rounds = ExtremesOf(times);
    const std::wstring spread =
        rounds.lowest > 0.0 ? FormatFixed(rounds.highest / rounds.lowest, 2) + L" x the fastest" : L"";
    return {.measure = what + L", its fastest and slowest round",
            .figure = Milliseconds(rounds.lowest),
            .reference = L"slowest round: " + Milliseconds(rounds.highest),
            .relation = spread};
}

}  // namespace

std::vector<BenchRow> BenchGradebook()
{
    const TempFolder folder;
    WriteClass(folder);
    const ReportPaths paths{folder.Path(), folder / L"Журнал.html", folder / L"Журнал.csv",
                            TestPagesFolder(folder / L"Журнал.html")};
    const std::vector<std::wstring> files = ClassPaths(folder);
    const ClassTexts class_ = ReadTexts(files);
    const ComPtr<IClassFactory> documentFactory = DocumentClassFactory();
    SaxWalker walker;
    std::wstring failure;
    ClassResults results = ReadClass(folder.Path());
    const auto composeTable = [&](Utf8Out& table) { ComposeCsvReport(table, results); };
    WriteReports(paths, results);
    std::vector<ComposedFile> composed{{paths.csv, ComposedWhole(composeTable)}};
    ComposePages(results, paths, [&](const std::wstring& path, const auto& compose) {
        composed.emplace_back(path, ComposedWhole(compose));
    });

    // The report of each round is made from what that round's ReadClass read; its
    // parts alone in the same rounds.
    GradebookTimes times;
    RunRoundsInto(kRoundCount, {
        {&times.files, Timed([&] { ReadFiles(files); })},
        {&times.parse, Timed([&] { ParseAll(documentFactory.Get(), class_); })},
        {&times.saxAlone, Timed([&] { WalkAll(walker, class_); })},
        {&times.readerAlone, [&] { return TimeReaderAlone(class_); }},
        {&times.read, [&] {
             results = ClassResults();
             const double milliseconds = TimeMilliseconds([&] { results = ReadClass(folder.Path()); });
             if (failure.empty())
                 failure = CheckClass(results);
             return milliseconds;
         }},
        {&times.write, Timed([&] { WriteReports(paths, results); })},
        {&times.page, Timed([&] {
             ComposePages(results, paths, [](const std::wstring&, const auto& compose) { ComposeAlone(compose); });
         })},
        {&times.table, Timed([&] { ComposeAlone(composeTable); })},
        {&times.replace, Timed([&] { ReplaceFiles(composed); })},
        {&times.replaceAtOnce, Timed([&] { ReplaceFilesAtOnce(composed); })},
    });

    const Series& write = times.write;
    const Series whole = SumPerRound(times.read, write);
    const Series floor = SumPerRound(times.files, times.parse);
    const std::wstring size = FormatCount(kLearners) + L" learners x " + FormatCount(kTestsPerLearner) + L" tests x " +
                              FormatCount(kTriesPerTest) + L" runs";
    const std::wstring floorReference = L"files read + parse alone: " + Milliseconds(Median(floor));
    const std::wstring readReference = L"ReadClass: " + Milliseconds(Median(times.read));
    const std::wstring wholeReference = L"whole report: " + Milliseconds(Median(whole));
    const std::wstring oneLine = folder / L"one-line.html";
    WriteBytes(oneLine, "<!DOCTYPE html>\n<html lang=\"ru\">\n<head><meta charset=\"utf-8\"><title>Журнал</title>"
                        "</head>\n<body><p>Журнал класса</p></body>\n</html>\n");
    std::vector<BenchRow> paintRows =
        FirstPaintRows({{L"the journal's page", &composed.back()}, {L"the largest test's page", LargestTestPage(composed)}},
                       oneLine);
    const std::wstring writeReference = L"page and table written: " + Milliseconds(Median(write));
    const double wholeRatio = MedianRatio(whole, floor);
    const double writingShare = MedianRatio(write, whole);
    const auto checked = [&](bool met) { return failure.empty() ? Verdict(met) : L"FAILED: " + failure; };
    return {
        {.measure = L"whole report (ReadClass, page and table written), " + size,
         .figure = Milliseconds(Median(whole)),
         .reference = floorReference,
         .relation = FormatFixed(wholeRatio, 2) + L" x it",
         .goal = L"<= " + FormatFixed(kWholeGoalRatio, 1) + L" x (files read + parse)",
         .verdict = checked(wholeRatio <= kWholeGoalRatio)},
        {.measure = L"page and table composed and written (WriteReports)",
         .figure = Milliseconds(Median(write)),
         .reference = wholeReference,
         .relation = Percent(writingShare) + L" of it",
         .goal = L"<= " + Percent(kWritingGoalShare) + L" of the whole",
         .verdict = checked(writingShare <= kWritingGoalShare)},
        {.measure = L"ReadClass, " + size,
         .figure = Milliseconds(Median(times.read)),
         .reference = floorReference,
         .relation = FormatFixed(MedianRatio(times.read, floor), 2) + L" x it"},
        {.measure = L"files read and deciphered",
         .figure = Milliseconds(Median(times.files)),
         .reference = L"files of " + Megabytes(class_.bytes) + L"; " + readReference,
         .relation = Percent(MedianRatio(times.files, times.read)) + L" of ReadClass"},
        {.measure = L"parse alone (new document, loadXML, released)",
         .figure = Milliseconds(Median(times.parse)),
         .reference = readReference,
         .relation = Percent(MedianRatio(times.parse, times.read)) + L" of ReadClass"},
        {.measure = L"SAX walk alone (the reader's parser, visits doing nothing)",
         .figure = Milliseconds(Median(times.saxAlone)),
         .reference = L"parse alone: " + Milliseconds(Median(times.parse)),
         .relation = FormatFixed(MedianRatio(times.saxAlone, times.parse), 2) + L" x it"},
        {.measure = L"statistics reader alone (the texts read beforehand, each into a learner's results)",
         .figure = Milliseconds(Median(times.readerAlone)),
         .reference = L"SAX walk alone: " + Milliseconds(Median(times.saxAlone)),
         .relation = FormatFixed(MedianRatio(times.readerAlone, times.saxAlone), 2) + L" x it"},
        {.measure = L"pages composed alone",
         .figure = Milliseconds(Median(times.page)),
         .reference = writeReference,
         .relation = Percent(MedianRatio(times.page, write)) + L" of it"},
        {.measure = L"table composed alone",
         .figure = Milliseconds(Median(times.table)),
         .reference = writeReference,
         .relation = Percent(MedianRatio(times.table, write)) + L" of it"},
        {.measure = L"every file's bytes, composed beforehand, files replaced (written, flushed, moved) alone",
         .figure = Milliseconds(Median(times.replace)),
         .reference = writeReference,
         .relation = Percent(MedianRatio(times.replace, write)) + L" of it"},
        {.measure = L"the same files replaced as WriteReports replaces them, several flushed and moved at once, alone",
         .figure = Milliseconds(Median(times.replaceAtOnce)),
         .reference = writeReference,
         .relation = Percent(MedianRatio(times.replaceAtOnce, write)) + L" of it"},
        LargestPageRow(composed, size),
        paintRows[0],
        paintRows[1],
        RatioRoundsRow(whole, floor),
        TimeRoundsRow(L"ReadClass", times.read),
        TimeRoundsRow(L"parse alone", times.parse),
        TimeRoundsRow(L"SAX walk alone", times.saxAlone),
    };
}
