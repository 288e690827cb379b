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
#include "gradebook/Gradebook.h"
#include "model/StatisticsText.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int Learners = 1000;
constexpr int TestsPerLearner = 100;
constexpr int TriesPerTest = 3;
// The whole report of such a class in well under a second: at most half of one.
constexpr double GoalMs = 500.0;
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
        const std::wstring text = ReadEncipheredFile(path);
        read.bytes += 2.0 * static_cast<double>(text.size());
        read.texts.emplace_back(text);
    }
    return read;
}

// Every file read and deciphered, as the reader does first.
void ReadFiles(const std::vector<std::wstring>& paths)
{
    for (const std::wstring& path : paths)
        ReadEncipheredFile(path);
}

// The parser's own part of reading: each text parsed into a new document made with
// the reader's settings, and the document released.
void ParseAll(IClassFactory* documentFactory, const ClassTexts& class_)
{
    for (const CBstr& text : class_.texts)
        ParseText(documentFactory, text);
}

// The DOM's part of the walk: each document parsed and released with the clock stopped.
double TimeDomWalks(IClassFactory* documentFactory, const ClassTexts& class_)
{
    double milliseconds = 0.0;
    for (const CBstr& text : class_.texts) {
        const ComPtr<IXMLDOMDocument> document = ParseText(documentFactory, text);
        ComPtr<IXMLDOMElement> root;
        CheckHResult(document->get_documentElement(root.Put()));
        milliseconds += TimeMilliseconds([&] { WalkDom(root.Get(), 2); });
    }
    return milliseconds;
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

}  // namespace

std::vector<BenchRow> BenchGradebook()
{
    const TempFolder folder;
    WriteClass(folder);
    const ReportPaths paths{folder.Path(), folder / L"Журнал.html", folder / L"Журнал.csv"};
    const std::vector<std::wstring> files = ClassPaths(folder);
    const ClassTexts class_ = ReadTexts(files);
    const ComPtr<IClassFactory> documentFactory = DocumentFactory();
    std::wstring failure;
    ClassResults results;

    // The parts of reading first, then the whole run: the report of each round is made
    // from what that round's ReadClass read.
    enum Side : std::size_t { Files, Parse, DomWalk, Read, Write };
    const std::vector<Series> times = RunRounds(RoundCount, {
        Timed([&] { ReadFiles(files); }),
        Timed([&] { ParseAll(documentFactory.Get(), class_); }),
        [&] { return TimeDomWalks(documentFactory.Get(), class_); },
        [&] {
            results = ClassResults();
            const double milliseconds = TimeMilliseconds([&] { results = ReadClass(folder.Path()); });
            if (failure.empty())
                failure = CheckClass(results);
            return milliseconds;
        },
        Timed([&] { WriteReports(paths, results); }),
    });

    const Series& read = times[Read];
    const Series whole = SumPerRound(read, times[Write]);
    const std::wstring size = FormatCount(Learners) + L" learners x " + FormatCount(TestsPerLearner) + L" tests x " +
                              FormatCount(TriesPerTest) + L" runs";
    const std::wstring parseReference = L"parse alone: " + Milliseconds(Median(times[Parse]));
    const std::wstring readReference = L"ReadClass: " + Milliseconds(Median(read));
    const std::wstring filesSize = L"files of " + FormatFixed(class_.bytes / 1048576.0, 1) + L" MB";
    const double wholeMs = Median(whole);
    const std::wstring verdict = failure.empty() ? Verdict(wholeMs <= GoalMs) : L"FAILED: " + failure;
    return {
        {Section, L"whole report (ReadClass, page and table written), " + size, Milliseconds(wholeMs), parseReference,
         L"the parse " + Percent(MedianRatio(times[Parse], whole)) + L" of it", L"well under 1 s: <= " + FormatFixed(GoalMs, 0) + L" ms", verdict},
        {Section, L"ReadClass, " + size, Milliseconds(Median(read)), parseReference,
         FormatFixed(MedianRatio(read, times[Parse]), 2) + L" x the parse", L"", L""},
        {Section, L"files read and deciphered", Milliseconds(Median(times[Files])), filesSize,
         Percent(MedianRatio(times[Files], read)) + L" of ReadClass", L"", L""},
        {Section, L"parse alone (new document, loadXML, released)", Milliseconds(Median(times[Parse])), readReference,
         Percent(MedianRatio(times[Parse], read)) + L" of ReadClass", L"", L""},
        {Section, L"DOM calls of the walk alone", Milliseconds(Median(times[DomWalk])), readReference,
         Percent(MedianRatio(times[DomWalk], read)) + L" of ReadClass", L"", L""},
        {Section, L"page and table written", Milliseconds(Median(times[Write])), L"whole report: " + Milliseconds(wholeMs),
         Percent(MedianRatio(times[Write], whole)) + L" of it", L"", L""},
    };
}
