// Which questions of a test the class gets wrong: from the answers stored with each run
// and the right answers of the test file, the share of runs that answered each question
// right and the wrong answer chosen most often, hardest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gradebook/ClassResults.h"
#include "gradebook/TestKeys.h"

struct QuestionFacts {
    // From 1, as the test file numbers its questions.
    std::int32_t number = 0;
    // Runs that asked it, that answered it right, and that ran out of time before it.
    std::size_t asked = 0;
    std::size_t right = 0;
    std::size_t unanswered = 0;
    // The wrong answer chosen most often (of equally frequent ones the first), 0 when
    // no run chose a wrong one, and how many runs chose it.
    std::int32_t commonWrong = 0;
    std::size_t commonWrongRuns = 0;
};

struct TestAnalysis {
    // Every question of the test: the smallest share answered right first, then the
    // questions no run asked; equal shares in the file's order.
    std::vector<QuestionFacts> questions;
    std::size_t runsWithAnswers = 0;
    // Runs recorded before answers were kept.
    std::size_t runsWithoutAnswers = 0;
    // Runs whose answers name a question or an answer the test file does not have: the
    // file was changed after them.
    std::size_t runsNotMatching = 0;
};

// The analysis of the test's runs by every learner of the class.
TestAnalysis AnalyseQuestions(const TestKey& key, const ClassResults& results, const std::wstring& testName);

// The questions a learner's last run of the test did not answer right, in the order it
// asked them, each with the answer given (0: none in time); none when that run kept no
// answers or its answers do not fit the test file.
std::optional<std::vector<GivenAnswer>> MistakesOfLastRun(const TestKey& key, const TestRuns& test);
