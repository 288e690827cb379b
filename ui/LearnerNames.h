// The learner's name as the sign-in dialog takes it, and the class list beside the
// program that offers the names of a class.
#pragma once

#include <string>
#include <vector>

// The class list: a text file beside the program, one name a line.
inline const std::wstring kClassListFile = L"Ученики.txt";

// The text without the white space before and after it (spaces, tabs, line ends, the
// no-break and the other Unicode spaces), as a name typed with a space too many.
std::wstring TrimWhiteSpace(const std::wstring& text);

// The names of a class list's bytes: UTF-8 with or without a byte-order mark, or the
// system's ANSI code page when they are no UTF-8; one name a line (CR LF, LF or CR),
// each trimmed, blank lines left out, a name that comes again (letter case aside) kept
// once, in the file's order.
std::vector<std::wstring> ClassListNames(const std::string& bytes);

// The names of the class list beside the program. Raises CError when there is no list or
// it cannot be read.
std::vector<std::wstring> ReadClassList();

// The first name that begins with the typed text, letter case aside, and is longer than
// it; null when there is none.
const std::wstring* CompletionOf(const std::vector<std::wstring>& names, const std::wstring& typed);
