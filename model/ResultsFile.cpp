// Signing in, and the user's statistics file: read at sign-in, written at exit.
#include <windows.h>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/SafeFile.h"
#include "model/Results.h"
#include "model/StatisticsReader.h"
#include "model/StatisticsText.h"

namespace {

using TriesMap = std::map<std::wstring, std::vector<TryRecord>>;
using QuestionNumbersMap = std::map<std::wstring, std::int32_t>;

std::wstring StatisticsPath(const std::wstring& userName) { return GetProgramFolder() + userName + L".res"; }

void ShowWarning(const std::wstring& text) { MessageBoxW(nullptr, text.c_str(), L"Ошибка", MB_ICONWARNING); }

bool EntryExists(const std::wstring& path)
{
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW(path.c_str(), &entry));
    return search.Get() != INVALID_HANDLE_VALUE;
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
    fileUnreadable = false;
    userName = name;
    const std::wstring path = StatisticsPath(userName);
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
        ShowWarning(LoadFailureText(path, error));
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
        if (fileUnreadable) {
            SetAside(path);
            fileUnreadable = false;
        }
        WriteStatistics(path, tries, questionNumbers);
    } catch (const CError& error) {
        ShowWarning(SaveFailureText(path, error));
    }
}

template void TResults<ResultT>::SignIn(const std::wstring&);
template void TResults<ResultT>::Load(const std::wstring&);
template void TResults<ResultT>::Save();
