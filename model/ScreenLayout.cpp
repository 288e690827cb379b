/*
 * Works out where everything on a test's screen stands, from measured sizes and the client width
 * alone, without drawing. LayOutScreen goes downwards with one running y: counter lines, then the
 * question and its answer rows or the end line, then the answer button. Texts too wide for the
 * window go through WrapText, and WrapOnce keeps the lines for the next layout at the same width.
 * A finished layout is in unscrolled coordinates; ScrollLayout shifts it by a position that
 * ClampScrollPosition and PositionShowing help to choose.
 */
#include "model/ScreenLayout.h"

#include <algorithm>
#include <climits>

namespace {

// Callers add or multiply in 64 bits first, so a sum too large stops at the limit instead of
// turning into a coordinate of the opposite sign.
int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool IsLineBreak(wchar_t character)
{
    return character == L'\n' || character == L'\r';
}

std::size_t SkipSpaces(std::wstring_view text, std::size_t position)
{
    // Only the plain space counts: a tab or a no-break space is part of a word, and no line is
    // broken there.
    while (position < text.size() && text[position] == L' ')
        ++position;
    return position;
}

// After a line break of the text's own: "\r\n" is one break.
std::size_t SkipLineBreak(std::wstring_view text, std::size_t position)
{
    // Each half is optional, so a lone "\r" or "\n" is a break too, while "\n\r" is two. At the
    // end of the text the position stays as it is.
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
    // Callers pass an end that stands on a space, and after the trimming it still does, so end + 1
    // stays inside the text.
    const int withSpace = WidthOf(measured, begin, end + 1);
    return {begin, end, withSpace <= width ? withSpace : WidthOf(measured, begin, end)};
}

TextLine WholeLine(const MeasuredText& measured, std::size_t begin, std::size_t end)
{
    return {begin, end, WidthOf(measured, begin, end)};
}

struct NextLine {
    TextLine line;
    // Where the following line begins, past the line break or the spaces this one used up.
    std::size_t next;
};

// The longest stretch from begin that fits the width, cut back to its last space when it
// ends inside a word.
NextLine BreakLine(std::wstring_view text, const MeasuredText& measured, std::size_t begin, int width,
                   LongWords longWords)
{
    // After the loop, end is the first character that does not fit, or the line break or end of
    // text that stopped it.
    std::size_t end = begin;
    std::size_t lastSpace = std::wstring_view::npos;
    while (end < text.size() && !IsLineBreak(text[end]) && WidthOf(measured, begin, end + 1) <= width) {
        if (text[end] == L' ')
            lastSpace = end;
        ++end;
    }
    if (end == text.size() || IsLineBreak(text[end]))
        return {WholeLine(measured, begin, end), SkipLineBreak(text, end)};
    // The character that does not fit is itself a space, so the words before it are whole and
    // nothing is cut back.
    if (text[end] == L' ')
        return {BrokenAtSpace(text, measured, begin, end, width), SkipSpaces(text, end)};
    // With characters 10 wide and a width of 40, "ab cd" stops at "d" and goes back to the space
    // at 2: the line is "ab", measured as 30 with its space, and the next one begins at 3.
    if (lastSpace != std::wstring_view::npos)
        return {BrokenAtSpace(text, measured, begin, lastSpace, width), SkipSpaces(text, lastSpace)};
    if (longWords == LongWords::Broken) {
        // At least one character is taken even when none fits; otherwise WrapText would stay at
        // the same position for ever.
        const std::size_t cut = std::max(end, begin + 1);
        return {WholeLine(measured, begin, cut), cut};
    }
    // The word stays whole, so this line, and with it the block, can be wider than the width asked
    // for.
    const std::size_t wordEnd = EndOfWord(text, end);
    return {WholeLine(measured, begin, wordEnd), SkipSpaces(text, wordEnd)};
}

struct RadioShape {
    SIZE size;
    bool multiline;
};

// A text answer's button: one line when the caption fits the window, else broken into as
// many lines as it needs. A picture answer's button shows the radio mark alone.
RadioShape ShapeRadio(AnswerMeasures& answer, RadioMetrics radio, int clientWidth, const ScreenDistances& distances)
{
    // An empty caption marks a picture answer: the button is as tall as the picture plus the
    // margin.
    if (answer.caption.text.empty())
        return {{distances.radioMargin, AddClamped(answer.content.cy, distances.radioMargin)}, false};
    const MeasuredText& caption = answer.caption.measured;
    const int width = WholeWidth(caption);
    if (CaptionFitsOnOneLine(width, clientWidth, radio, distances))
        return {TextRadioSize(answer.content, {width, caption.lineHeight}, radio, false, distances), false};
    const TextBlock& block = WrapOnce(answer.caption, CaptionRoom(clientWidth, radio, distances), LongWords::Kept);
    return {TextRadioSize(answer.content, {block.width, block.height}, radio, true, distances), true};
}

// Each answer's button shaped once per layout: the widest places the column, and each
// its row.
std::vector<RadioShape> ShapeRadios(QuestionMeasures& question, int clientWidth, const ScreenDistances& distances)
{
    std::vector<RadioShape> shapes;
    shapes.reserve(question.answers.size());
    // The answers cannot be const here, as wrapping a caption stores its lines in the answer.
    for (AnswerMeasures& answer : question.answers)
        shapes.push_back(ShapeRadio(answer, question.radio, clientWidth, distances));
    return shapes;
}

int WidestRadio(const std::vector<RadioShape>& shapes)
{
    int widest = 0;
    for (const RadioShape& shape : shapes)
        widest = std::max<int>(widest, shape.size.cx);
    return widest;
}

std::vector<AnswerRowLayout> LayOutRows(const QuestionMeasures& question, const std::vector<RadioShape>& shapes,
                                        int left, int top, const ScreenDistances& distances)
{
    std::vector<AnswerRowLayout> rows;
    rows.reserve(shapes.size());
    int y = top;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        const RadioShape& shape = shapes[index];
        AnswerRowLayout row;
        // Rows touch: each begins at the bottom of the one before, and the space between them
        // comes from the margin inside each button's height.
        row.button = {left, y};
        row.size = shape.size;
        row.multiline = shape.multiline;
        row.bottom = AddClamped(y, shape.size.cy);
        row.picture = {AddClamped(left, distances.pictureOffset), y};
        // Shapes and answers are matched by index, so the shapes must come from this same
        // question, in its order.
        row.pictureSize = question.answers[index].content;
        rows.push_back(row);
        y = row.bottom;
    }
    return rows;
}

}  // namespace

