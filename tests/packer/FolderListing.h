// The names of the files in a folder, as a test compares them.
#pragma once

#include <string>
#include <vector>

// The names matching pattern in folder (which ends in a separator), sorted, without
// "." and "..".
std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern = L"*");
