/*
 * Reads whole files in one call and replaces files in one step. A FileReplacement writes into a
 * temporary file beside the target; Commit flushes it, closes it, moves it over the target and
 * only then marks it placed, so that leaving earlier by an error deletes the temporary file. Calls
 * come in that order: Write as often as needed, then Commit once, after which no file is open to
 * write to.
 */
#include "common/WholeFile.h"

#include <atomic>
#include <cstdint>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/Numbers.h"

namespace {

constexpr DWORD kReplacePatienceMs = 2000;

// The file is made new, never opened as found, so two saves at once each get a file of
// their own.
std::wstring CreateTemporaryIn(const std::wstring& folder)
{
    static std::atomic<std::uint32_t> serial{0};
    const std::uint32_t start = GetCurrentProcessId() * 7919u + GetTickCount() + serial++;
    // Masked to 16 bits, the numbers run round from 0xFFFF to 0, so 65536 tries take each name
    // once.
    for (std::uint32_t attempt = 0; attempt <= 0xFFFF; ++attempt) {
        const auto digits = IntToText(static_cast<std::int32_t>((start + attempt) & 0xFFFF), 16);
        const std::wstring path = JoinPath(folder, L"~" + digits);
        CFileHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsValid())
            return path;
        // A taken name leads to the next try; any other failure, such as a missing folder, is
        // raised at once.
        CheckLastError(IsNameTaken(GetLastError()));
    }
    throw CError(static_cast<std::uint32_t>(ERROR_FILE_EXISTS));
}

}  // namespace

TemporaryFile::TemporaryFile(const std::wstring& folder) : m_path(CreateTemporaryIn(folder)) {}

TemporaryFile::~TemporaryFile()
{
    // Once the file was moved away, its old name may belong to someone else's new file, so nothing
    // is deleted.
    if (!m_placed)
        DeleteFileW(m_path.c_str());
}

FileReplacement::FileReplacement(const std::wstring& path) : m_path(path), m_temporary(FolderOfPath(path))
{
    m_file.emplace(CreateFileW(m_temporary.Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    // m_temporary is whole by now, so a failure here still runs its destructor and removes the
    // file.
    CheckLastError(m_file->IsValid());
}

void FileReplacement::Write(const void* data, DWORD size) { WriteAllBytes(m_file->Get(), data, size); }

void FileReplacement::Commit()
{
    // The content must be on the disk before the name points at it.
    CheckLastError(FlushFileBuffers(m_file->Get()) != FALSE);
    m_file.reset();
    // A reader of the old version keeps it from being replaced for as long as it reads.
    RetryWhileInUse(kReplacePatienceMs, [&] {
        CheckLastError(MoveFileExW(m_temporary.Path().c_str(), m_path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE);
    });
    m_temporary.MarkPlaced();
}

void ReplaceFileContent(const std::wstring& path, const void* data, DWORD size)
{
    FileReplacement replacement(path);
    replacement.Write(data, size);
    replacement.Commit();
}

void WriteAllBytes(HANDLE file, const void* data, DWORD size)
{
    DWORD written = 0;
    CheckLastError(WriteFile(file, data, size, &written, nullptr) != FALSE);
    if (written != size)
        throw CError(static_cast<std::uint32_t>(ERROR_DISK_FULL));
}

DWORD SizeToRead(std::uint64_t size)
{
    if (size > kLargestFileToRead)
        throw CError(static_cast<std::uint32_t>(ERROR_FILE_TOO_LARGE));
    return static_cast<DWORD>(size);
}

DWORD SizeOfFileToRead(HANDLE file)
{
    LARGE_INTEGER size = {};
    CheckLastError(GetFileSizeEx(file, &size) != FALSE);
    return SizeToRead(static_cast<std::uint64_t>(size.QuadPart));
}

DWORD ReadBytesInto(HANDLE file, void* data, DWORD size)
{
    DWORD read = 0;
    CheckLastError(ReadFile(file, data, size, &read, nullptr) != FALSE);
    return read;
}

std::string ReadAllBytes(HANDLE file)
{
    const DWORD size = SizeOfFileToRead(file);
    std::string bytes(size, '\0');
    // The file may have shrunk since its size was asked; the string is cut to what was read.
    bytes.resize(ReadBytesInto(file, bytes.data(), size));
    return bytes;
}

std::string ReadFileBytes(const std::wstring& path)
{
    return ReadAllBytes(OpenToRead(path, kShareWithWriters).Get());
}
