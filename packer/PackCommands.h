// The commands of Testpack: a plain XML test packed into a test file, a test file
// unpacked into plain XML for editing, a question bank imported and a test exported.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "packer/CommandLine.h"
#include "packer/TestWarnings.h"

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

// Whether the messages name lines and columns of the text: those of a source the teacher
// wrote, not those of a text the program made from another file.
enum class SourcePlaces { Shown, Hidden };

// Checks the test of the plain XML text as PackTest checks a source and writes it
// without its comments; the warnings and the refusal name source, and its questions as
// naming names them.
PackReport PackText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                    SourcePlaces places, const QuestionNaming& naming);

// The check PackText makes of the plain XML text before it writes it to target: the
// warnings, each led by its line and column in the text and naming its question as
// QuestionPlace does. Raises CError, led the same way, for a test it refuses. An editor
// shows the same findings as the teacher types.
std::vector<std::wstring> CheckTestSource(const std::wstring& text, const std::wstring& target);

// Writes the plain XML text to target as UTF-8 with a byte-order mark, through a
// temporary file. Raises CError naming target.
void WriteSourceText(const std::wstring& text, const std::wstring& target);

// Takes each warning, naming the file it is about, as soon as it is found: a file refused
// later still shows what was found before.
using WarningSink = std::function<void(const std::wstring& warning)>;

// The plain XML test of the question bank at source (in the format given, else in the
// one its text shows), named as ImportBank names it when no name is given, as ImportBank
// packs it; the bank's own warnings go to warn. Raises CError naming the file.
std::wstring BankTestText(const std::wstring& source, std::optional<BankFormat> format, const WarningSink& warn);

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

// The same of the plain XML test of the text, named source in the messages.
BankReport ExportTestText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                          const WarningSink& warn);

std::wstring ExportedLine(const std::wstring& target, const BankReport& report);

// Writes the deciphered text of the test file at source to target as UTF-8 with a
// byte-order mark; packing that again gives the same bytes. Raises CError naming the
// file that failed.
void UnpackTest(const std::wstring& source, const std::wstring& target);

struct PrintReport {
    std::size_t variants;
    // Each variant asks as many.
    std::size_t questions;
};

// Writes the page for paper of the test file at source to target (PrintPage.h): the
// command's count of variants, drawn afresh; variants all alike are warned of. A test the
// program would refuse raises CError naming the file, and nothing is written.
PrintReport PrintTest(const std::wstring& source, const std::wstring& target, std::size_t variants,
                      const WarningSink& warn);

// The same of the plain XML test of the text, named source in the messages, its pictures
// looked for beside source.
PrintReport PrintTestText(const std::wstring& text, const std::wstring& source, const std::wstring& target,
                          std::size_t variants, const WarningSink& warn);

std::wstring PrintedLine(const std::wstring& target, const PrintReport& report);

// The exit status: done (warnings included), not a command line, refused or failed.
enum class TestpackStatus { Done = 0, UsageShown = 1, Failed = 2 };

// Runs the command line and reports on standard error, and what was packed on standard
// output.
TestpackStatus RunTestpack(const std::vector<std::wstring>& arguments);
