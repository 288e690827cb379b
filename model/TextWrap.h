// A text broken into lines of a width, from the widths its characters were measured at:
// the question's text, the answers' captions and the review's lines alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A text measured in one font: for each character, the width from the text's start to
// that character's end (the partial extents the system gives), and the font's line height.
struct MeasuredText {
    std::vector<int> ends;
    int lineHeight = 0;
};

// The width of the characters begin..end (end excluded) on one line.
int WidthOf(const MeasuredText& measured, std::size_t begin, std::size_t end);
int WholeWidth(const MeasuredText& measured);

// One line of a wrapped text: the characters begin..end (end excluded) and its width; a
// line broken at a space is measured with that space where it fits, as the system
// measures it.
struct TextLine {
    std::size_t begin;
    std::size_t end;
    int width;
};

// A word longer than a line is broken where the line ends (as the system's edit control
// does), or kept whole on a line of its own that is wider than the rest (as a button's
// caption is).
enum class LongWords { Broken, Kept };

struct TextBlock {
    std::vector<TextLine> lines;
    // The widest line, and every line's height together.
    int width = 0;
    int height = 0;
};

// The text broken into lines no wider than width, at spaces, and at line breaks of its
// own; the spaces at a break are not drawn. Each character is looked at a bounded number of
// times, so the cost grows in a straight line with the text.
TextBlock WrapText(std::wstring_view text, const MeasuredText& measured, int width, LongWords longWords);

// A text measured once, with its lines for the width it was last wrapped to: a question
// is wrapped again only when the window's width changes.
struct WrappedText {
    std::wstring text;
    MeasuredText measured;
    int wrapWidth = -1;
    TextBlock block;
};

// The lines of the text at that width, wrapped anew only when the width differs from the
// last one.
const TextBlock& WrapOnce(WrappedText& wrapped, int width, LongWords longWords);
