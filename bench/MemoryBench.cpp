#include "bench/MemoryBench.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <array>
#include <string>

#include "bench/DomWalk.h"
#include "bench/Inputs.h"
#include "bench/Rounds.h"
#include "common/Cipher.h"
#include "common/ComHolders.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/Numbers.h"
#include "gradebook/Gradebook.h"
#include "gradebook/ClassResults.h"
#include "gradebook/Report.h"
#include "model/TestLoader.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/StartedProcess.h"
#include "tests/support/TempFolder.h"
#include "xml/SaxWalk.h"

namespace {

constexpr wchar_t kPeakSwitch[] = L"--peak";
constexpr int kAnswersPerQuestion = 4;
constexpr std::array<int, 2> kQuestionCounts = {10000, 50000};
constexpr int kLearners = 1000;
constexpr int kTestsPerLearner = 100;
constexpr int kTriesPerTest = 3;
// A load's or the gradebook's peak against the SAX walk's own over the same input.
constexpr double kPeakFactor = 1.2;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The pieces of work a child process measures, by the word that names them.
constexpr wchar_t kNothing[] = L"nothing";
constexpr wchar_t kLoad[] = L"load";
constexpr wchar_t kWalk[] = L"walk";
constexpr wchar_t kGradebook[] = L"gradebook";
constexpr wchar_t kClassWalk[] = L"class-walk";
constexpr wchar_t kClassResults[] = L"class-results";
constexpr wchar_t kTestModel[] = L"test-model";

std::wstring Number(int value) { return std::to_wstring(value); }

void WalkText(const CBstr& text)
{
    SaxWalker walker;
    WalkSaxIdly(walker, text);
}

// A test loaded as Examdesk loads it; a box shown fails the work.
void LoadTestFile(const std::wstring& path)
{
    const MessageBoxCatcher boxes;
    Test test;
    TestLoader::LoadTest(path, test);
    CheckState(boxes.Boxes().empty() && !test.Questions.empty());
}

// The statistics files' texts read as ReadClass reads them, a few at a time, each few
// walked and let go before the next are read.
void WalkClass(const std::wstring& folder)
{
    const std::vector<FolderEntry> files = FilesInFolder(folder, L"*.res");
    for (std::size_t first = 0; first < files.size(); first += kStatisticsTextsReadAtOnce) {
        std::vector<CBstr> texts;
        for (std::size_t index = first; index < std::min(files.size(), first + kStatisticsTextsReadAtOnce); ++index)
            texts.push_back(ReadEncipheredBstr(folder + files[index].name));
        for (const CBstr& text : texts)
            WalkText(text);
    }
}

// The test of that many questions as LoadTest leaves it, each question's list of
// answers of its size, made from the texts the test file was written from, no file read:
// what any loader of the test holds.
void MakeTestModel(int questions)
{
    Test test;
    test.Questions.reserve(static_cast<std::size_t>(questions));
    for (int number = 1; number <= questions; ++number) {
        Question& question = test.AddQuestion();
        question.SetText(TestQuestionText(number));
        question.RightAnswer = TestRightAnswer(number, kAnswersPerQuestion);
        question.Answers.reserve(kAnswersPerQuestion);
        for (int answer = 1; answer <= kAnswersPerQuestion; ++answer)
            question.AddAnswer().SetText(TestAnswerText(answer));
    }
}

// The class's results as ReadClass leaves them, each test's runs in a list of their
// size, made from the statistics the files were written from, no file read: what any
// report of the class holds.
void MakeClassResults()
{
    std::vector<LearnerResults> learners;
    for (int learner = 0; learner < kLearners; ++learner) {
        const LearnerStatistics statistics = LearnerStatisticsOf(learner, kTestsPerLearner, kTriesPerTest);
        LearnerSink sink(L"Ученик " + Number(learner));
        for (const auto& [name, runs] : statistics.tries)
            sink.Test(name, statistics.questionNumbers.at(name)).assign(runs.begin(), runs.end());
        learners.push_back(std::move(sink.results));
    }
}

// The class read and its journal written into its folder, as Gradebook.exe does.
void WriteJournal(const std::wstring& folder)
{
    const std::wstring page = folder + L"Журнал.html";
    const ReportPaths paths{folder, page, folder + L"Журнал.csv", TestPagesFolder(page)};
    const ClassResults results = ReadClass(folder);
    CheckState(results.unread.empty() && !results.learners.empty());
    WriteReports(paths, results);
}

// A folder comes without its last separator, which would escape the quote after it; the
// test to make alone comes as its number of questions.
void DoWork(const std::wstring& work, const std::wstring& path)
{
    if (work == kLoad)
        LoadTestFile(path);
    else if (work == kWalk)
        WalkText(ReadEncipheredBstr(path));
    else if (work == kGradebook)
        WriteJournal(AsFolder(path));
    else if (work == kClassWalk)
        WalkClass(AsFolder(path));
    else if (work == kClassResults)
        MakeClassResults();
    else if (work == kTestModel)
        MakeTestModel(std::stoi(path));
    else
        CheckState(work == kNothing);
}

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    CheckLastError(GetModuleFileNameW(nullptr, path, MAX_PATH) != 0);
    return path;
}

