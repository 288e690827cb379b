// The text of a source as a teacher saves it: UTF-8 with or without byte-order mark, or
// UTF-16LE with one; a question bank may also be in Windows-1251.
#pragma once

#include <string>

// The source's text without its byte-order mark. Raises CError (with a message for the
// teacher) for bytes that are neither, and for a text holding a character of code 0:
// the program would read the test only up to it.
std::wstring DecodeSourceText(const std::string& bytes);

// A question bank's text, read as DecodeSourceText reads a test, except that bytes
// that are not UTF-8 are read as Windows-1251, the code page of Russian Windows; a bank
// with lines of UTF-8 among them is refused, naming a line of each kind.
struct BankText {
    std::wstring text;
    bool fromWindows1251;
};
BankText DecodeBankText(const std::string& bytes);
