// The files of a folder that the gradebook reads.
#pragma once

#include <string>
#include <vector>

#include "common/Files.h"

bool IsFolder(const std::wstring& path);

// The files of the folder (ending in a separator) whose names the pattern matches and
// the rule accepts, in the order of the directory search.
std::vector<FolderEntry> FilesMatching(const std::wstring& folder, const wchar_t* pattern,
                                       bool (*accepts)(const std::wstring& fileName));