int CentredLeft(int clientWidth, int rowWidth)
{
    // Negative when the row is wider than the window: 300 and 400 give -50, so both ends are cut
    // off equally. CentredLeftInClient gives 0 there and keeps the beginning in view.
    return clientWidth / 2 - rowWidth / 2;
}

int CentredLeftInClient(int clientWidth, int rowWidth)
{
    return std::max(0, CentredLeft(clientWidth, rowWidth));
}

int AddClamped(int value, int step)
{
    return ClampToInt(static_cast<long long>(value) + step);
}

int ScaleToDpi(int pixels, int dpi)
{
    // MulDiv multiplies in 64 bits and rounds to the nearest pixel, where a plain division would
    // cut the fraction off.
    return MulDiv(pixels, dpi, kDefaultDpi);
}

SIZE ScaleToDpi(SIZE size, int dpi)
{
    return {ScaleToDpi(size.cx, dpi), ScaleToDpi(size.cy, dpi)};
}

ScreenDistances DistancesAt(int dpi)
{
    // The values are matched to the fields of ScreenDistances by position, so a new or moved field
    // must change this list too.
    return {ScaleToDpi(kTopMargin, dpi),          ScaleToDpi(kBlockGap, dpi),
            ScaleToDpi(kRadioMargin, dpi),        ScaleToDpi(kPictureOffset, dpi),
            ScaleToDpi(kAnswerButtonMargin, dpi), ScaleToDpi(kSideMargin, dpi)};
}