// The work done in a new process of the benchmark program: its peak working set in MB.
double PeakMegabytes(const std::wstring& work, const std::wstring& path)
{
    const StartedProcess child(L"\"" + OwnPath() + L"\" " + kPeakSwitch + L" " + work + L" \"" + path + L"\"");
    CheckLastError(WaitForSingleObject(child.Handle(), INFINITE) == WAIT_OBJECT_0);
    DWORD kilobytes = 0;
    CheckLastError(GetExitCodeProcess(child.Handle(), &kilobytes) != FALSE);
    if (kilobytes == 0)
        Refuse(L"the " + work + L" process failed");
    return kilobytes / 1024.0;
}

// A side of the rounds whose figure is a peak in MB instead of a time.
TimedRun PeakSide(const std::wstring& work, std::wstring path)
{
    if (path.ends_with(L'\\'))
        path.pop_back();
    return [work, path] { return PeakMegabytes(work, path); };
}

double FileMegabytes(const std::wstring& path)
{
    return static_cast<double>(ReadBytes(path).size()) / kMegabyte;
}

std::wstring Megabytes(const Series& peaks) { return FormatFixed(Median(peaks), 1) + L" MB"; }

// A peak against the walk's over the same input, and per MB of that input.
BenchRow PeakRow(const std::wstring& measure, const Series& peaks, const Series& walkPeaks, double inputMegabytes)
{
    const double factor = MedianRatio(peaks, walkPeaks);
    return {.measure = measure + L", peak working set",
            .figure = Megabytes(peaks) + L", " + FormatFixed(Median(peaks) / inputMegabytes, 1) + L" MB per MB read",
            .reference = L"SAX walk alone of the same " + FormatFixed(inputMegabytes, 1) + L" MB: " +
                         Megabytes(walkPeaks),
            .relation = FormatFixed(factor, 2) + L" x the walk's peak",
            .goal = L"<= " + FormatFixed(kPeakFactor, 1) + L" x",
            .verdict = Verdict(factor <= kPeakFactor)};
}

// A class of learners who each took every test.
void WriteClass(const std::wstring& folder)
{
    for (int learner = 0; learner < kLearners; ++learner) {
        WriteEncipheredFile(folder + L"Ученик " + Number(learner) + L".res",
                            LearnerStatisticsText(learner, kTestsPerLearner, kTriesPerTest));
    }
}

double FolderMegabytes(const std::wstring& folder)
{
    double megabytes = 0.0;
    for (const FolderEntry& entry : FilesInFolder(folder, L"*.res"))
        megabytes += static_cast<double>(entry.size) / kMegabyte;
    return megabytes;
}

