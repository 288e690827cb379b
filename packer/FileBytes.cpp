/*
 * Loads a file in one read; other programs may read it meanwhile but not write to it.
 */
#include "packer/FileBytes.h"

#include <windows.h>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/SafeFile.h"

std::string ReadFileBytes(const std::wstring& path)
{
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    CheckLastError(file.IsValid());
    const DWORD size = SizeOfFileToRead(file.Get());
    std::string bytes(size, '\0');
    DWORD read = 0;
    CheckLastError(ReadFile(file.Get(), bytes.data(), size, &read, nullptr) != FALSE);
    // Keeps the bytes actually read, should there be fewer than the size.
    bytes.resize(read);
    return bytes;
}
