// The class list: a text file beside the program, one learner's name a line, which the
// sign-in offers and checks names against and the journal takes as the class's roll.
#pragma once

#include <string>
#include <vector>

inline const std::wstring kClassListFile = L"Ученики.txt";

// The first line that, in place of a name, makes the list refuse names not on it.
inline const std::wstring kOnlyListedLine = L"#только из списка";

struct ClassList {
    // In the file's order.
    std::vector<std::wstring> names;
    // A name not on the list may not sign in at all.
    bool onlyListed = false;
};

// The text without the white space before and after it (spaces, tabs, line ends, the
// no-break and the other Unicode spaces), as a name typed with a space too many.
std::wstring TrimWhiteSpace(const std::wstring& text);

// A class list's bytes: UTF-8 with or without a byte-order mark, or the system's ANSI
// code page when they are no UTF-8; one name a line (CR LF, LF or CR), each trimmed,
// blank lines left out, a name that comes again (letter case aside) kept once, in the
// file's order. A first line that reads kOnlyListedLine (letter case aside) is the
// list's option, not a name.
ClassList ParseClassList(const std::string& bytes);

// Whether the name is on the list as the file system compares names: a learner's
// statistics file is named so.
bool IsOnClassList(const ClassList& list, const std::wstring& name);
