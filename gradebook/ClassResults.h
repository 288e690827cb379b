// A class's results: each learner's runs of each test, learners and tests in Russian
// alphabetical order, the names that may belong to one learner, and the files that need
// the teacher's attention: those that could not be read and those Examdesk set aside.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gradebook/FileTrouble.h"
#include "model/ClassList.h"
#include "model/TestKeys.h"
#include "model/Results.h"
#include "model/StatisticsReader.h"

// One learner's runs of one test, in the order they were run.
struct TestRuns {
    std::int32_t questionCount = 0;
    std::vector<TryRecord> runs;
};

struct LearnerResults {
    std::wstring learner;
    // By test name, as the statistics file names the test.
    std::map<std::wstring, TestRuns> tests;
    // The folder's class list does not name the learner.
    bool notOnList = false;
};

// A learner's results as the statistics reader reads them from the learner's file.
class LearnerSink final : public StatisticsSink {
public:
    explicit LearnerSink(std::wstring learner) : results{std::move(learner), {}} {}

    std::vector<TryRecord>& Test(std::wstring name, std::int32_t questionCount) override;

    LearnerResults results;
};

// Raises CError (Refuse), naming the test and the run, when a run holds more right
// answers than its test has questions, or more points than its questions were worth: a
// share beyond the whole is damaged data, never a figure of the report.
void CheckRunsWithinTheirTests(const LearnerResults& learner);

// The first, the best (the earliest of equally good ones) and the last of a learner's
// runs of a test, as positions among them.
struct RunPicks {
    std::size_t first = 0;
    std::size_t best = 0;
    std::size_t last = 0;
};

// None when there was no run. Runs that count points are compared by their share of
// the points, the others by their right answers.
std::optional<RunPicks> PickRuns(const TestRuns& test);

// Whether the run counts points: its test counted them when it was run.
bool CountsPoints(const TryRecord& run);
// Whether any of the runs does.
bool AnyCountsPoints(const std::vector<TryRecord>& runs);

// A learner's last runs across the tests they took: the sums of right answers and of
// questions over the tests with at least one run.
struct LearnerTotals {
    std::size_t testsTaken = 0;
    std::size_t runs = 0;
    std::int64_t lastRight = 0;
    std::int64_t questions = 0;
};

LearnerTotals TotalOf(const LearnerResults& learner);

struct UnreadFile {
    std::wstring fileName;
    FileTrouble trouble = FileTrouble::Damaged;
    // The system's own text of the failure.
    std::wstring systemText;
};

// A statistics file that Examdesk renamed because it could not read it: the runs in it
// are not in the report.
struct SetAsideFile {
    std::wstring fileName;
    std::uint64_t size = 0;
    // Local time.
    SYSTEMTIME lastWrite = {};
};

struct ClassResults {
    std::vector<LearnerResults> learners;
    // Every test that some learner's statistics name.
    std::vector<std::wstring> testNames;
    std::vector<UnreadFile> unread;
    std::vector<SetAsideFile> setAside;
    // Positions in `learners` of names that differ only in letter case, "ё" for "е" or
    // white space: possibly one learner signed in two ways. Each group in the order of
    // the learners, the groups in the order of their first names.
    std::vector<std::vector<std::size_t>> similarNames;
    // The test files found, by test name.
    std::map<std::wstring, TestKey> testKeys;
};

// The class list as the roll: every learner it names who has no statistics file joins
// the learners without runs, and every learner it does not name is marked so; names
// compared as the file system compares the statistics files' names.
void JoinClassList(std::vector<LearnerResults>& learners, const ClassList& list);

// Whether any run of any learner counts points.
bool ClassCountsPoints(const ClassResults& results);

// Puts learners, tests and files in Russian alphabetical order, collects the names of
// the tests and finds the similar names.
ClassResults GatherClass(std::vector<LearnerResults> learners, std::vector<UnreadFile> unread,
                         std::vector<SetAsideFile> setAside = {});

// Each learner's runs of each test, by the learners' and the tests' positions in the
// results; null where the learner has no run of the test. The reports look a cell up
// for every learner and test several times: a name's look-up in the learner's map
// compares long test names that differ only at their end.
using RunsGrid = std::vector<std::vector<const TestRuns*>>;
RunsGrid RunsByTest(const ClassResults& results);

// Russian alphabetical order (the system's collation for "ru-RU"): less than zero, zero
// or more than zero. Texts the collation holds equal are told apart by their code units,
// so that the order never depends on the order of the files.
int CompareRussian(const std::wstring& left, const std::wstring& right);

// The name in capitals as names are compared letter case aside (CaseFolded), "Е" for
// "Ё" and no white space: names that fold alike may belong to one learner.
std::wstring FoldedName(const std::wstring& name);

// The share of right answers in whole percent, as the end of the run showed it to the
// learner (RightSharePercent); none for a test without questions. Within 0 to 100 for
// every run of a file that was read (CheckRunsWithinTheirTests).
std::optional<std::int64_t> PercentOfRight(std::int64_t right, std::int64_t questions);

// The share of a run as its end showed it to the learner: of the points when it counts
// them (PointsSharePercent), else of the right answers (PercentOfRight).
std::optional<std::int64_t> PercentOfRun(const TryRecord& run, std::int32_t questionCount);

// The mark a run earns by the test's marks, from its share as the end of the run showed
// it; an edited file's share beyond the whole earns what the whole would. None for a
// test without questions.
std::optional<std::int32_t> MarkOfRun(const TestOptions::Marks& marks, const TryRecord& run,
                                      std::int32_t questionCount);

// A class's last runs of one test: how many learners took it, and the sums of the right
// answers and of the questions of their last runs.
struct ClassTestSummary {
    std::size_t learnersTaken = 0;
    std::int64_t lastRight = 0;
    std::int64_t questions = 0;
};

ClassTestSummary SummaryOf(const ClassResults& results, const std::wstring& testName);

// The test file's key of the test of that name; null when its file was not found.
const TestKey* FindTestKey(const ClassResults& results, const std::wstring& testName);

