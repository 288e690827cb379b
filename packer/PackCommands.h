// The commands of Testpack: a plain XML test packed into a test file, and a test file
// unpacked into plain XML for editing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "packer/TestCheck.h"

// A picture as the test screen will take it: its size from the headers, then the bitmap
// loaded the same way.
PictureFacts ProbePicture(const std::wstring& path);

// The height of the test screen's client area, of that width, showing a question: as the
// screen lays it out, in the screen's fonts and this system's metrics.
QuestionHeightRule ClientHeightRule(int clientWidth);

// The window's height around a question when it is maximised on the smallest screen: its
// client area with the caption, the menu bar and the frame.
QuestionHeightRule WindowHeightRule();

// PackDropped: a source dropped on the program, packed into its Tests folder.
enum class Verb { Pack, PackDropped, Unpack };

struct Command {
    Verb verb;
    std::wstring source;
    std::wstring target;
};

// The arguments after the program's name; none for a command line that is not one. A
// single argument is a source dropped on the program, packed into testsFolder.
std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments, const std::wstring& testsFolder);

// Where a dropped source is packed: testsFolder, the source's name with ".tst" in place
// of its extension.
std::wstring DroppedTestTarget(const std::wstring& source, const std::wstring& testsFolder);

std::wstring UsageText();

// A message about a file, as the program's lines name it.
std::wstring FileMessage(const std::wstring& path, const std::wstring& text);

struct PackReport {
    // Each names the source.
    std::vector<std::wstring> warnings;
    std::size_t questions;
    std::size_t pictures;
};

// Checks the test at source and writes its text, enciphered, to target through a
// temporary file. A refused source raises CError naming it, and nothing is written.
PackReport PackTest(const std::wstring& source, const std::wstring& target);

// The line that tells what was written.
std::wstring PackedLine(const std::wstring& target, const PackReport& report);

// Writes the deciphered text of the test file at source to target as UTF-8 with a
// byte-order mark; packing that again gives the same bytes. Raises CError naming the
// file that failed.
void UnpackTest(const std::wstring& source, const std::wstring& target);

// Runs the command line and reports on standard error, and what was packed on standard
// output. Returns the exit status: 0 done (warnings included), 1 not a command line, 2
// refused or failed.
int RunTestpack(const std::vector<std::wstring>& arguments);
