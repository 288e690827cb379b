// The rule for picture names in test files, shared by the loader and Testpack: a name
// is taken relative to the tests folder and may not lead out of it.
#pragma once

#include <string>

// True when a picture name from a test file, appended to the tests folder, stays inside
// it: no part climbs to a parent folder and no colon names a drive or a file stream.
bool IsPathInsideTestsFolder(const std::wstring& relativePath);
