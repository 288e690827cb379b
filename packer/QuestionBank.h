// A question bank in one of the plain-text formats of the web learning platforms, as
// Testpack takes it into a test: the questions it can hold as they stand, and a word on
// each one it passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class BankFormat { Aiken, Gift };

struct BankQuestion {
    // The line of the bank where the question begins, from 1.
    std::size_t line;
    std::wstring text;
    std::vector<std::wstring> answers;
    // From 1.
    std::size_t rightAnswer;
};

struct QuestionBank {
    std::vector<BankQuestion> questions;
    // Each begins with the line it is about.
    std::vector<std::wstring> warnings;
    // The questions passed over, each with its warning.
    std::size_t skipped = 0;
};

// The lines of a text, ended by CR LF, LF or CR.
std::vector<std::wstring> SplitLines(const std::wstring& text);

// How every message about a bank begins: "строка N".
std::wstring LinePlace(std::size_t line);

// A question or a mark as a message names where it stands: "из строки N".
std::wstring FromLine(std::size_t line);

// Raises CError with the message about the line.
[[noreturn]] void RefuseLine(std::size_t line, const std::wstring& message);

// Adds the warning about a question passed over, with its line and its kind.
void SkipQuestion(QuestionBank& bank, std::size_t line, const std::wstring& kind);

// The text without the white space at its ends.
std::wstring Trimmed(const std::wstring& text);

// The format whose marks the text shows more of: the "ANSWER:" lines of Aiken or the
// "{" that opens the answers of a GIFT question. None when it shows neither.
std::optional<BankFormat> GuessBankFormat(const std::wstring& text);

// The bank's questions in the format. Raises CError naming the line for a mistake in
// the text, and for a character that a test file cannot hold.
QuestionBank ReadQuestionBank(BankFormat format, const std::wstring& text);

// The plain XML test of the bank's questions under the name, as Testpack packs it.
std::wstring ComposeTestXml(const std::wstring& name, const QuestionBank& bank);

// A message of the test's check as the teacher of the bank reads it: a question it names
// by its number in the test is named with its line in the bank as well.
std::wstring WithBankLines(const std::wstring& message, const QuestionBank& bank);