struct PeakTimes {
    Series load;
    Series walk;
    // The loaded test alone.
    Series model;
};

}  // namespace

bool IsPeakRun(int argc, wchar_t** argv) { return argc == 4 && std::wstring(argv[1]) == kPeakSwitch; }

int RunPeak(int, wchar_t** argv)
{
    try {
        DoWork(argv[2], argv[3]);
    } catch (const CError&) {
        return 0;
    }
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return static_cast<int>(counters.PeakWorkingSetSize / 1024);
}

std::vector<BenchRow> BenchMemory()
{
    const TempFolder folder;
    std::vector<std::wstring> tests;
    for (const int questions : kQuestionCounts) {
        tests.push_back(folder / (L"load-" + Number(questions) + L".tst"));
        WriteEncipheredFile(tests.back(), TestFileText(questions, kAnswersPerQuestion));
    }
    const TempFolder class_;
    WriteClass(class_.Path());

    Series base;
    std::vector<PeakTimes> loads(tests.size());
    PeakTimes gradebook;
    Series classResults;
    std::vector<BoundRun> sides{{&base, PeakSide(kNothing, folder.Path())},
                                {&gradebook.load, PeakSide(kGradebook, class_.Path())},
                                {&gradebook.walk, PeakSide(kClassWalk, class_.Path())},
                                {&classResults, PeakSide(kClassResults, folder.Path())}};
    for (std::size_t size = 0; size < tests.size(); ++size) {
        sides.push_back({&loads[size].load, PeakSide(kLoad, tests[size])});
        sides.push_back({&loads[size].walk, PeakSide(kWalk, tests[size])});
        sides.push_back({&loads[size].model, PeakSide(kTestModel, Number(kQuestionCounts[size]))});
    }
    RunRoundsInto(kRoundCount, sides);

    // Every peak holds the process's own memory: the program, Wine's libraries, COM.
    std::vector<BenchRow> rows{{.measure = L"the benchmark's process doing nothing, peak working set",
                                .figure = Megabytes(base)}};
    for (std::size_t size = 0; size < tests.size(); ++size) {
        const std::wstring questions = FormatCount(kQuestionCounts[size]) + L" questions";
        rows.push_back(PeakRow(L"LoadTest, " + questions, loads[size].load, loads[size].walk, FileMegabytes(tests[size])));
        rows.push_back({.measure = L"the loaded test alone, made with no file read, " + questions + L", peak working set",
                        .figure = Megabytes(loads[size].model),
                        .reference = L"SAX walk alone of the file: " + Megabytes(loads[size].walk),
                        .relation = FormatFixed(MedianRatio(loads[size].model, loads[size].walk), 2) +
                                    L" x the walk's peak"});
    }
    const std::wstring className = FormatCount(kLearners) + L" learners x " + FormatCount(kTestsPerLearner) +
                                 L" tests x " + FormatCount(kTriesPerTest) + L" runs";
    const double classMegabytes = FolderMegabytes(class_.Path());
    rows.push_back(PeakRow(L"Gradebook (ReadClass and WriteReports), " + className, gradebook.load, gradebook.walk,
                           classMegabytes));
    // What the class's results alone hold, against the walk and against Gradebook.
    rows.push_back({.measure = L"the class's results alone, made with no file read, " + className + L", peak working set",
                    .figure = Megabytes(classResults),
                    .reference = L"SAX walk alone of the class's " + FormatFixed(classMegabytes, 1) +
                                 L" MB: " + Megabytes(gradebook.walk),
                    .relation = FormatFixed(MedianRatio(classResults, gradebook.walk), 2) + L" x the walk's peak"});
    rows.push_back({.measure = L"Gradebook against the class's results alone, peak working set",
                    .figure = Megabytes(gradebook.load),
                    .reference = L"the results alone: " + Megabytes(classResults),
                    .relation = FormatFixed(MedianRatio(gradebook.load, classResults), 2) + L" x the results' peak"});
    return rows;
}
