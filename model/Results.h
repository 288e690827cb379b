// The signed-in user's statistics: runs of each test with their right answers, and
// the user's statistics file, read at sign-in and written at the end of every run and
// when the process ends, by one session at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One question of a run as it was asked: its number among the test file's questions and
// the number of the answer chosen among its answers in the file's order, both from 1;
// answer 0 when the run ended before the question was answered.
struct GivenAnswer {
    std::int32_t question = 0;
    std::int32_t answer = 0;
    bool operator==(const GivenAnswer&) const = default;
};

// Runs recorded before the program kept their date, duration and answers have none of
// them, and keep having none through every later save.
struct TryRecord {
    std::int32_t rightAnswers = 0;
    // When the run ended, in local time, as stored ("2026-12-26T10:15:00"); empty when
    // not recorded.
    std::wstring date;
    std::optional<std::int32_t> seconds;
    // In the order asked.
    std::optional<std::vector<GivenAnswer>> answers;
    // The learner left the run before its end; the questions not reached have answer 0.
    bool left = false;
    // For a run with a question of another kind than single choice: for each of its
    // answers, in the same order, what was given as ComposeResponseEntry writes it; empty
    // for a single choice and for nothing given.
    std::optional<std::vector<std::wstring>> responses = {};
    // For a run of a test that counts points: the points earned, kept to two decimals,
    // and the total of the asked questions' points.
    std::optional<double> points = {};
    std::optional<std::int32_t> maxPoints = {};
    bool operator==(const TryRecord&) const = default;
};

// A user's statistics by test name: the runs, and the number of questions of the test.
using TriesMap = std::map<std::wstring, std::vector<TryRecord>>;
using QuestionCountsMap = std::map<std::wstring, std::int32_t>;

struct ResultT {};

template <class Tag>
class TResults {
public:
    TResults();
    TResults(const TResults&) = delete;
    TResults& operator=(const TResults&) = delete;
    // Writes the statistics file.
    virtual ~TResults();

    void AddTry(const std::wstring& testName, std::int32_t rightAnswers, std::int32_t questionCount);
    void AddTry(const std::wstring& testName, const TryRecord& run, std::int32_t questionCount);
    std::size_t GetTryCount(const std::wstring& testName) const;

    void SignIn(const std::wstring& name);
    void Load(const std::wstring& path);
    void Save();

    std::wstring userName;
    TriesMap tries;
    QuestionCountsMap questionNumbers;
    // This session's runs and question counts not yet in the file. A save puts them on
    // top of the file as it is then (another session of the same user may have saved
    // meanwhile), and writes nothing when there are none.
    TriesMap newTries;
    QuestionCountsMap newQuestionNumbers;
};

using Results = TResults<ResultT>;
