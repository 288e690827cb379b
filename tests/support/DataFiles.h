// Real files for tests: raw bytes, and data files enciphered by the programs' own cipher.
#pragma once

#include <cstdint>
#include <string>

void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);

// A file of the given size whose content is a few bytes and then zeros; the file system
// keeps the zeros as a hole, so even sizes beyond 4 GiB cost nothing.
void WriteSparseFile(const std::wstring& path, const std::string& start, std::uint64_t size);

// The text as UTF-16LE code units, no byte-order mark.
std::string Utf16Bytes(const std::wstring& text);

// The bytes of the text enciphered and stored as UTF-16LE without byte-order mark, as
// data files are; and a file of them.
std::string EncipheredBytes(std::wstring text);
void WriteEncipheredFile(const std::wstring& path, const std::wstring& text);
