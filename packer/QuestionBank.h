// A question bank in one of the plain-text formats of the web learning platforms, as
// Testpack takes it into a test: the questions it can hold as they stand, and a word on
// each one it passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "packer/BankLines.h"

enum class BankFormat { Aiken, Gift };

// The format whose marks the text shows more of: the "ANSWER:" lines of Aiken or the
// "{" that opens the answers of a GIFT question. None when it shows neither.
std::optional<BankFormat> GuessBankFormat(const std::wstring& text);

// The bank's questions in the format. Raises CError naming the line for a mistake in
// the text, and for a character that a test file cannot hold.
QuestionBank ReadQuestionBank(BankFormat format, const std::wstring& text);

// The plain XML test of the bank's questions under the name, as Testpack packs it.
std::wstring ComposeTestXml(const std::wstring& name, const QuestionBank& bank);

// A question of the bank's test as the check's messages name it for the teacher of the
// bank: by its number in the test and its line in the bank.
std::wstring BankQuestionName(std::size_t number, const QuestionBank& bank);
