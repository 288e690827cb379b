// Where a plain XML test stops being well-formed, found from its text alone: the
// parser of some systems gives neither line nor column, and a teacher needs both, with
// a word on how to write what was meant.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct XmlMistake {
    // From 1; a column counts the line's UTF-16 code units before it, plus one.
    std::size_t line;
    std::size_t column;
    std::wstring description;
};

// The first mistake of the kinds a hand-written test makes: a bare "&" or "<", an end
// tag that does not close the open element, a tag or comment left open, an element never
// closed, text after the root. None when the text shows none of them.
std::optional<XmlMistake> FindXmlMistake(const std::wstring& text);
