/*
 * Breaks a measured text into lines by arithmetic on its partial widths, without measuring
 * anything again. WrapText asks BreakLine for a line and the position after it, and goes on from
 * there until the text is used up; WrapOnce keeps the result for a repeated width. Positions index
 * both the text and measured.ends, so the two must come from the same string.
 */
#include "model/TextWrap.h"

#include <algorithm>

#include "common/Numbers.h"

namespace {

bool IsLineBreak(wchar_t character)
{
    return character == L'\n' || character == L'\r';
}

std::size_t SkipSpaces(std::wstring_view text, std::size_t position)
{
    while (position < text.size() && text[position] == L' ')
        ++position;
    return position;
}

// After a line break of the text's own: "\r\n" is one break.
std::size_t SkipLineBreak(std::wstring_view text, std::size_t position)
{
    if (position < text.size() && text[position] == L'\r')
        ++position;
    if (position < text.size() && text[position] == L'\n')
        ++position;
    return position;
}

std::size_t EndOfWord(std::wstring_view text, std::size_t position)
{
    while (position < text.size() && text[position] != L' ' && !IsLineBreak(text[position]))
        ++position;
    return position;
}

// A line broken at a space: drawn without the spaces it ends in, and measured with the
// first of them where that still fits the width, as the system's word-break drawing
// measures such a line.
TextLine BrokenAtSpace(std::wstring_view text, const MeasuredText& measured, std::size_t begin, std::size_t end,
                       int width)
{
    while (end > begin && text[end - 1] == L' ')
        --end;
    // Here end stands on a space, since callers pass the position of one, so end + 1 stays inside
    // measured.ends.
    const int withSpace = WidthOf(measured, begin, end + 1);
    return {begin, end, withSpace <= width ? withSpace : WidthOf(measured, begin, end)};
}

TextLine WholeLine(const MeasuredText& measured, std::size_t begin, std::size_t end)
{
    return {begin, end, WidthOf(measured, begin, end)};
}

struct NextLine {
    TextLine line;
    std::size_t next;
};

// The longest stretch from begin that fits the width, cut back to its last space when it
// ends inside a word.
NextLine BreakLine(std::wstring_view text, const MeasuredText& measured, std::size_t begin, int width,
                   LongWords longWords)
{
    // With characters 10 wide and a width of 50, "one two three" stops at the "w" (60), goes back
    // to the space at 3 and gives "one", 40 wide with its space; the next line begins at 4.
    std::size_t end = begin;
    std::size_t lastSpace = std::wstring_view::npos;
    while (end < text.size() && !IsLineBreak(text[end]) && WidthOf(measured, begin, end + 1) <= width) {
        if (text[end] == L' ')
            lastSpace = end;
        ++end;
    }
    if (end == text.size() || IsLineBreak(text[end]))
        return {WholeLine(measured, begin, end), SkipLineBreak(text, end)};
    if (text[end] == L' ')
        return {BrokenAtSpace(text, measured, begin, end, width), SkipSpaces(text, end)};
    if (lastSpace != std::wstring_view::npos)
        return {BrokenAtSpace(text, measured, begin, lastSpace, width), SkipSpaces(text, lastSpace)};
    if (longWords == LongWords::Broken) {
        // At least one character is taken even when none fits, or WrapText would stay at the same
        // position for ever.
        const std::size_t cut = std::max(end, begin + 1);
        return {WholeLine(measured, begin, cut), cut};
    }
    const std::size_t wordEnd = EndOfWord(text, end);
    return {WholeLine(measured, begin, wordEnd), SkipSpaces(text, wordEnd)};
}

}  // namespace

int WidthOf(const MeasuredText& measured, std::size_t begin, std::size_t end)
{
    if (end <= begin)
        return 0;
    // For ends 7, 15, 22 the range 1..3 is 22 - 7 = 15 wide.
    const int before = begin == 0 ? 0 : measured.ends[begin - 1];
    return measured.ends[end - 1] - before;
}

int WholeWidth(const MeasuredText& measured)
{
    return measured.ends.empty() ? 0 : measured.ends.back();
}

TextBlock WrapText(std::wstring_view text, const MeasuredText& measured, int width, LongWords longWords)
{
    TextBlock block;
    std::size_t position = 0;
    // Runs at least once, so an empty text still has one line and its height.
    do {
        const NextLine next = BreakLine(text, measured, position, width, longWords);
        block.lines.push_back(next.line);
        block.width = std::max(block.width, next.line.width);
        position = next.next;
    } while (position < text.size());
    block.height = ClampToInt(static_cast<long long>(block.lines.size()) * measured.lineHeight);
    return block;
}

const TextBlock& WrapOnce(WrappedText& wrapped, int width, LongWords longWords)
{
    // The width is the whole key: text, measures and longWords are taken to be the same as last
    // time. The initial -1 makes the first call for a real width wrap.
    if (wrapped.wrapWidth != width) {
        wrapped.block = WrapText(wrapped.text, wrapped.measured, width, longWords);
        wrapped.wrapWidth = width;
    }
    return wrapped.block;
}
