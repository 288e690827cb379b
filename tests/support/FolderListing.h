// The names of the entries in a folder, as tests compare them.
#pragma once

#include <string>
#include <vector>

// The names matching pattern in folder (which ends in a separator), sorted, without
// "." and "..".
std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern = L"*");
