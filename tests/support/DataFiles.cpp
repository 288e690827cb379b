/*
 * Writes and reads whole files for tests, throwing when a file cannot be opened or fully written.
 * Enciphered files pass through three steps: the text is enciphered, viewed as UTF-16 bytes, then
 * written like other bytes.
 */
#include "tests/support/DataFiles.h"

#include <windows.h>

#include <stdexcept>

#include "common/Cipher.h"
#include "common/Handles.h"

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    // A short write counts as a failure too, so a test never goes on with a truncated file.
    if (!file.IsValid() || !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

std::string ReadBytes(const std::wstring& path)
{
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        throw std::runtime_error("cannot open a test file");
    std::string bytes(GetFileSize(file.Get(), nullptr), '\0');
    DWORD read = 0;
    ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // Keeps only what was actually read; a failed read gives an empty string.
    bytes.resize(read);
    return bytes;
}

void WriteSparseFile(const std::wstring& path, const std::string& start, std::uint64_t size)
{
    WriteBytes(path, start);
    // OPEN_EXISTING keeps the bytes just written, where CREATE_ALWAYS would empty the file. A size
    // below the length of the start cuts it off.
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!file.IsValid() || !SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get()))
        throw std::runtime_error("cannot size a test file");
}

// True for a folder as well, since folders also have attributes.
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Utf16Bytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Enciphering works in place on this copy, so the caller's text stays plain.
std::string EncipheredBytes(std::wstring text)
{
    EncipherText(text);
    return Utf16Bytes(text);
}

void WriteEncipheredFile(const std::wstring& path, const std::wstring& text)
{
    WriteBytes(path, EncipheredBytes(text));
}
