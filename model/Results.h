// The signed-in user's statistics: runs of each test with their right answers, and
// the user's statistics file, read at sign-in and written at the end of every run and
// when the process ends, by one session at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TryRecord {
    std::int32_t rightAnswers = 0;
    bool operator==(const TryRecord&) const = default;
};

// A user's statistics by test name: the runs, and the number of questions of the test.
using TriesMap = std::map<std::wstring, std::vector<TryRecord>>;
using QuestionNumbersMap = std::map<std::wstring, std::int32_t>;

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
    std::size_t GetTryCount(const std::wstring& testName) const;

    void SignIn(const std::wstring& name);
    void Load(const std::wstring& path);
    void Save();

    std::wstring userName;
    TriesMap tries;
    QuestionNumbersMap questionNumbers;
    // This session's runs and question counts not yet in the file. A save puts them on
    // top of the file as it is then (another session of the same user may have saved
    // meanwhile), and writes nothing when there are none.
    TriesMap newTries;
    QuestionNumbersMap newQuestionNumbers;
};

using Results = TResults<ResultT>;
