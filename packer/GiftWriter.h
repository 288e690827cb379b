// A test written in GIFT, the format in which the web learning platforms import
// question banks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "packer/TestCheck.h"

struct GiftText {
    std::wstring text;
    // One for each question that GIFT cannot hold, naming it.
    std::vector<std::wstring> warnings;
    std::size_t written = 0;
};

// Each question titled with its number, its right answer after "=" and the others after
// "~", one to a line, every character that GIFT reads as a mark escaped and line breaks
// as "\n". A question whose texts could be read as markup is marked "[plain]", and so is
// an answer that begins like a format mark or a weight. Passed over, with a warning: a
// question shown with pictures, one without a right answer among its answers, and one of
// a single answer, which the platforms would read as a question to be answered in words.
GiftText WriteGift(const TestOutline& outline);

// The text with "\", "~", "=", "#", "{", "}" and ":" escaped by a backslash, and each
// line break (CR LF, LF or CR) as "\n".
std::wstring EscapeGiftText(const std::wstring& text);
