/*
 * Keeps the list as one multi-string value under the current user's registry key. WithRecentFile
 * builds a new list and leaves the old one as it was, so a change lasts only once WriteRecentFiles
 * has stored the result. Reading stops at the same limit that building applies.
 */
#include "editor/RecentFiles.h"

#include <windows.h>

#include "common/Files.h"
#include "common/Numbers.h"

namespace {

constexpr wchar_t kKey[] = L"Software\\Examdesk\\Testmaker";
constexpr wchar_t kValue[] = L"RecentFiles";

}  // namespace

std::vector<std::wstring> WithRecentFile(const std::vector<std::wstring>& recent, const std::wstring& path)
{
    std::vector<std::wstring> list = {path};
    for (const std::wstring& earlier : recent) {
        // With five files held and a sixth opened, the new path comes first and the oldest drops
        // out; reopening a held one only moves it up.
        if (list.size() < kRecentFilesShown && !IsSameName(earlier, path))
            list.push_back(earlier);
    }
    return list;
}

std::wstring RecentFileItem(std::size_t place, const std::wstring& path)
{
    // An "&" of the path is shown as itself, not as a mnemonic.
    std::wstring shown;
    for (const wchar_t character : path)
        shown += character == L'&' ? std::wstring(L"&&") : std::wstring(1, character);
    // Place 0 with the path "C:\A&B.xml" gives "&1 C:\A&&B.xml".
    return L"&" + DecimalText(static_cast<std::int64_t>(place + 1)) + L" " + shown;
}

// A list the registry does not hold, or holds in another type, counts as none: it only
// spares the teacher a search.
std::vector<std::wstring> ReadRecentFiles()
{
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    // The extra character stays zero, so the search for an end below finds one even in text stored
    // without its terminator.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_MULTI_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return {};
    std::vector<std::wstring> recent;
    for (std::size_t start = 0; start < text.size() && text[start] != L'\0' && recent.size() < kRecentFilesShown;) {
        const std::size_t end = text.find(L'\0', start);
        recent.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return recent;
}

void WriteRecentFiles(const std::vector<std::wstring>& recent)
{
    std::wstring text;
    for (const std::wstring& path : recent)
        text += path + L'\0';
    // An empty string ends a multi-string, so an empty path among the others would cut the list
    // there when read.
    text += L'\0';
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_MULTI_SZ, text.data(),
                    static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}
