/*
 * Lists a folder through the system's directory search; the sorted variant reorders that same
 * list. No match gives an empty list.
 */
#include "tests/support/FolderListing.h"

#include <windows.h>

#include <algorithm>

#include "common/Handles.h"

std::vector<std::wstring> FilesInSearchOrder(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW((folder + pattern).c_str(), &entry));
    if (search.Get() == INVALID_HANDLE_VALUE)
        return names;
    // The first match is already in entry, so it is handled before the search advances.
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search.Get(), &entry));
    return names;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern)
{
    std::vector<std::wstring> names = FilesInSearchOrder(folder, pattern);
    // Compares code units, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}
