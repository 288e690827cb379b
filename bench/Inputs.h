// The benchmark's inputs, made at run time: text for the cipher, test files, statistics
// and pictures. Nothing generated is kept in the repository.
#pragma once

#include <cstddef>
#include <string>

#include "model/Results.h"

// Russian and Latin words with digits, punctuation, spaces and line breaks.
std::wstring MixedText(std::size_t units);

// A test file's XML text: `questions` questions of `answers` text answers each, the
// texts and right answers below.
std::wstring TestFileText(int questions, int answers);
std::wstring TestQuestionText(int question);
std::wstring TestAnswerText(int answer);
int TestRightAnswer(int question, int answers);

// The test file's text with `comments` comments between its declaration and its root,
// with no white space in or between them.
std::wstring WithCommentedProlog(const std::wstring& testText, int comments);

// One learner's statistics: every one of `tests` tests of 20 questions taken
// `triesPerTest` times.
struct LearnerStatistics {
    TriesMap tries;
    QuestionCountsMap questionNumbers;
};
LearnerStatistics LearnerStatisticsOf(int learner, int tests, int triesPerTest);

// Those statistics as the file holds its text, deciphered.
std::wstring LearnerStatisticsText(int learner, int tests, int triesPerTest);

// `tests` tests of `triesPerTest` runs each, added as finished runs are.
void FillStatistics(Results& results, int tests, int triesPerTest);

// A distinct test file name for each index, with Cyrillic in it as users' names have.
std::wstring CatalogueFileName(int index);
