#include "tests/support/ImmutableEntry.h"

#include <windows.h>

#include "common/Files.h"
#include "common/Handles.h"
#include "common/TextEncoding.h"

namespace {

constexpr wchar_t kChattr[] = L"Z:\\usr\\bin\\chattr";
constexpr ULONGLONG kPatienceMs = 30000;

// The Unix path Wine gives a Windows path, through Wine's own export of kernel32.
std::wstring UnixPathOf(const std::wstring& path)
{
    using UnixName = char* (*)(const wchar_t*);
    const auto unixName =
        reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    if (unixName == nullptr)
        return std::wstring();
    char* name = unixName(path.c_str());
    if (name == nullptr)
        return std::wstring();
    std::wstring unixPath = Utf8ToText(name);
    HeapFree(GetProcessHeap(), 0, name);
    return unixPath;
}

// Whether the entry takes writing now: a new file in a folder, an open to write of a file.
bool TakesWriting(const std::wstring& path)
{
    if (IsExistingFolder(path)) {
        const CFileHandle probe(CreateFileW(JoinPath(path, L"~immutable-probe").c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        return probe.IsValid();
    }
    const CFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    return file.IsValid();
}

// Wine starts a Unix program from CreateProcessW, but its handle cannot be waited for:
// the change is waited for instead.
bool Chattr(const std::wstring& change, const std::wstring& path, bool writable)
{
    const std::wstring unixPath = UnixPathOf(path);
    if (unixPath.empty())
        return false;
    std::wstring commandLine = L"chattr " + change + L" \"" + unixPath + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(kChattr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    const CFileHandle process(started.hProcess);
    const CFileHandle thread(started.hThread);
    for (const ULONGLONG deadline = GetTickCount64() + kPatienceMs; GetTickCount64() < deadline; Sleep(20)) {
        if (TakesWriting(path) == writable)
            return true;
    }
    return false;
}

}  // namespace

ImmutableEntry::ImmutableEntry(const std::wstring& path) : m_path(path), m_holds(Chattr(L"+i", path, false)) {}

ImmutableEntry::~ImmutableEntry()
{
    if (m_holds)
        Chattr(L"-i", m_path, true);
}