bool QuestionFitsOnOneLine(int textWidth, int clientWidth, const ScreenDistances& distances)
{
    return textWidth <= clientWidth - 2 * distances.sideMargin;
}

int QuestionWrapWidth(int clientWidth, const ScreenDistances& distances)
{
    // The same bound as in QuestionFitsOnOneLine, but at least 1, so that a window narrower than
    // its margins still gives a usable width.
    return std::max(1, clientWidth - 2 * distances.sideMargin);
}

int AnswerColumnLeft(int questionLeft, int clientWidth, int widestButton, const ScreenDistances& distances)
{
    // The column starts at the question's left edge unless the widest button would then pass the
    // right margin. With a client width of 800, a margin of 10 and a button of 300 the limit is
    // 490: a question at 600 gives 490, one at 200 stays. A button wider than the window gives 0.
    const int rightmostLeft = ClampToInt(static_cast<long long>(clientWidth) - distances.sideMargin - widestButton);
    return std::max(0, std::min(questionLeft, rightmostLeft));
}

int CaptionRoom(int clientWidth, RadioMetrics metrics, const ScreenDistances& distances)
{
    return std::max(1, clientWidth - 2 * distances.sideMargin - metrics.checkMark - metrics.gap);
}

bool CaptionFitsOnOneLine(int captionWidth, int clientWidth, RadioMetrics metrics, const ScreenDistances& distances)
{
    return captionWidth <= CaptionRoom(clientWidth, metrics, distances);
}

SIZE TextRadioSize(SIZE fixedExtent, SIZE caption, RadioMetrics metrics, bool wrapped,
                   const ScreenDistances& distances)
{
    const int captionWidth = AddClamped(caption.cx, metrics.checkMark + metrics.gap);
    // A caption on one line gets a button no narrower than fixedExtent plus the margin; a wrapped
    // one follows its lines alone. With a caption of 100, a mark of 13, a gap of 3, an extent of
    // 150 and a margin of 8, that is 158 against 116.
    const int width =
        wrapped ? captionWidth : std::max(captionWidth, AddClamped(fixedExtent.cx, distances.radioMargin));
    return {width, AddClamped(std::max(fixedExtent.cy, caption.cy), distances.radioMargin)};
}

SIZE AnswerButtonSize(SIZE caption, const ScreenDistances& distances)
{
    return {AddClamped(caption.cx, distances.answerButtonMargin), AddClamped(caption.cy, distances.answerButtonMargin)};
}

int WidthOf(const MeasuredText& measured, std::size_t begin, std::size_t end)
{
    if (end <= begin)
        return 0;
    // Each entry of ends is the running width up to and including its character, so a stretch is
    // the difference of two: with ends 7, 15, 20 the characters 1 and 2 take 20 - 7 = 13. The text
    // needs one entry per character.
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
    // Run at least once, so an empty text still has one line and its height. BreakLine moves
    // forward by a character or more each time, which ends the loop; a line break at the very end
    // of the text adds no empty line.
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
    // The width is the only key: with another text, measurement or longWords at the same width the
    // old lines would come back. Captions are wrapped with Kept and centred texts with Broken,
    // each in its own WrappedText.
    if (wrapped.wrapWidth != width) {
        wrapped.block = WrapText(wrapped.text, wrapped.measured, width, longWords);
        // Set after the wrapping, so that a WrapText that throws does not leave old lines marked
        // as made for this width.
        wrapped.wrapWidth = width;
    }
    return wrapped.block;
}

CentredTextLayout LayOutCentredText(WrappedText& text, int clientWidth, int top, const ScreenDistances& distances)
{
    CentredTextLayout layout;
    layout.top = top;
    layout.lineHeight = text.measured.lineHeight;
    const int width = WholeWidth(text.measured);
    if (QuestionFitsOnOneLine(width, clientWidth, distances)) {
        layout.left = CentredLeft(clientWidth, width);
        layout.lines = {{0, text.text.size(), width}};
        return layout;
    }
    const TextBlock& block = WrapOnce(text, QuestionWrapWidth(clientWidth, distances), LongWords::Broken);
    // A block can still pass the window's width when a single character is wider than the room,
    // hence the left edge held at 0.
    layout.left = CentredLeftInClient(clientWidth, block.width);
    layout.lines = block.lines;
    return layout;
}

