// The commands of Testpack: a plain XML test packed into a test file, and a test file
// unpacked into plain XML for editing.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class Verb { Pack, Unpack };

struct Command {
    Verb verb;
    std::wstring source;
    std::wstring target;
};

// The arguments after the program's name; none for a command line that is not one.
std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments);

std::wstring UsageText();

// A message about a file, as the program's lines name it.
std::wstring FileMessage(const std::wstring& path, const std::wstring& text);

// Checks the test at source and writes its text, enciphered, to target through a
// temporary file. Returns the warnings, each naming the source. A refused source raises
// CError naming it, and nothing is written.
std::vector<std::wstring> PackTest(const std::wstring& source, const std::wstring& target);

// Writes the deciphered text of the test file at source to target as UTF-8 with a
// byte-order mark; packing that again gives the same bytes. Raises CError naming the
// file that failed.
void UnpackTest(const std::wstring& source, const std::wstring& target);

// Runs the command line and reports on standard error. Returns the exit status: 0 done
// (warnings included), 1 not a command line, 2 refused or failed.
int RunTestpack(const std::vector<std::wstring>& arguments);
