// A plain XML test read from its text alone: where it stops being well-formed (the
// parser of some systems gives neither line nor column, and a teacher needs both, with a
// word on how to write what was meant), where each element stands, and its comments.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// From 1; a column counts the line's UTF-16 code units before it, plus one.
struct SourcePosition {
    std::size_t line = 0;
    std::size_t column = 0;
    auto operator<=>(const SourcePosition&) const = default;
};

struct XmlMistake {
    SourcePosition at;
    std::wstring description;
};

// An element by its place in the tree: the root is {0}, its third child element {0, 2}.
using ElementPath = std::vector<std::size_t>;

struct SourceScan {
    // The first mistake of the kinds a hand-written test makes: a bare "&" or "<", a
    // quote inside a value, an end tag that does not close the open element, a tag or
    // comment left open, an element never closed, text after the root.
    std::optional<XmlMistake> mistake;
    // Where each element's start tag begins, up to the mistake.
    std::map<ElementPath, SourcePosition> elements;
    // Where the first character data (text, a CDATA section, a processing instruction)
    // directly inside an element stands.
    std::map<ElementPath, SourcePosition> firstData;
    // Each comment, from its "<!--" to past its "-->".
    std::vector<std::pair<std::size_t, std::size_t>> comments;
};

SourceScan ScanSource(const std::wstring& text);

// The position of the code unit at offset in the text.
SourcePosition PositionInText(const std::wstring& text, std::size_t offset);

// "строка L, столбец C: ", the start of a message about what stands there; empty for a
// position the scan did not find (line 0).
std::wstring PositionPrefix(SourcePosition at);

// The mistake of ScanSource alone; none when the text shows none.
std::optional<XmlMistake> FindXmlMistake(const std::wstring& text);

// The text without the comments the scan found; a comment alone on its lines goes with
// them.
std::wstring WithoutComments(const std::wstring& text, const SourceScan& scan);
