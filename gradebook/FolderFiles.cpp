#include "gradebook/FolderFiles.h"

#include "common/Error.h"
#include "common/Handles.h"

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<WIN32_FIND_DATAW> FilesMatching(const std::wstring& folder, const wchar_t* pattern,
                                            bool (*accepts)(const std::wstring& fileName))
{
    std::vector<WIN32_FIND_DATAW> files;
    WIN32_FIND_DATAW entry = {};
    const CFindFileWrap search(FindFirstFileW((folder + pattern).c_str(), &entry));
    if (search.Get() == INVALID_HANDLE_VALUE) {
        CheckLastError(GetLastError() == ERROR_FILE_NOT_FOUND);
        return files;
    }
    do {
        // The pattern also matches a long name whose short name fits it.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && accepts(entry.cFileName))
            files.push_back(entry);
    } while (FindNextFileW(search.Get(), &entry));
    CheckLastError(GetLastError() == ERROR_NO_MORE_FILES);
    return files;
}
