/*
 * Checks how MergeStatistics folds what a statistics file holds at the save into the runs and
 * question counts a session knows. The merge works in place: the first two arguments go in as the
 * session's state and come out as the result. Each test therefore builds fresh maps, calls the
 * merge once and inspects them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/StatisticsMerge.h"

namespace {

std::vector<TryRecord> Runs(std::initializer_list<std::int32_t> rightAnswers)
{
    std::vector<TryRecord> runs;
    for (std::int32_t right : rightAnswers)
        runs.push_back(TryRecord{right});
    return runs;
}

}  // namespace

// One test's runs: what the session read (1, 2), its new run (9) and what the file holds
// at the save.
TEST(MergeStatistics, KeepsTheReadHistoryOthersRunsAndTheNewRuns)
{
    struct Case { const char* file; TriesMap fileTries; std::vector<TryRecord> written; };
    const Case cases[] = {
        {"as read", {{L"T", Runs({1, 2})}}, Runs({1, 2, 9})},
        {"grown by another session", {{L"T", Runs({1, 2, 5, 6})}}, Runs({1, 2, 5, 6, 9})},
        {"deleted", {}, Runs({1, 2, 9})},
        {"made anew by another session", {{L"T", Runs({5})}}, Runs({1, 2, 5, 9})},
        {"cut short", {{L"T", Runs({1})}}, Runs({1, 2, 9})},
        {"without the test", {{L"U", Runs({3})}}, Runs({1, 2, 9})},
    };
    for (const Case& test : cases) {
        TriesMap known{{L"T", Runs({1, 2, 9})}};
        QuestionCountsMap knownNumbers{{L"T", 4}};
        // The run 9 goes in twice, at the end of the known runs and as the new runs, which marks
        // 1, 2 as the part read earlier.
        MergeStatistics(known, knownNumbers, {{L"T", Runs({9})}}, {{L"T", 4}}, test.fileTries, {});
        EXPECT_EQ(known.at(L"T"), test.written) << test.file;
        for (const auto& [name, runs] : test.fileTries) {
            if (name != L"T") {
                EXPECT_EQ(known.at(name), runs) << test.file << ": a test of the file alone is kept";
            }
        }
    }
}

// Fresh has a new run, so its 3 beats the file's 8. Read has none and takes 8, Gone is absent from
// the file and keeps 3, and Other comes in with 8 and no runs.
TEST(MergeStatistics, TakesTheNewestQuestionCounts)
{
    TriesMap known{{L"Fresh", Runs({1})}, {L"Read", Runs({1})}, {L"Gone", Runs({1})}};
    QuestionCountsMap knownNumbers{{L"Fresh", 3}, {L"Read", 3}, {L"Gone", 3}};
    MergeStatistics(known, knownNumbers, {{L"Fresh", Runs({1})}}, {{L"Fresh", 3}},
                    {{L"Fresh", Runs({})}, {L"Read", Runs({1})}, {L"Other", Runs({})}},
                    {{L"Fresh", 8}, {L"Read", 8}, {L"Other", 8}});
    EXPECT_EQ(knownNumbers, (QuestionCountsMap{{L"Fresh", 3}, {L"Gone", 3}, {L"Other", 8}, {L"Read", 8}}));
    EXPECT_EQ(known.at(L"Other"), Runs({}));
}
