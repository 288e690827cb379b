// A class's results: each learner's runs of each test summed up, learners and tests in
// Russian alphabetical order, and the files that could not be read with their reasons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/Results.h"

// One learner's runs of one test.
struct TestSummary {
    std::int32_t questionCount = 0;
    std::size_t runs = 0;
    // Right answers of the last run and of the best one; 0 when there was no run.
    std::int32_t lastRight = 0;
    std::int32_t bestRight = 0;
};

TestSummary SummariseTest(const std::vector<TryRecord>& runs, std::int32_t questionCount);

struct LearnerResults {
    std::wstring learner;
    // By test name, as the statistics file names the test.
    std::map<std::wstring, TestSummary> tests;
};

// The summaries of every test in one learner's statistics. The runs are taken by value,
// so that a caller done with them can move their test names into the summary.
LearnerResults SummariseLearner(std::wstring learner, TriesMap tries,
                                const QuestionNumbersMap& questionNumbers);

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
    std::wstring reason;
};

struct ClassResults {
    std::vector<LearnerResults> learners;
    // Every test that some learner's statistics name.
    std::vector<std::wstring> testNames;
    std::vector<UnreadFile> unread;
};

// Puts learners, tests and unread files in Russian alphabetical order and collects the
// names of the tests.
ClassResults GatherClass(std::vector<LearnerResults> learners, std::vector<UnreadFile> unread);

// Russian alphabetical order (the system's collation for "ru-RU"): less than zero, zero
// or more than zero. Texts the collation holds equal are told apart by their code units,
// so that the order never depends on the order of the files.
int CompareRussian(const std::wstring& left, const std::wstring& right);

// The share of right answers in whole percent, rounded half up; none for a test without
// questions. Values from an edited file may lie outside 0 to 100.
std::optional<std::int64_t> SharePercent(std::int64_t right, std::int64_t questions);

// True for a file name that ends in ".res" in any letter case.
bool IsStatisticsFileName(const std::wstring& fileName);
// The learner a statistics file belongs to: its name without ".res".
std::wstring LearnerNameOf(const std::wstring& fileName);
