// Signing in, and the user's statistics file: read at sign-in, written after each run
// and at exit.
#include <windows.h>

#include "common/Cipher.h"
#include "common/ComInitScope.h"
#include "common/Error.h"
#include "common/ErrorBox.h"
#include "common/Folders.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/LockFile.h"
#include "common/WholeFile.h"
#include "model/Results.h"
#include "model/StatisticsMerge.h"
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

// How long a save waits for the other sessions of the user to finish theirs, and for a
// reader that holds the file without sharing its replacement.
constexpr DWORD kLockPatienceMs = 10000;
constexpr DWORD kReadPatienceMs = 2000;

// What the file holds at the moment of a save, as far as it can be read.
struct CurrentVersion {
    TriesMap tries;
    QuestionNumbersMap questionNumbers;
    bool readWhole = true;
};

bool IsMissingFile(std::uint32_t error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A file another program holds without sharing is not damaged: after a while the save
// gives up and leaves it as it is.
CurrentVersion ReadCurrentVersion(const std::wstring& path)
{
    CurrentVersion current;
    try {
        RetryWhileInUse(kReadPatienceMs, [&] {
            current = CurrentVersion();
            ReadStatisticsFile(path, current.tries, current.questionNumbers);
        });
    } catch (const CError& error) {
        if (IsFileInUse(error.Code()))
            throw;
        current.readWhole = IsMissingFile(error.Code());
    }
    return current;
}

// Renames the file to the first free name of its unreadable series; an earlier file set
// aside is never replaced. A file that is gone by now needs nothing.
void SetAside(const std::wstring& path)
{
    for (int attempt = 1;; ++attempt) {
        const bool moved = RetryWhileInUse(kReadPatienceMs, [&] {
            if (MoveFileExW(path.c_str(), UnreadableFileName(path, attempt).c_str(), MOVEFILE_WRITE_THROUGH))
                return true;
            const DWORD error = GetLastError();
            CheckLastError(error == ERROR_FILE_NOT_FOUND || IsNameTaken(error));
            return error == ERROR_FILE_NOT_FOUND;
        });
        if (moved)
            return;
    }
}

void WriteStatistics(const std::wstring& path, const TriesMap& tries, const QuestionNumbersMap& questionNumbers)
{
    std::wstring text = ComposeStatisticsText(tries, questionNumbers);
    EncipherText(text);
    ReplaceFileContent(path, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

// The read, the merge and the replace are one step for all the sessions of the user, on
// this computer and on others that share the folder: two saves that meet cannot both
// build on the same version. A file that cannot be read whole is set aside first, and
// what could be read of it is kept, as at sign-in.
void MergeIntoFile(const std::wstring& path, TriesMap& tries, QuestionNumbersMap& questionNumbers,
                   const TriesMap& newTries, const QuestionNumbersMap& newQuestionNumbers)
{
    // The save at exit runs after the program's own apartment has ended.
    const ComInitScope com;
    const CLockFile lock(StatisticsLockName(path), kLockPatienceMs);
    const CurrentVersion current = ReadCurrentVersion(path);
    if (!current.readWhole)
        SetAside(path);
    MergeStatistics(tries, questionNumbers, newTries, newQuestionNumbers, current.tries, current.questionNumbers);
    WriteStatistics(path, tries, questionNumbers);
}

// A folder that cannot be written, or a lock file in the way, is said at sign-in, before
// a run is lost to it; any other failure to try the lock is the save's to report.
void WarnOfLockObstacle(const std::wstring& path)
{
    try {
        if (const std::uint32_t obstacle = LockObstacleAt(StatisticsLockName(path)))
            ShowErrorBox(SavesBlockedText(path, CError(obstacle)));
    } catch (const CError&) {
    }
}

}  // namespace

template <class Tag>
void TResults<Tag>::SignIn(const std::wstring& name)
{
    CheckArg(IsValidUserName(name));
    tries.clear();
    newTries.clear();
    newQuestionNumbers.clear();
    userName = name;
    const std::wstring path = StatisticsPath(userName);
    WarnOfLockObstacle(path);
    if (EntryExists(path))
        Load(path);
}

template <class Tag>
void TResults<Tag>::Load(const std::wstring& path)
{
    try {
        ReadStatisticsFile(path, tries, questionNumbers);
    } catch (const CError& error) {
        ShowErrorBox(LoadFailureText(path, error));
    }
}

// A session with nothing new leaves the file alone: it might otherwise write back an
// older version over what another session has just saved, or over a damaged file. Runs
// a save could not write stay new, for the next save to write them all.
template <class Tag>
void TResults<Tag>::Save()
{
    if (newTries.empty())
        return;
    const std::wstring path = StatisticsPath(userName);
    try {
        CheckState(!userName.empty());
        MergeIntoFile(path, tries, questionNumbers, newTries, newQuestionNumbers);
        newTries.clear();
        newQuestionNumbers.clear();
    } catch (const CError& error) {
        ShowErrorBox(SaveFailureText(path, error));
    }
}

template void TResults<ResultT>::SignIn(const std::wstring&);
template void TResults<ResultT>::Load(const std::wstring&);
template void TResults<ResultT>::Save();
