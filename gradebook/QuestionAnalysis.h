// Which questions of a test the class gets wrong: from the answers stored with each run
// and the right answers of the test file, the share of runs that answered each question
// right and the wrong answers given most often, hardest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gradebook/ClassResults.h"
#include "model/QuestionKinds.h"
#include "model/TestKeys.h"

// A wrong response to a question of another kind than single choice, as the journal
// shows it, and how many runs gave it.
struct WrongResponse {
    std::wstring shown;
    std::size_t runs = 0;
    bool operator==(const WrongResponse&) const = default;
};

// How many of the wrong responses given most often a question's analysis keeps.
inline constexpr std::size_t kCommonWrongResponses = 3;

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
    // A question of another kind: its wrong responses given most often, most often first
    // (of equally frequent ones the first given), responses that compare alike as one:
    // typed words whatever their letter case, "ё" or spaces, typed numbers by their
    // value, and each wrong pair of a matching on its own. A response given with nothing
    // in it counts as unanswered.
    std::vector<WrongResponse> commonWrongResponses = {};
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

// A response to a question of another kind as the journal shows it, the answers named
// by their texts, or their pictures' names where they have none.
std::wstring ResponseText(const QuestionKey& question, const GivenResponse& given);

// The analysis of the test's runs by every learner of the class.
TestAnalysis AnalyseQuestions(const TestKey& key, const ClassResults& results, const std::wstring& testName);

// A question a run did not answer wholly right: its number in the test file, and the
// answer given (0: none in time) or, for another kind, the response given (none when
// nothing was given).
struct RunMistake {
    std::int32_t question = 0;
    std::int32_t answer = 0;
    std::optional<GivenResponse> response = std::nullopt;
    bool operator==(const RunMistake&) const = default;
};

// The questions a learner's last run of the test did not answer wholly right, in the
// order it asked them; none when that run kept no answers or its answers do not fit the
// test file.
std::optional<std::vector<RunMistake>> MistakesOfLastRun(const TestKey& key, const TestRuns& test);
