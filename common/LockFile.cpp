#include "common/LockFile.h"

#include "common/Error.h"
#include "common/Files.h"

CLockFile::CLockFile(const std::wstring& path, DWORD patienceMs) : m_file(Take(path, patienceMs)) {}

HANDLE CLockFile::Take(const std::wstring& path, DWORD patienceMs)
{
    // A lock being released refuses opens with access denied until it is deleted, and
    // one held refuses them with a sharing violation: both are a file in use.
    return RetryWhileInUse(patienceMs, [&] {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr);
        CheckLastError(file != INVALID_HANDLE_VALUE);
        return file;
    });
}
