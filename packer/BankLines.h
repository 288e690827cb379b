// What both readers of question banks, Aiken's and GIFT's, fill and read with: the bank
// with its questions and warnings, and the lines of its text with the messages that
// name them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Attributes of an element of the test file, in the order the file gets them.
using BankAttributes = std::vector<std::pair<std::wstring, std::wstring>>;

struct BankQuestion {
    // The line of the bank where the question begins, from 1.
    std::size_t line;
    std::wstring text;
    // Their "Text"; none for an answer that has no text (an accepted number, a right
    // item that no left item takes).
    std::vector<std::optional<std::wstring>> answers;
    // From 1; 0 for a question of another kind than single choice, which has none.
    std::size_t rightAnswer;
    // The question's attributes beside "Text" and "RightAnswer": its kind first.
    BankAttributes attributes = {};
    // Each answer's attributes beside "Text", one entry for each answer when any has some.
    std::vector<BankAttributes> answerAttributes = {};
};

struct QuestionBank {
    // The attributes of "Test" that the bank carries, its "Name" among them; its
    // sections, each the attributes of a "Section".
    BankAttributes test;
    std::vector<BankAttributes> sections;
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

// A space, a tab or a no-break space, which banks copied from documents hold.
bool IsBlank(wchar_t character);

// The text without the white space at its ends.
std::wstring Trimmed(const std::wstring& text);

// The value of the attribute among them, null when they have none of that name.
const std::wstring* FindBankAttribute(const BankAttributes& attributes, const std::wstring& name);

// The attributes as they follow an element's name in XML, each after a space, their
// values escaped.
std::wstring AttributesXml(const BankAttributes& attributes);
