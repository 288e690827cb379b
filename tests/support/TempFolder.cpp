/*
 * Creates a folder under a name made of the process id and a serial, and deletes it recursively
 * when the object goes.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <atomic>

#include "common/Handles.h"
#include "common/Numbers.h"

namespace {

std::atomic<int> g_serial{0};

}  // namespace

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    for (;;) {
        m_path = std::wstring(base) + L"examdesk-" + IntToText(static_cast<int>(GetCurrentProcessId()), 10) + L"-" +
                 IntToText(g_serial++, 10) + L"\\";
        // A name already taken makes this fail, and the next serial is tried.
        if (CreateDirectoryW(m_path.c_str(), nullptr))
            return;
    }
}

TempFolder::~TempFolder() { RemoveTree(m_path); }

// The path must end in a backslash: the search pattern and the children's paths are appended to it
// directly.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW((folder + L"*").c_str(), &entry));
    if (search.Get() != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search.Get(), &entry));
        // An open search would keep the folder in use, so it is closed before the removal.
        search.Close();
    }
    RemoveDirectoryW(folder.c_str());
}
