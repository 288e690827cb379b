#include "tests/support/ImmutableEntry.h"

#include <windows.h>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/TextEncoding.h"

namespace {

constexpr wchar_t kChattr[] = L"Z:\\usr\\bin\\chattr";
constexpr ULONGLONG kPatienceMs = 30000;
constexpr wchar_t kProbePrefix[] = L"~immutable-probe-";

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

// A name no earlier probe took: a probe open when the folder turns immutable cannot be
// deleted on its close, and a later probe of the same name would open it again and find
// the folder still writable.
std::wstring NewProbeName(const std::wstring& folder)
{
    static unsigned probes = 0;
    return JoinPath(folder, kProbePrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++probes));
}

// Whether the entry takes writing now: a new file in a folder, an open to write of a file.
bool TakesWriting(const std::wstring& path)
{
    if (IsExistingFolder(path)) {
        const std::wstring probeName = NewProbeName(path);
        const bool created = CFileHandle(CreateFileW(probeName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                     FILE_FLAG_DELETE_ON_CLOSE, nullptr))
                                 .IsValid();
        DeleteFileW(probeName.c_str());
        return created;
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

// The probes a folder kept because they were open when it turned immutable. Called from a
// destructor: a search that fails leaves them in the test's temporary folder, no more.
void RemoveKeptProbes(const std::wstring& path) noexcept
{
    if (!IsExistingFolder(path))
        return;
    try {
        for (const FolderEntry& probe : FilesInFolder(path, std::wstring(kProbePrefix) + L"*"))
            DeleteFileW(JoinPath(path, probe.name).c_str());
    } catch (const CError&) {
    }
}

}  // namespace

ImmutableEntry::ImmutableEntry(const std::wstring& path) : m_path(path), m_holds(Chattr(L"+i", path, false)) {}

ImmutableEntry::~ImmutableEntry()
{
    if (m_holds && Chattr(L"-i", m_path, true))
        RemoveKeptProbes(m_path);
}
