// The text of a plain XML test as a teacher saves it: UTF-8 with or without byte-order
// mark, or UTF-16LE with one.
#pragma once

#include <string>

// The source's text without its byte-order mark. Raises CError (with a message for the
// teacher) for bytes that are neither, and for a text holding a character of code 0:
// the program would read the test only up to it.
std::wstring DecodeSourceText(const std::string& bytes);
