// The text of a statistics file, the rule for user names, and the messages of reading
// and writing the file: pure functions, apart from the file operations that use them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/XmlEscape.h"
#include "model/Results.h"

// The whole file text before enciphering: the declaration, then the tests in the
// order of the map with their runs, lines ended by CR LF and indented by tabs.
std::wstring ComposeStatisticsText(const TriesMap& tries,
                                   const QuestionNumbersMap& questionNumbers);

// A name that can serve as the file name of the user's statistics: none of the
// characters a file name cannot hold, no control character, no device name.
bool IsValidUserName(const std::wstring& name);

// The name under which an unreadable statistics file is set aside: attempt 1 gives
// "<path>.unreadable", later attempts "<path>.unreadable-<attempt>".
std::wstring UnreadableFileName(const std::wstring& path, int attempt);

std::wstring LoadFailureText(const std::wstring& path, const CError& error);
std::wstring SaveFailureText(const std::wstring& path, const CError& error);
