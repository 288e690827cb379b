#include "common/LockFile.h"

#include "common/Error.h"
#include "common/Files.h"

namespace {

HANDLE OpenLock(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// Whether a new file can be made beside the lock: a file shared with every other such
// probe, deleted when closed.
bool CanMakeFileBeside(const std::wstring& path)
{
    const CFileHandle probe(CreateFileW((path + L"~").c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr));
    return probe.IsValid();
}

// Why an open of the lock was refused with access denied: by what stands at its path, or
// by the folder when nothing does. A lock being released refuses opens so too, until it
// is deleted; it is then gone, or still there as a plain file, and a moment later free.
DWORD AccessDeniedCause(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return CanMakeFileBeside(path) ? ERROR_ACCESS_DENIED : ERROR_CANNOT_MAKE;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ERROR_DIRECTORY_NOT_SUPPORTED;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return ERROR_FILE_READ_ONLY;
    return ERROR_ACCESS_DENIED;
}

// The code of a failed open of the lock: an obstacle's for a lock that can never be
// taken, which no wait would mend.
DWORD OpenFailure(const std::wstring& path, DWORD error)
{
    return error == ERROR_ACCESS_DENIED ? AccessDeniedCause(path) : error;
}

HANDLE TakeOnce(const std::wstring& path)
{
    const HANDLE file = OpenLock(path);
    if (file == INVALID_HANDLE_VALUE)
        throw CError(OpenFailure(path, GetLastError()));
    return file;
}

}  // namespace

CLockFile::CLockFile(const std::wstring& path, DWORD patienceMs) : m_file(Take(path, patienceMs)) {}

HANDLE CLockFile::Take(const std::wstring& path, DWORD patienceMs)
{
    // A lock being released refuses opens with access denied until it is deleted, and
    // one held refuses them with a sharing violation: both are a file in use.
    return RetryWhileInUse(patienceMs, [&] { return TakeOnce(path); });
}

bool IsLockObstacle(std::uint32_t code)
{
    return code == ERROR_CANNOT_MAKE || code == ERROR_DIRECTORY_NOT_SUPPORTED || code == ERROR_FILE_READ_ONLY;
}

std::uint32_t LockObstacleAt(const std::wstring& path)
{
    const CFileHandle lock(OpenLock(path));
    if (lock.IsValid())
        return 0;
    const DWORD failure = OpenFailure(path, GetLastError());
    if (IsLockObstacle(failure))
        return failure;
    if (!IsFileInUse(failure))
        throw CError(failure);
    return 0;
}
