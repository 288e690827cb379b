// The pieces the gradebook's web page is composed of, each appended straight into the
// page's UTF-8: the cells every table shares, and the sections of their own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Utf8Out.h"
#include "gradebook/ClassResults.h"

// What a cell shows for a value that is not there.
extern const char kNoValue[];

// Everything from outside passes through here into the page.
void AppendEscaped(Utf8Out& page, const std::wstring& text);
void AppendNumber(Utf8Out& page, std::int64_t value);
void AppendCount(Utf8Out& page, std::size_t value);
// "N из M".
void AppendRightOf(Utf8Out& page, std::int64_t right, std::int64_t questions);
void AppendCountOf(Utf8Out& page, std::size_t part, std::size_t whole);
// "17,5 из 20".
void AppendPointsOf(Utf8Out& page, double points, std::int32_t maxPoints);
void AppendPercent(Utf8Out& page, std::int64_t percent);
void AppendPercentOrNone(Utf8Out& page, std::optional<std::int64_t> percent);
// The percentage with its bar; the bar stays within its frame for shares beyond 0 to 100.
void AppendShare(Utf8Out& page, std::int64_t right, std::int64_t questions);
void AppendShareBar(Utf8Out& page, std::optional<std::int64_t> percent);
// A row's first cell, opening the next. The learner's name comes escaped: it stands in a
// row of every test's table.
void AppendLearnerCell(Utf8Out& page, const std::string& escapedLearner);
void AppendTextOrNone(Utf8Out& page, const std::string& text);
void AppendTableEnd(Utf8Out& page);

// What the teacher should look at before reading the results: the files that could not
// be read, those Examdesk set aside, and names that may be one learner's.
void AppendAttention(Utf8Out& page, const ClassResults& results);

// The analysis of a test's questions, from its key; a note in its place when the test's
// file is not there.
void AppendQuestions(Utf8Out& page, const ClassResults& results, const std::wstring& testName, const TestKey* key);

// For each learner with a run of the test (by position in the results), the questions
// the last run did not answer right, with the answers given.
void AppendLearnerMistakes(Utf8Out& page, const TestKey& key, const std::vector<std::string>& escapedLearners,
                           const RunsGrid& runs, std::size_t test);
