/*
 * Splits and joins paths, lists folders, compares names and opens files for reading. Paths are
 * handled as text alone, and a folder keeps its closing separator, so a name can be appended
 * directly. Both listings share EntriesInFolder, which returns an empty list when nothing is found
 * and raises an error for other failures. The predicates on error codes let a caller tell expected
 * failures from the rest.
 */
#include "common/Files.h"

#include "common/TextEncoding.h"

namespace {

bool IsSeparator(wchar_t character) { return character == L'\\' || character == L'/'; }

constexpr wchar_t kSeparators[] = L"\\/";

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

}  // namespace

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) { return AsFolder(folder) + name; }

std::wstring FolderOfPath(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::wstring::npos ? L".\\" : path.substr(0, separator + 1);
}

// Without a separator npos + 1 wraps to 0 and the whole path is returned; "a\b.txt" gives "b.txt",
// and "a\" gives an empty name.
std::wstring NameOfPath(const std::wstring& path) { return path.substr(path.find_last_of(kSeparators) + 1); }

std::wstring AsFolder(const std::wstring& path)
{
    // An empty path stays empty: a separator added to it would turn a relative name into one at
    // the drive's root.
    return path.empty() || IsSeparator(path.back()) ? path : path + L"\\";
}

bool IsExistingFile(const std::wstring& path)
{
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsExistingFolder(const std::wstring& path)
{
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

bool IsFolderEntry(const WIN32_FIND_DATAW& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// The entries of the folder that match the pattern and are folders, or files, as asked;
// a folder's own "." and its parent's ".." are none of them.
std::vector<FolderEntry> EntriesInFolder(const std::wstring& folder, const std::wstring& pattern, bool folders)
{
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW entry = {};
    const CFindFileWrap search(FindFirstFileW(JoinPath(folder, pattern).c_str(), &entry));
    if (search.Get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        CheckLastError(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
        return entries;
    }
    do {
        const std::wstring name = entry.cFileName;
        // The high half is widened before the shift, which a 32-bit value could not take: high 1
        // and low 5 give 4294967301 bytes.
        if (IsFolderEntry(entry) == folders && name != L"." && name != L"..")
            entries.push_back({name, (std::uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow,
                               entry.ftLastWriteTime});
    } while (FindNextFileW(search.Get(), &entry));
    // FindNextFileW returns zero at the end and on failure alike; the error code tells them apart,
    // so a listing cut short is not returned as complete.
    CheckLastError(GetLastError() == ERROR_NO_MORE_FILES);
    return entries;
}

}  // namespace

std::vector<FolderEntry> FilesInFolder(const std::wstring& folder, const std::wstring& pattern)
{
    return EntriesInFolder(folder, pattern, false);
}

std::vector<std::wstring> FoldersInFolder(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    for (const FolderEntry& entry : EntriesInFolder(folder, L"*", true))
        names.push_back(entry.name);
    return names;
}

std::wstring CaseFolded(const std::wstring& name)
{
    // LCMapStringEx refuses a length of 0, so an empty name must not reach it.
    if (name.empty())
        return name;
    // Every UTF-16 unit has one capital of one unit, so the length stays.
    std::wstring folded(name.size(), L'\0');
    const int length = ConversionCount(name.size());
    CheckLastError(LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), length, folded.data(), length,
                                 nullptr, nullptr, 0) == length);
    return folded;
}

bool IsSameName(const std::wstring& first, const std::wstring& second)
{
    // Folding keeps the length, so names of different lengths cannot match and are not folded.
    return first.size() == second.size() && CaseFolded(first) == CaseFolded(second);
}

// File creation reports the first code, folder creation the second.
bool IsNameTaken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

CFileHandle OpenToRead(const std::wstring& path, DWORD sharing)
{
    // Checks the raw handle before a CFileHandle is made, so a failed open raises the error and no
    // owner is created.
    const auto opened = [](HANDLE file) {
        CheckLastError(file != INVALID_HANDLE_VALUE);
        return file;
    };
    return CFileHandle(opened(CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr)));
}

bool IsFileInUse(std::uint32_t error)
{
    // A file being deleted or replaced refuses opens with access denied until it is gone.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}
