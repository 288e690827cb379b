// Signing in, and the user's statistics file: read at sign-in, written at exit.
#include <windows.h>

#include "common/Cipher.h"
#include "common/ComInitScope.h"
#include "common/Error.h"
#include "common/ErrorBox.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/SafeFile.h"
#include "model/Results.h"
#include "model/StatisticsReader.h"
#include "model/StatisticsText.h"

namespace {

std::wstring StatisticsPath(const std::wstring& userName) { return GetProgramFolder() + userName + L".res"; }

bool EntryExists(const std::wstring& path)
{
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW(path.c_str(), &entry));
    return search.Get() != INVALID_HANDLE_VALUE;
}

// Reads the file as it is now; when it reads whole, the maps become its statistics with
// this session's new runs appended to each test's runs and its question counts in place.
bool TakeInCurrentVersion(const std::wstring& path, TriesMap& tries, QuestionNumbersMap& questionNumbers,
                          const TriesMap& newTries, const QuestionNumbersMap& newQuestionNumbers)
{
    // The save at exit runs after the program's own apartment has ended.
    const ComInitScope com;
    TriesMap fileTries;
    QuestionNumbersMap fileNumbers;
    try {
        ReadStatisticsFile(path, fileTries, fileNumbers);
    } catch (const CError&) {
        return false;
    }
    for (const auto& [name, runs] : newTries) {
        std::vector<TryRecord>& all = fileTries[name];
        all.insert(all.end(), runs.begin(), runs.end());
    }
    for (const auto& [name, number] : newQuestionNumbers)
        fileNumbers[name] = number;
    tries = std::move(fileTries);
    questionNumbers = std::move(fileNumbers);
    return true;
}

FileStamp StampOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return FileStamp{};
    const auto wide = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    return FileStamp{wide(data.nFileSizeHigh, data.nFileSizeLow),
                     wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

bool IsNameTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

// Renames the file to the first free name of its unreadable series; an earlier file set
// aside is never replaced. A file that is gone by now needs nothing.
void SetAside(const std::wstring& path)
{
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(path.c_str(), UnreadableFileName(path, attempt).c_str(), MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return;
        CheckLastError(IsNameTaken(error));
    }
}

void WriteStatistics(const std::wstring& path, const TriesMap& tries, const QuestionNumbersMap& questionNumbers)
{
    std::wstring text = ComposeStatisticsText(tries, questionNumbers);
    EncipherText(text);
    ReplaceFileContent(path, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

}  // namespace

template <class Tag>
void TResults<Tag>::SignIn(const std::wstring& name)
{
    CheckArg(IsValidUserName(name));
    tries.clear();
    newTries.clear();
    newQuestionNumbers.clear();
    fileUnreadable = false;
    userName = name;
    const std::wstring path = StatisticsPath(userName);
    // Taken before the read: a version written during it is then seen as a change.
    fileStamp = StampOf(path);
    if (EntryExists(path))
        Load(path);
}

template <class Tag>
void TResults<Tag>::Load(const std::wstring& path)
{
    try {
        ReadStatisticsFile(path, tries, questionNumbers);
    } catch (const CError& error) {
        fileUnreadable = true;
        ShowErrorBox(LoadFailureText(path, error));
    }
}

template <class Tag>
void TResults<Tag>::Save()
{
    if (tries.empty())
        return;
    const std::wstring path = StatisticsPath(userName);
    try {
        CheckState(!userName.empty());
        // Another session of the same user may have saved since this one read the file,
        // and one that could not be read then may read now.
        const bool readAgain = fileUnreadable || StampOf(path) != fileStamp;
        if (readAgain && TakeInCurrentVersion(path, tries, questionNumbers, newTries, newQuestionNumbers))
            fileUnreadable = false;
        if (fileUnreadable) {
            SetAside(path);
            fileUnreadable = false;
        }
        WriteStatistics(path, tries, questionNumbers);
        fileStamp = StampOf(path);
        newTries.clear();
        newQuestionNumbers.clear();
    } catch (const CError& error) {
        ShowErrorBox(SaveFailureText(path, error));
    }
}

template void TResults<ResultT>::SignIn(const std::wstring&);
template void TResults<ResultT>::Load(const std::wstring&);
template void TResults<ResultT>::Save();
