// The files of a folder that the gradebook reads.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

bool IsFolder(const std::wstring& path);

// The files of the folder (ending in a separator) whose names the pattern matches and
// the rule accepts, in the order of the directory search.
std::vector<WIN32_FIND_DATAW> FilesMatching(const std::wstring& folder, const wchar_t* pattern,
                                            bool (*accepts)(const std::wstring& fileName));
