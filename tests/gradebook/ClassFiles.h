// A class's statistics files for the gradebook's tests, written by the real TResults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Results.h"

struct FinishedRun {
    std::wstring test;
    std::int32_t rightAnswers;
    std::int32_t questionCount;
    // When it ended, how long it took and the answers given; none for a run recorded the
    // way older versions did.
    std::wstring date = {};
    std::optional<std::int32_t> seconds = {};
    std::optional<std::vector<GivenAnswer>> answers = {};
    // Left before its end.
    bool left = false;
};

// Signs the learner in and records the runs with the real TResults, which writes the
// file beside the program at the end as in Examdesk; the file is then moved into the
// folder. Throws std::runtime_error when TResults reported a failure.
void WriteLearnerStatistics(const std::wstring& folder, const std::wstring& learner,
                            const std::vector<FinishedRun>& runs);

// The test names of the sample class, among them names written to attack a web page
// and a spreadsheet.
inline const std::wstring kArithmetic = L"Арифметика";
inline const std::wstring kCapitals = L"Столицы государств";
inline const std::wstring kScriptTest = L"<script>alert(\"x\")</script>";
inline const std::wstring kFormulaTest = L"=HYPERLINK(\"http://example.com\";\"Физика\")";

// The files that cannot be read.
inline const std::wstring kDamagedFile = L"Сломанный.res";
inline const std::wstring kOtherFormatFile = L"Не статистика.res";

// Five learners (one of them named like a formula, with ";" and "'") with the runs the
// tests check, one cut statistics file and one enciphered test file named ".res".
void WriteSampleClass(const std::wstring& folder);

// A class as a school has one, for the guide's picture: fourteen learners (two of them
// one boy who signed in with and without "ё") taking the tests of testsFolder over two
// weeks, each run answered question by question by the learner's skill and the
// question's difficulty; the first runs of a test recorded before answers were kept. Its
// class list names a fifteenth learner, who has no runs yet, and not the boy's name
// without "ё".
void WriteRealisticClass(const std::wstring& folder, const std::wstring& testsFolder);
