/*
 * Tells whether a path is a folder, and lists a folder's files by pattern and rule.
 */
#include "gradebook/FolderFiles.h"

#include <windows.h>

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The failure value has all bits set, the folder bit among them, so it is ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<FolderEntry> FilesMatching(const std::wstring& folder, const wchar_t* pattern,
                                       bool (*accepts)(const std::wstring& fileName))
{
    std::vector<FolderEntry> files = FilesInFolder(folder, pattern);
    std::erase_if(files, [accepts](const FolderEntry& file) { return !accepts(file.name); });
    return files;
}
