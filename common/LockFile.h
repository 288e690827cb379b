// A lock that one process at a time holds, across the computers that share a folder.
#pragma once

#include <windows.h>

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
    // patienceMs the last failure is raised as CError.
    CLockFile(const std::wstring& path, DWORD patienceMs);

private:
    static HANDLE Take(const std::wstring& path, DWORD patienceMs);

    CFileHandle m_file;
};
