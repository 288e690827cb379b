#include "model/TestsManager.h"

#include <windows.h>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "model/ProcessObjects.h"

namespace {

// The position of the last occurrence of part in text, letters compared as the file
// system compares them (without regard to case); npos when there is none.
std::size_t FindLastIgnoringCase(const std::wstring& text, const std::wstring& part)
{
    for (std::size_t position = text.size(); position >= part.size() && !part.empty(); --position) {
        const std::size_t start = position - part.size();
        if (IsSameName(text.substr(start, part.size()), part))
            return start;
    }
    return std::wstring::npos;
}

}  // namespace

void TestsManager::Refresh()
{
    Paths.clear();
    Names.clear();
    try {
        Scan();
        Cursor = 0;
    } catch (const CError& e) {
        // What the scan found before the failure stays listed.
        Cursor = Names.size();
        throw CError(L"\"" + GetTestsFolder() + L"\" due to error. " + e.GetFullText(), L"TestsManager");
    }
}

void TestsManager::Scan()
{
    const std::wstring folder = GetTestsFolder();
    const std::wstring pattern = folder + g_searchAll + g_testExtension;
    WIN32_FIND_DATAW entry = {};
    CFindFileWrap search(FindFirstFileW(pattern.c_str(), &entry));
    // No folder, or no test in it, is an empty catalogue.
    if (search.Get() == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring fileName = entry.cFileName;
        std::wstring name = fileName;
        // The search matches letters in any case, and so does this look for the
        // extension: "A.TST" is the test "A".
        const std::size_t extension = FindLastIgnoringCase(name, g_testExtension);
        CheckState(extension != std::wstring::npos);
        name.erase(extension, g_testExtension.size());
        Names.push_back(name);
        Paths[name] = folder + fileName;
    } while (FindNextFileW(search.Get(), &entry));
}

bool TestsManager::GetFirst(std::wstring& name)
{
    Cursor = 0;
    return GetNext(name);
}

bool TestsManager::GetNext(std::wstring& name)
{
    if (Cursor >= Names.size())
        return false;
    name = Names[Cursor];
    ++Cursor;
    return true;
}

const std::wstring& TestsManager::GetName(std::size_t index) const
{
    CheckArg(index < Names.size());
    return Names[index];
}

const std::wstring& TestsManager::GetPath(const std::wstring& name) const
{
    const auto entry = Paths.find(name);
    CheckState(entry != Paths.end());
    return entry->second;
}
