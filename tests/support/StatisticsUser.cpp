#include "tests/support/StatisticsUser.h"

#include <windows.h>

#include <atomic>

#include "common/Folders.h"
#include "common/Numbers.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

std::atomic<int> g_serial{0};

}  // namespace

StatisticsUser::StatisticsUser(const std::wstring& prefix, const std::wstring& suffix)
    : name(prefix + IntToText(static_cast<int>(GetCurrentProcessId()), 10) + L"-" + IntToText(++g_serial, 10) +
           suffix),
      path(GetProgramFolder() + name + L".res")
{
    RemoveFiles();
}

StatisticsUser::~StatisticsUser() { RemoveFiles(); }

void StatisticsUser::RemoveFiles() const
{
    // Under Wine a name too long for the Unix side is cut short there, so the search
    // below does not find it by its whole name; the path itself still reaches it.
    DeleteFileW(path.c_str());
    for (const std::wstring& entry : FilesIn(GetProgramFolder(), name + L".res*")) {
        const std::wstring file = GetProgramFolder() + entry;
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(file + L"\\");
        else
            DeleteFileW(file.c_str());
    }
}
