// Whole files: writing one so that a failure at any moment leaves the earlier file
// whole, and reading one in one call once its size is known to be one a read can take.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/Handles.h"

// A name made for a file's new content in its folder, the file made new and empty;
// deleted unless marked placed. The name is "~" and up to four hexadecimal digits: as
// short as a name of one letter and a three-letter extension, so that it can be made
// wherever the file it stands in for can (the system's own temporary names need a folder
// well short of the longest path).
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& Path() const { return m_path; }
    void MarkPlaced() { m_placed = true; }

private:
    std::wstring m_path;
    bool m_placed = false;
};

// A file's new content, written piece by piece into a TemporaryFile in the target's
// folder and put in place of the file at path in one step by Commit, tried again for two
// seconds while the file is in use. Until then, and when anything fails, the file at
// path is as it was; a replacement never committed removes its temporary file.
class FileReplacement {
public:
    explicit FileReplacement(const std::wstring& path);

    void Write(const void* data, DWORD size);
    // The content flushed to the disk, then moved into place. Raises CError.
    void Commit();

private:
    std::wstring m_path;
    TemporaryFile m_temporary;
    // Closed before the move: an open file cannot be renamed.
    std::optional<CFileHandle> m_file;
};

// Writes the bytes into a TemporaryFile in the target's folder and then puts it in place
// of the file at path in one step, tried again for two seconds while the file is in use.
// On failure the temporary file is removed, the file at path is as it was, and CError is
// raised.
void ReplaceFileContent(const std::wstring& path, const void* data, DWORD size);

// One WriteFile of all the bytes; a write that takes fewer bytes than asked raises
// CError with ERROR_DISK_FULL, the usual reason for it on a file.
void WriteAllBytes(HANDLE file, const void* data, DWORD size);

// The largest file read whole, 2 GiB less one byte: its bytes, its UTF-16 code units
// and one read of it stay within the signed 32-bit counts the system's calls take.
inline constexpr std::uint64_t kLargestFileToRead = 0x7FFFFFFF;

// A file's size as the count of one read of it whole; a larger size than
// kLargestFileToRead raises CError with ERROR_FILE_TOO_LARGE.
DWORD SizeToRead(std::uint64_t size);

// The size of the open file, in 64 bits, through SizeToRead.
DWORD SizeOfFileToRead(HANDLE file);

// One ReadFile of up to size bytes into data; the count of bytes read. Raises CError when
// the read fails.
DWORD ReadBytesInto(HANDLE file, void* data, DWORD size);

// The whole content of an open file as bytes, read in one call once its size is known
// to be one a read can take. Raises CError when it cannot be read.
std::string ReadAllBytes(HANDLE file);

// The same of the file at path, opened to read while others may write or replace it
// (an editor holding a source open). Raises CError when it cannot be opened or read.
std::string ReadFileBytes(const std::wstring& path);
