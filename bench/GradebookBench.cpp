#include "bench/GradebookBench.h"

#include <windows.h>

#include <string>
#include <vector>

#include "bench/Rounds.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"
#include "gradebook/Gradebook.h"
#include "model/StatisticsText.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

constexpr int Learners = 1000;
constexpr int TestsPerLearner = 100;
constexpr int TriesPerTest = 3;
// "Well under a second" for the whole report of such a class.
constexpr double GoalMs = 500.0;
const std::wstring Section = L"Gradebook";

std::wstring Number(int value) { return std::to_wstring(value); }

// One learner's statistics in the written layout: every learner took every test.
std::wstring LearnerText(int learner)
{
    std::map<std::wstring, std::vector<TryRecord>> tries;
    std::map<std::wstring, std::int32_t> questionNumbers;
    for (int test = 0; test < TestsPerLearner; ++test) {
        const std::wstring name = L"Тест по истории " + Number(test);
        questionNumbers[name] = 20;
        for (int run = 0; run < TriesPerTest; ++run)
            tries[name].push_back(TryRecord{(learner + test + run) % 21});
    }
    return ComposeStatisticsText(tries, questionNumbers);
}

void WriteClass(const TempFolder& folder)
{
    for (int learner = 0; learner < Learners; ++learner)
        WriteEncipheredFile(folder / (L"Ученик " + Number(learner) + L".res"), LearnerText(learner));
}

// What any reader of these files pays before its own work: each deciphered text parsed
// into a new document with the reader's settings, the texts read beforehand.
double ParseAloneMilliseconds(const std::vector<std::wstring>& texts)
{
    return TimeMilliseconds([&] {
        for (const std::wstring& text : texts) {
            XmlEnumerator reader;
            reader.LoadText(text);
        }
    });
}

std::vector<std::wstring> ClassTexts(const TempFolder& folder)
{
    std::vector<std::wstring> texts;
    for (int learner = 0; learner < Learners; ++learner)
        texts.push_back(ReadEncipheredFile(folder / (L"Ученик " + Number(learner) + L".res")));
    return texts;
}

std::wstring CheckClass(const ClassResults& results)
{
    if (!results.unread.empty())
        return results.unread.front().fileName + L": " + results.unread.front().reason;
    if (results.learners.size() != Learners || results.testNames.size() != TestsPerLearner)
        return L"read " + Number(static_cast<int>(results.learners.size())) + L" learners";
    return L"";
}

std::wstring Milliseconds(double value) { return FormatFixed(value, 1) + L" ms"; }

}  // namespace

std::vector<BenchRow> BenchGradebook()
{
    TempFolder folder;
    WriteClass(folder);
    const ReportPaths paths{folder.Path(), folder / L"Журнал.html", folder / L"Журнал.csv"};
    std::wstring failure;

    const std::vector<std::wstring> texts = ClassTexts(folder);

    // Each round parses the texts alone, then makes the whole report: both in one round.
    std::vector<double> parseAlone;
    std::vector<double> reading;
    std::vector<double> writing;
    std::vector<double> whole;
    std::vector<double> parseShares;
    for (int round = 0; round <= RoundCount; ++round) {
        const double parse = ParseAloneMilliseconds(texts);
        ClassResults results;
        const double read = TimeMilliseconds([&] { results = ReadClass(folder.Path()); });
        const double written = TimeMilliseconds([&] { WriteReports(paths, results); });
        if (failure.empty())
            failure = CheckClass(results);
        // The first round warms the file cache and the DOM up.
        if (round == 0)
            continue;
        parseAlone.push_back(parse);
        reading.push_back(read);
        writing.push_back(written);
        whole.push_back(read + written);
        parseShares.push_back(parse / (read + written));
    }

    const std::wstring size = FormatCount(Learners) + L" learners x " + FormatCount(TestsPerLearner) + L" tests";
    const std::wstring reference = L"parse alone: " + Milliseconds(Median(parseAlone));
    const std::wstring verdict = failure.empty() ? Verdict(Median(whole) <= GoalMs) : L"FAILED: " + failure;
    const std::wstring parseShare = L"the parse " + FormatFixed(100.0 * Median(parseShares), 0) + L" % of it";
    return {{Section, L"ReadClass, " + size, Milliseconds(Median(reading)), reference, L"", L"", L""},
            {Section, L"page and table written, " + size, Milliseconds(Median(writing)), L"", L"", L"", L""},
            {Section, L"whole report, " + size, Milliseconds(Median(whole)), reference, parseShare,
             L"<= " + FormatFixed(GoalMs, 0) + L" ms", verdict}};
}
