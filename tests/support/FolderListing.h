// The names of the entries in a folder, as tests compare them.
#pragma once

#include <string>
#include <vector>

// The names matching pattern in folder (which ends in a separator), without "." and
// "..", in the order the system's directory search returns them: the order of the
// catalogue and of its menu.
std::vector<std::wstring> FilesInSearchOrder(const std::wstring& folder, const std::wstring& pattern = L"*");

// The same names, sorted.
std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern = L"*");
