// The small operations on files, folders and paths that every program shares, each with
// one rule: how paths are joined and split, how a folder is listed, whether a file is
// there, how a file is opened to read and what it shares while open, how two names are
// compared, and how long a file another program holds is waited for.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"

// The folder and the name with one separator between them; the name alone when the
// folder is empty.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// The folder part of a path, up to and with its last separator; ".\" for a bare name.
std::wstring FolderOfPath(const std::wstring& path);

// The part of a path after its last separator.
std::wstring NameOfPath(const std::wstring& path);

// The path as a folder: with a separator at its end, unless it is empty.
std::wstring AsFolder(const std::wstring& path);

bool IsExistingFile(const std::wstring& path);
bool IsExistingFolder(const std::wstring& path);

// A file found in a folder: its name, its size and when it was last written.
struct FolderEntry {
    std::wstring name;
    std::uint64_t size = 0;
    FILETIME lastWrite = {};
};

// The files (not folders) in the folder whose names match the pattern, in the order of
// the directory search. A missing folder, or none matching, is an empty list; a search
// that fails otherwise raises CError. The pattern also matches a long name whose short
// name fits it: a caller that cares checks the names.
std::vector<FolderEntry> FilesInFolder(const std::wstring& folder, const std::wstring& pattern);

// The names of the folders in the folder, in the order of the directory search; a
// missing folder has none, a search that fails otherwise raises CError.
std::vector<std::wstring> FoldersInFolder(const std::wstring& folder);

// The name in capitals by the system's invariant table, whatever the locale: the one
// rule by which names are compared without regard to letter case.
std::wstring CaseFolded(const std::wstring& name);

// Names compared as the file system compares them: letter case aside (CaseFolded).
bool IsSameName(const std::wstring& first, const std::wstring& second);

// The error of a create that found the name taken.
bool IsNameTaken(DWORD error);

// What a reader lets others do with a file while it reads: a data file (a test's
// source, a test, a statistics file) may be written, renamed or replaced under it, as an
// editor or another session does; a picture may only be read by others.
inline constexpr DWORD kShareWithWriters = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
inline constexpr DWORD kShareWithReaders = FILE_SHARE_READ;

// The file opened to read with that sharing; raises CError when it cannot be opened.
CFileHandle OpenToRead(const std::wstring& path, DWORD sharing);

// True for the errors of a file that another program has open just now, or that is
// being replaced: the same step may pass a moment later.
bool IsFileInUse(std::uint32_t error);

// Runs the step until it passes or fails otherwise than with a file in use; after
// patienceMs of such failures the last one is raised. The waits between tries grow
// from a few milliseconds to a tenth of a second.
template <class Step>
auto RetryWhileInUse(DWORD patienceMs, Step step)
{
    const ULONGLONG deadline = GetTickCount64() + patienceMs;
    for (DWORD pause = 5;; pause = pause < 100 ? pause * 2 : pause) {
        try {
            return step();
        } catch (const CError& error) {
            if (!IsFileInUse(error.Code()) || GetTickCount64() >= deadline)
                throw;
        }
        // Sessions that met keep apart on their next try.
        Sleep(pause + GetCurrentProcessId() % 7);
    }
}
