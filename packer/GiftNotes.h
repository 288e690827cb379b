// The comment lines in which a GIFT bank that Testpack wrote keeps what GIFT itself
// cannot say: the test's name and options, its sections, and a question's kind, points
// and section. Each holds one element as the test file writes it, after "// Examdesk: ";
// other programs pass over them as the comments they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "packer/BankLines.h"

struct GiftNote {
    std::wstring element;
    BankAttributes attributes;
};

// The line that holds the element with the attributes, in their order.
std::wstring GiftNoteLine(const std::wstring& element, const BankAttributes& attributes);

// The note a line holds; none for any other line. Raises CError naming the line, its
// number from 1, for a note whose element cannot be read.
std::optional<GiftNote> ReadGiftNote(const std::wstring& line, std::size_t number);
