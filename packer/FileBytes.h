// The whole content of a file as bytes, as a teacher's editor saved it.
#pragma once

#include <string>

// Raises CError when the file cannot be opened or read.
std::string ReadFileBytes(const std::wstring& path);
