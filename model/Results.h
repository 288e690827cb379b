// The signed-in user's statistics: runs of each test with their right answers, and
// the user's statistics file, read at sign-in and written at the end of every run and
// when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TryRecord {
    std::int32_t rightAnswers = 0;
};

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
    std::map<std::wstring, std::vector<TryRecord>> tries;
    std::map<std::wstring, std::int32_t> questionNumbers;
    // The user's file was there at sign-in but could not be read whole: the save sets
    // it aside before writing, so that what it held is not lost.
    bool fileUnreadable = false;
};

using Results = TResults<ResultT>;
