// The text of a statistics file, the rule for user names, and the messages of reading
// and writing the file: pure functions, apart from the file operations that use them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/XmlEscape.h"
#include "model/Results.h"

// The whole file text before enciphering: the declaration, then the tests in the
// order of the map with their runs, lines ended by CR LF and indented by tabs.
std::wstring ComposeStatisticsText(const TriesMap& tries,
                                   const QuestionCountsMap& questionNumbers);

// A run's answers as a "Try" stores them: "question:answer" pairs in the order asked,
// separated by spaces ("3:2 1:1 7:0").
std::wstring ComposeAnswersText(const std::vector<GivenAnswer>& answers);
// The pairs back from that text; none when it is not a list of such pairs of decimal
// numbers, which makes the file damaged.
std::optional<std::vector<GivenAnswer>> ParseAnswersText(const std::wstring& text);

// A run's responses as a "Try" stores them: the entries separated by "|", each "\" and
// "|" inside an entry written "\\" and "\|".
std::wstring ComposeResponsesText(const std::vector<std::wstring>& entries);
// The entries back; none for a text with a "\" before anything but "\" and "|", or
// at its end.
std::optional<std::vector<std::wstring>> ParseResponsesText(std::wstring_view text);

// Points as a "Try" stores them: rounded to two decimals, with a decimal point and
// without trailing zeros ("17.5", "3", "0.33").
std::wstring ComposePointsText(double points);
// The points back from a text of that form only; none for any other text.
std::optional<double> ParsePointsText(std::wstring_view text);
// The points as a "Try" keeps them: rounded to two decimals, the very value
// ParsePointsText gives back from ComposePointsText's text.
double StoredPoints(double points);

// A local time as a "Try" stores it, ISO 8601 without zone: "2026-12-26T10:15:00".
std::wstring ComposeDateText(const SYSTEMTIME& time);

// Why a name cannot serve as the file name of the user's statistics, as a sentence for
// the learner that says what to type instead; none for a name that can. A name is
// refused for a character a file name cannot hold or a control character, for a device
// name, and when the longest file name made of it (the statistics set aside,
// "<name>.res.unreadable-999") would pass 255 bytes of UTF-8: the limit of one name on
// the file systems a share may use, within the 255 UTF-16 units of Windows' own.
std::optional<std::wstring> UserNameRefusal(const std::wstring& name);
bool IsValidUserName(const std::wstring& name);

std::wstring LoadFailureText(const std::wstring& path, const CError& error);
// A lock obstacle (IsLockObstacle) is told as what is wrong and where, what the teacher
// can do, and that the session's runs wait for a later save; any other failure in the
// general sentence that names the file.
std::wstring SaveFailureText(const std::wstring& path, const CError& error);
// Said at sign-in when a lock obstacle will keep every save of the statistics at path
// from writing, before a run is lost to it.
std::wstring SavesBlockedText(const std::wstring& path, const CError& obstacle);
