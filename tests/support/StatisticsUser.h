// A user of a test's own, with the statistics files that user's name gives in the
// program folder.
#pragma once

#include <string>

// The files are the statistics file and whatever a save set aside beside it
// ("NAME.res*"); they are removed when the user is made and again when it goes.
class StatisticsUser {
public:
    // The name: the prefix, this process's id and a serial, then the suffix.
    explicit StatisticsUser(const std::wstring& prefix, const std::wstring& suffix = L"");
    ~StatisticsUser();
    StatisticsUser(const StatisticsUser&) = delete;
    StatisticsUser& operator=(const StatisticsUser&) = delete;

    const std::wstring name;
    // The user's statistics file.
    const std::wstring path;

private:
    void RemoveFiles() const;
};
