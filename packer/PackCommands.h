// The commands of Testpack: a plain XML test packed into a test file, a test file
// unpacked into plain XML for editing, a question bank imported and a test exported.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "packer/QuestionBank.h"
#include "packer/TestCheck.h"

// A picture as the test screen will take it: its size from the headers, then the bitmap
// loaded the same way.
PictureFacts ProbePicture(const std::wstring& path);

// The window's height around a question: its client area as the test screen lays it
// out, with the caption, the menu bar and the frame, in this system's fonts and metrics.
QuestionHeightRule WindowHeightRule();

// PackDropped, ImportDropped: a source dropped on the program, made into a test in its
// Tests folder.
enum class Verb { Pack, PackDropped, Unpack, Import, ImportDropped, Export };

struct Command {
    Verb verb;
    std::wstring source;
    std::wstring target;
    // For an import: the format when the teacher names it, and the test's name when
    // it is not the source's.
    std::optional<BankFormat> format;
    std::optional<std::wstring> name;
};

// The arguments after the program's name; none for a command line that is not one. A
// single argument is a source dropped on the program, made into a test in testsFolder:
// a question bank when its name ends in ".txt", else a plain XML test.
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

// A message of the check in the words in which the teacher is to read it.
using CheckWording = std::function<std::wstring(const std::wstring& message)>;

// Checks the test of the plain XML text as PackTest checks a source and writes it; the
// warnings and the refusal, worded so, name source.
PackReport PackText(std::wstring text, const std::wstring& source, const std::wstring& target,
                    const CheckWording& word);

// The name of a file without its folder and its extension.
std::wstring NameOfSource(const std::wstring& source);

// Takes each warning, naming the file it is about, as soon as it is found: a file refused
// later still shows what was found before.
using WarningSink = std::function<void(const std::wstring& warning)>;

struct BankReport {
    std::size_t questions;
    std::size_t skipped;
};

// Reads the question bank at the command's source (in the format given, else in the one
// its text shows) and writes its questions as a test to the target, named as given or
// after the source, checked as PackTest checks a test: a bank of which no question could
// be taken is refused as an empty test is. Raises CError naming the file.
BankReport ImportBank(const Command& command, const WarningSink& warn);

std::wstring ImportedLine(const std::wstring& target, const BankReport& report);

// Writes the test file at source to target in GIFT, as UTF-8 without byte-order mark.
// A test with no question that GIFT can hold raises CError, and nothing is written.
BankReport ExportTest(const std::wstring& source, const std::wstring& target, const WarningSink& warn);

std::wstring ExportedLine(const std::wstring& target, const BankReport& report);

// Writes the deciphered text of the test file at source to target as UTF-8 with a
// byte-order mark; packing that again gives the same bytes. Raises CError naming the
// file that failed.
void UnpackTest(const std::wstring& source, const std::wstring& target);

// Runs the command line and reports on standard error, and what was packed on standard
// output. Returns the exit status: 0 done (warnings included), 1 not a command line, 2
// refused or failed.
int RunTestpack(const std::vector<std::wstring>& arguments);