int CentredTextBottom(const CentredTextLayout& layout)
{
    const long long height = static_cast<long long>(layout.lines.size()) * layout.lineHeight;
    return ClampToInt(layout.top + height);
}

ScreenLayout LayOutScreen(const ScreenMeasures& measures, int clientWidth)
{
    const ScreenDistances& distances = measures.distances;
    ScreenLayout layout;
    layout.countersLeft = CentredLeft(clientWidth, measures.questionsLine.cx);
    int y = distances.topMargin;
    for (std::size_t line = 0; line < measures.counterLines; ++line) {
        layout.counterTops.push_back(y);
        y += measures.questionsLine.cy;
    }
    y += distances.blockGap;
    // A question takes precedence over an end line; with neither, the answer button follows the
    // counters directly.
    if (QuestionMeasures* question = measures.question) {
        layout.text = LayOutCentredText(question->text, clientWidth, y, distances);
        const int rowsTop = AddClamped(CentredTextBottom(layout.text), distances.blockGap);
        // All buttons are shaped before any is placed, because the column's left edge depends on
        // the widest of them.
        const std::vector<RadioShape> shapes = ShapeRadios(*question, clientWidth, distances);
        const int left = AnswerColumnLeft(layout.text.left, clientWidth, WidestRadio(shapes), distances);
        layout.rows = LayOutRows(*question, shapes, left, rowsTop, distances);
        y = layout.rows.empty() ? rowsTop : layout.rows.back().bottom;
    } else if (measures.endLine) {
        layout.text = LayOutCentredText(*measures.endLine, clientWidth, y, distances);
        y = AddClamped(CentredTextBottom(layout.text), distances.blockGap);
    }
    layout.answerButtonTop = y;
    layout.bottom = AddClamped(y, AnswerButtonSize(measures.answerButtonCaption, distances).cy);
    return layout;
}

void ScrollLayout(ScreenLayout& layout, int position)
{
    // The shift is relative to where the layout stands now, so a second call adds to the first.
    // Only vertical positions change; left edges and sizes stay.
    const int by = -position;
    for (int& top : layout.counterTops)
        top = AddClamped(top, by);
    layout.text.top = AddClamped(layout.text.top, by);
    for (AnswerRowLayout& row : layout.rows) {
        row.button.y = AddClamped(row.button.y, by);
        row.bottom = AddClamped(row.bottom, by);
        row.picture.y = AddClamped(row.picture.y, by);
    }
    layout.answerButtonTop = AddClamped(layout.answerButtonTop, by);
    layout.bottom = AddClamped(layout.bottom, by);
}

int ScrolledContentHeight(int contentBottom, const ScreenDistances& distances)
{
    // Leaves the same margin below the answer button as above the counters.
    return AddClamped(contentBottom, distances.topMargin);
}

int ClampScrollPosition(int position, int contentHeight, int clientHeight)
{
    // Content of 900 in a window of 600 scrolls to 300 at most, so 350 becomes 300. Content
    // shorter than the window gives 0, which also keeps the upper bound from falling below the
    // lower one, as std::clamp requires.
    const int last = std::max(0, ClampToInt(static_cast<long long>(contentHeight) - clientHeight));
    return std::clamp(position, 0, last);
}

int PositionShowing(int position, int top, int bottom, int clientHeight)
{
    // Top and bottom are in unscrolled coordinates. At position 100 in a window of 600, an item
    // from 50 to 90 gives 50, one from 650 to 720 gives 120, and one from 200 to 300 leaves 100.
    // An item taller than the window is shown from its top.
    if (top < position || bottom - top > clientHeight)
        return top;
    if (static_cast<long long>(bottom) > static_cast<long long>(position) + clientHeight)
        return ClampToInt(static_cast<long long>(bottom) - clientHeight);
    return position;
}
