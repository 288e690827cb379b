/*
 * Replaces a file's content by writing a temporary file beside it and moving that over the target.
 * The content is flushed and its handle closed before the move, so the target's name never points
 * at a partly written file. A failure on the way raises CError, and unwinding deletes the
 * temporary file.
 */
#include "common/SafeFile.h"

#include "common/Error.h"
#include "common/Handles.h"

namespace {

// A file name made for the new content; the file is deleted unless it was moved into
// place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& folder) : m_path(CreateIn(folder)) {}
    ~TemporaryFile()
    {
        if (!m_placed)
            DeleteFileW(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& Path() const { return m_path; }
    void MarkPlaced() { m_placed = true; }

private:
    static std::wstring CreateIn(const std::wstring& folder)
    {
        wchar_t name[MAX_PATH] = {};
        // A unique number of 0 makes the system pick a free name and create the file, which
        // reserves it.
        CheckLastError(GetTempFileNameW(folder.c_str(), L"new", 0, name) != 0);
        return name;
    }

    std::wstring m_path;
    bool m_placed = false;
};

void WriteNewFile(const std::wstring& path, const void* data, DWORD size)
{
    // CREATE_ALWAYS, because the empty file already exists under this name.
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    CheckLastError(file.IsValid());
    WriteAllBytes(file.Get(), data, size);
    // The content must be on the disk before the name points at it.
    CheckLastError(FlushFileBuffers(file.Get()) != FALSE);
}

}  // namespace

void ReplaceFileContent(const std::wstring& path, const void* data, DWORD size)
{
    // The target's own folder keeps the move on one volume; without MOVEFILE_COPY_ALLOWED, a move
    // to another volume fails.
    TemporaryFile temporary(FolderOfPath(path));
    WriteNewFile(temporary.Path(), data, size);
    CheckLastError(MoveFileExW(temporary.Path().c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE);
    // Reached only after a successful move; until then the destructor deletes the file.
    temporary.MarkPlaced();
}

void WriteAllBytes(HANDLE file, const void* data, DWORD size)
{
    DWORD written = 0;
    CheckLastError(WriteFile(file, data, size, &written, nullptr) != FALSE);
    if (written != size)
        throw CError(static_cast<std::uint32_t>(ERROR_DISK_FULL));
}

std::wstring FolderOfPath(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L".";
    // The separator is kept, so "C:\a.txt" gives the root "C:\" and not "C:", the drive's current
    // folder.
    return path.substr(0, separator + 1);
}
