// Testpack's command line: the verb with its source and target, and the text that tells
// how the program is called.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packer/QuestionBank.h"

// PackDropped, ImportDropped: a source dropped on the program, made into a test in its
// Tests folder.
enum class Verb { Pack, PackDropped, Unpack, Import, ImportDropped, Export, Print };

struct Command {
    Verb verb;
    std::wstring source;
    std::wstring target;
    // For an import: the format when the teacher names it, and the test's name when
    // it is not the source's.
    std::optional<BankFormat> format;
    std::optional<std::wstring> name;
    // For a print: how many variants the page holds.
    std::size_t variants = 1;
};

// The most variants one page is made with: a class's worth and more.
inline constexpr std::size_t kMostVariants = 100;

// A count of variants as digits, 1 to kMostVariants; none for any other text.
std::optional<std::size_t> VariantsCount(std::wstring_view text);

// The arguments after the program's name; none for a command line that is not one. A
// single argument is a source dropped on the program, made into a test in testsFolder:
// a question bank when its name ends in ".txt", else a plain XML test.
std::optional<Command> ParseCommand(const std::vector<std::wstring>& arguments, const std::wstring& testsFolder);

// Where a dropped source is packed: testsFolder, the source's name with ".tst" in place
// of its extension.
std::wstring DroppedTestTarget(const std::wstring& source, const std::wstring& testsFolder);

std::wstring UsageText();

// The name of a file without its folder and its extension.
std::wstring NameOfSource(const std::wstring& source);
