// A lock that one process at a time holds, across the computers that share a folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "common/Handles.h"

// A file opened without sharing, so that a second open anywhere fails while it is held,
// and marked to be deleted when its handle closes, so that a process that ends by any
// road (a crash, a power cut on a client of a share) leaves no lock behind. A file left
// over all the same locks nothing: an open finds it free. Share modes and
// delete-on-close are part of every open a file server performs for its clients.
class CLockFile {
public:
    // Takes the lock at path, trying again while another process holds it; after
    // patienceMs the last failure is raised as CError. A lock that can never be taken
    // raises at once, with the code of its obstacle (IsLockObstacle).
    CLockFile(const std::wstring& path, DWORD patienceMs);

private:
    static HANDLE Take(const std::wstring& path, DWORD patienceMs);

    CFileHandle m_file;
};

// An operation is not supported on a directory; MinGW's headers lack its name.
inline constexpr DWORD ERROR_DIRECTORY_NOT_SUPPORTED = 336;

// The codes of what keeps a lock from ever being taken, until someone removes it: the
// folder refuses new files (ERROR_CANNOT_MAKE), a folder stands at the lock's path
// (ERROR_DIRECTORY_NOT_SUPPORTED), or a read-only file does (ERROR_FILE_READ_ONLY).
bool IsLockObstacle(std::uint32_t code);

// The obstacle that would keep the lock at path from being taken now or once it is
// free; 0 when there is none. Raises CError when the lock cannot be tried for another
// reason (a folder that is not there).
std::uint32_t LockObstacleAt(const std::wstring& path);
