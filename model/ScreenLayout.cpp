/*
 * Computes where everything on a screen goes from sizes measured beforehand. LayOutScreen carries
 * a y coordinate down through the counters, the centred text, the answers' rows and the answer
 * button, each block starting from the bottom of the one before. The answers are laid out as
 * buttons, a typing field or lists with labels, and their column follows the left edge of the
 * question's text as far as the window allows. A layout is built unscrolled; ScrollLayout then
 * shifts it by a position that ClampScrollPosition keeps in range.
 */
#include "model/ScreenLayout.h"

#include <algorithm>
#include <cstdlib>

#include "common/Numbers.h"

namespace {

struct RadioShape {
    SIZE size;
    bool multiline;
};

// A text answer's button: one line when the caption fits the window, else broken into as
// many lines as it needs. A picture answer's button shows the radio mark alone.
RadioShape ShapeRadio(AnswerMeasures& answer, RadioMetrics radio, int clientWidth, const ScreenDistances& distances)
{
    // An empty caption marks a picture answer: the button is only radioMargin wide, but as tall as
    // the picture plus that margin, so the rows below clear the picture.
    if (answer.caption.text.empty())
        return {{distances.radioMargin, AddClamped(answer.content.cy, distances.radioMargin)}, false};
    const MeasuredText& caption = answer.caption.measured;
    const int width = WholeWidth(caption);
    if (CaptionFitsOnOneLine(width, clientWidth, radio, distances))
        return {TextRadioSize(answer.content, {width, caption.lineHeight}, radio, false, distances), false};
    // The wrap uses the same CaptionRoom that the one-line test has just failed against, so the
    // two cannot disagree about the width.
    const TextBlock& block = WrapOnce(answer.caption, CaptionRoom(clientWidth, radio, distances), LongWords::Kept);
    return {TextRadioSize(answer.content, {block.width, block.height}, radio, true, distances), true};
}

// Each answer's button shaped once per layout: the widest places the column, and each
// its row.
std::vector<RadioShape> ShapeRadios(QuestionMeasures& question, int clientWidth, const ScreenDistances& distances)
{
    std::vector<RadioShape> shapes;
    shapes.reserve(question.answers.size());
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

// Stacks the buttons with no gap between them, since each height already includes radioMargin:
// from top 100, heights 30 and 40 give rows at 100 and 130, the last ending at 170. The shapes
// must be in the order of the question's answers, because one index reads both.
std::vector<AnswerRowLayout> LayOutRows(const QuestionMeasures& question, const std::vector<RadioShape>& shapes,
                                        int left, int top, const ScreenDistances& distances)
{
    std::vector<AnswerRowLayout> rows;
    rows.reserve(shapes.size());
    int y = top;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        const RadioShape& shape = shapes[index];
        AnswerRowLayout row;
        row.button = {left, y};
        row.size = shape.size;
        row.multiline = shape.multiline;
        row.bottom = AddClamped(y, shape.size.cy);
        row.picture = {AddClamped(left, distances.pictureOffset), y};
        row.pictureSize = question.answers[index].content;
        rows.push_back(row);
        y = row.bottom;
    }
    return rows;
}

// The room the answers' rows have between the side margins (at least one pixel).
int RowRoom(int clientWidth, const ScreenDistances& distances)
{
    return std::max(1, clientWidth - 2 * distances.sideMargin);
}

// The one row of a question answered by typing: its field as wide as the room allows.
std::vector<AnswerRowLayout> LayOutField(const QuestionMeasures& question, int questionLeft, int clientWidth, int top,
                                         const ScreenDistances& distances)
{
    // The field's width is capped before the column is placed, so AnswerColumnLeft works with the
    // width really used.
    AnswerRowLayout row;
    row.size = {std::min<int>(question.control.cx, RowRoom(clientWidth, distances)), question.control.cy};
    row.button = {AnswerColumnLeft(questionLeft, clientWidth, row.size.cx, distances), top};
    row.bottom = AddClamped(top, row.size.cy);
    return {row};
}

// A label's width on one line: a text's, or a picture's whichever way its size points.
int LabelWidth(const AnswerMeasures& label)
{
    return label.caption.text.empty() ? std::abs(static_cast<int>(label.content.cx)) : WholeWidth(label.caption.measured);
}

int WidestLabel(const QuestionMeasures& question)
{
    int widest = 0;
    for (const AnswerMeasures& label : question.answers)
        widest = std::max(widest, LabelWidth(label));
    return widest;
}

// A text label on one line when it fits the width, else wrapped to it.
std::vector<TextLine> LabelLines(AnswerMeasures& label, int width)
{
    const int whole = WholeWidth(label.caption.measured);
    if (whole <= width)
        return {{0, label.caption.text.size(), whole}};
    return WrapOnce(label.caption, width, LongWords::Broken).lines;
}

// Must be given the same width as PlaceLabel: both count on LabelLines breaking the text alike, or
// the row's height would not match the lines placed in it.
int LabelHeight(AnswerMeasures& label, int width)
{
    if (label.caption.text.empty())
        return std::abs(static_cast<int>(label.content.cy));
    return ClampToInt(static_cast<long long>(LabelLines(label, width).size()) * label.caption.measured.lineHeight);
}

// The label at (left, top): a text's lines, or a picture at its size.
void PlaceLabel(AnswerMeasures& label, POINT place, int width, AnswerRowLayout& row)
{
    if (label.caption.text.empty()) {
        row.picture = place;
        row.pictureSize = label.content;
        return;
    }
    row.label.left = place.x;
    row.label.top = place.y;
    row.label.lineHeight = label.caption.measured.lineHeight;
    row.label.lines = LabelLines(label, width);
}

// A label no taller than the list stands in the middle of the list's height.
int LabelTopBeside(int rowTop, int labelHeight, int listHeight)
{
    // A list 24 high and a label 16 high put the label 4 below the row's top; a label taller than
    // the list starts at the row's top and extends below the list.
    return AddClamped(rowTop, std::max(0, (listHeight - labelHeight) / 2));
}

// Where the lists and the labels of a row go, the same for every row of the question:
// after the labels' column when a row of the widest label and the list fits the room,
// else under each label; before the labels, which take the room left beside the lists.
struct ListColumns {
    int left = 0;
    int labelLeft = 0;
    int labelWidth = 1;
    int listLeft = 0;
    int listWidth = 0;
    bool listUnderLabel = false;
};

// Decides the columns once from the widest label, so lists line up across rows. With a room of
// 600, a list of 200 and a gap of 10, a widest label of 300 needs 510 and the lists go beside the
// labels, 310 from the column's left. A widest label of 450 needs 660, so each list goes under its
// label and labels may use all 600.
ListColumns PlaceListColumns(const QuestionMeasures& question, int questionLeft, int clientWidth,
                             const ScreenDistances& distances)
{
    const int room = RowRoom(clientWidth, distances);
    ListColumns columns;
    columns.listWidth = std::min<int>(question.control.cx, room);
    const int widest = WidestLabel(question);
    const int beside = AddClamped(AddClamped(widest, distances.listGap), columns.listWidth);
    if (question.shape == AnswerShape::ListAfterLabel) {
        columns.listUnderLabel = beside > room;
        columns.labelWidth = columns.listUnderLabel ? room : std::max(1, widest);
        // This width serves only to place the column. Under the labels it is the wider of the list
        // and the widest label, the label capped at the room because it wraps there.
        const int rowWidth = columns.listUnderLabel ? std::max(columns.listWidth, std::min(widest, room)) : beside;
        columns.left = AnswerColumnLeft(questionLeft, clientWidth, rowWidth, distances);
        columns.labelLeft = columns.left;
        columns.listLeft =
            columns.listUnderLabel ? columns.left : AddClamped(columns.left, AddClamped(widest, distances.listGap));
        return columns;
    }
    // A list before its label never moves under it; the label wraps in what is left instead, 390
    // of a room of 600 with a list of 200 and a gap of 10. The minimum of one pixel covers a list
    // that takes the whole room.
    columns.labelWidth = std::max(1, room - columns.listWidth - distances.listGap);
    columns.left = AnswerColumnLeft(questionLeft, clientWidth, std::min(beside, room), distances);
    columns.listLeft = columns.left;
    columns.labelLeft = AddClamped(columns.left, AddClamped(columns.listWidth, distances.listGap));
    return columns;
}

// The row's button and size describe the list control here; the label goes into the label or
// picture fields.
AnswerRowLayout LayOutListRow(AnswerMeasures& label, const ListColumns& columns, SIZE list, int top)
{
    AnswerRowLayout row;
    row.size = {columns.listWidth, list.cy};
    // The label's height has to be known first: it sets the list's top when the list is
    // underneath, and the label's own top when they stand side by side.
    const int labelHeight = LabelHeight(label, columns.labelWidth);
    if (columns.listUnderLabel) {
        PlaceLabel(label, {columns.labelLeft, top}, columns.labelWidth, row);
        row.button = {columns.listLeft, AddClamped(top, labelHeight)};
        row.bottom = AddClamped(row.button.y, list.cy);
        return row;
    }
    row.button = {columns.listLeft, top};
    const int labelTop = LabelTopBeside(top, labelHeight, list.cy);
    PlaceLabel(label, {columns.labelLeft, labelTop}, columns.labelWidth, row);
    // Whichever of the two reaches lower ends the row. From top 100 with a list 24 high, a label
    // 60 high ends it at 160, and one 16 high at 124.
    row.bottom = std::max(AddClamped(top, list.cy), AddClamped(labelTop, labelHeight));
    return row;
}

std::vector<AnswerRowLayout> LayOutListRows(QuestionMeasures& question, int questionLeft, int clientWidth, int top,
                                            const ScreenDistances& distances)
{
    const ListColumns columns = PlaceListColumns(question, questionLeft, clientWidth, distances);
    std::vector<AnswerRowLayout> rows;
    rows.reserve(question.answers.size());
    int y = top;
    for (AnswerMeasures& label : question.answers) {
        rows.push_back(LayOutListRow(label, columns, question.control, y));
        // The gap goes between rows only: it moves the next row's top but is not part of the last
        // row's bottom, which LayOutScreen reads.
        y = AddClamped(rows.back().bottom, distances.listRowGap);
    }
    return rows;
}

// The rows of the question's answers under its text, in the shape it is answered in.
std::vector<AnswerRowLayout> LayOutAnswers(QuestionMeasures& question, int questionLeft, int clientWidth, int top,
                                           const ScreenDistances& distances)
{
    switch (question.shape) {
    case AnswerShape::Field:
        return LayOutField(question, questionLeft, clientWidth, top, distances);
    case AnswerShape::ListAfterLabel:
    case AnswerShape::ListBeforeLabel:
        return LayOutListRows(question, questionLeft, clientWidth, top, distances);
    case AnswerShape::Buttons:
        break;
    }
    // All buttons are shaped before any is placed, because the widest one decides the left edge
    // they share.
    const std::vector<RadioShape> shapes = ShapeRadios(question, clientWidth, distances);
    const int left = AnswerColumnLeft(questionLeft, clientWidth, WidestRadio(shapes), distances);
    return LayOutRows(question, shapes, left, top, distances);
}

}  // namespace

// Negative when the row is wider than the window. Halving each width before subtracting keeps the
// result within int for all inputs.
int CentredLeft(int clientWidth, int rowWidth)
{
    return clientWidth / 2 - rowWidth / 2;
}

// For content that may be wider than the window: it starts at the left edge, so its beginning
// stays visible.
int CentredLeftInClient(int clientWidth, int rowWidth)
{
    return std::max(0, CentredLeft(clientWidth, rowWidth));
}

int AddClamped(int value, int step)
{
    // The sum is made in 64 bits, where two ints cannot overflow, and only then brought back to
    // int.
    return ClampToInt(static_cast<long long>(value) + step);
}

int ScaleToDpi(int pixels, int dpi)
{
    // MulDiv keeps a 64-bit product and rounds to the nearest pixel instead of cutting the
    // fraction off.
    return MulDiv(pixels, dpi, kDefaultDpi);
}

SIZE ScaleToDpi(SIZE size, int dpi)
{
    return {ScaleToDpi(size.cx, dpi), ScaleToDpi(size.cy, dpi)};
}

ScreenDistances DistancesAt(int dpi)
{
    // The values are matched to the fields of ScreenDistances by position, so their order here
    // must follow the order of declaration there.
    return {ScaleToDpi(kTopMargin, dpi),          ScaleToDpi(kBlockGap, dpi),   ScaleToDpi(kRadioMargin, dpi),
            ScaleToDpi(kPictureOffset, dpi),      ScaleToDpi(kAnswerButtonMargin, dpi),
            ScaleToDpi(kSideMargin, dpi),         ScaleToDpi(kListGap, dpi),    ScaleToDpi(kListRowGap, dpi),
            ScaleToDpi(kFieldWidth, dpi)};
}

bool QuestionFitsOnOneLine(int textWidth, int clientWidth, const ScreenDistances& distances)
{
    return textWidth <= clientWidth - 2 * distances.sideMargin;
}

int QuestionWrapWidth(int clientWidth, const ScreenDistances& distances)
{
    // A window narrower than its two margins would give a negative width; wrapping gets at least
    // one pixel. QuestionFitsOnOneLine compares with the unlimited value, so there even an empty
    // text counts as not fitting.
    return std::max(1, clientWidth - 2 * distances.sideMargin);
}

int AnswerColumnLeft(int questionLeft, int clientWidth, int widestButton, const ScreenDistances& distances)
{
    // The furthest left edge at which the widest button still keeps the right margin. With a
    // window of 800, a margin of 20 and a question at 250, a button 300 wide stays at 250, while
    // one 600 wide moves the column to 180. A button too wide even for that starts at 0.
    const int rightmostLeft = ClampToInt(static_cast<long long>(clientWidth) - distances.sideMargin - widestButton);
    return std::max(0, std::min(questionLeft, rightmostLeft));
}

int CaptionRoom(int clientWidth, RadioMetrics metrics, const ScreenDistances& distances)
{
    // The room for the text alone: the radio mark and the gap after it are taken off along with
    // the margins.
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
    // A wrapped button takes its width from the wrapped caption alone, since widening it to the
    // fixed extent could undo the wrapping. On one line the wider of the two wins: a caption of
    // 200 with a mark of 13 and a gap of 4 needs 217, more than a fixed 190 plus a margin of 20.
    // The height takes the taller of the two in both cases.
    const int width =
        wrapped ? captionWidth : std::max(captionWidth, AddClamped(fixedExtent.cx, distances.radioMargin));
    return {width, AddClamped(std::max(fixedExtent.cy, caption.cy), distances.radioMargin)};
}

SIZE AnswerButtonSize(SIZE caption, const ScreenDistances& distances)
{
    return {AddClamped(caption.cx, distances.answerButtonMargin), AddClamped(caption.cy, distances.answerButtonMargin)};
}

CentredTextLayout LayOutCentredText(WrappedText& text, int clientWidth, int top, const ScreenDistances& distances)
{
    CentredTextLayout layout;
    layout.top = top;
    layout.lineHeight = text.measured.lineHeight;
    const int width = WholeWidth(text.measured);
    if (QuestionFitsOnOneLine(width, clientWidth, distances)) {
        // The text has just been found to fit between the margins, so this left edge needs no
        // limit at 0, unlike the wrapped block's below.
        layout.left = CentredLeft(clientWidth, width);
        layout.lines = {{0, text.text.size(), width}};
        return layout;
    }
    const TextBlock& block = WrapOnce(text, QuestionWrapWidth(clientWidth, distances), LongWords::Broken);
    layout.left = CentredLeftInClient(clientWidth, block.width);
    layout.lines = block.lines;
    return layout;
}

int CentredTextBottom(const CentredTextLayout& layout)
{
    // Multiplied in 64 bits before clamping. A layout without lines ends where it starts.
    const long long height = static_cast<long long>(layout.lines.size()) * layout.lineHeight;
    return ClampToInt(layout.top + height);
}

ScreenLayout LayOutScreen(const ScreenMeasures& measures, int clientWidth)
{
    const ScreenDistances& distances = measures.distances;
    ScreenLayout layout;
    layout.countersLeft = CentredLeft(clientWidth, measures.questionsLine.cx);
    int y = distances.topMargin;
    // Every counter line takes the height of questionsLine. With a top margin of 10, two lines of
    // 16 and a block gap of 12, the tops are 10 and 26 and the next block starts at 54.
    for (std::size_t line = 0; line < measures.counterLines; ++line) {
        layout.counterTops.push_back(y);
        y += measures.questionsLine.cy;
    }
    y += distances.blockGap;
    // A question takes precedence over the end line. With neither, the answer button follows the
    // counters directly.
    if (QuestionMeasures* question = measures.question) {
        layout.text = LayOutCentredText(question->text, clientWidth, y, distances);
        const int rowsTop = AddClamped(CentredTextBottom(layout.text), distances.blockGap);
        layout.rows = LayOutAnswers(*question, layout.text.left, clientWidth, rowsTop, distances);
        // A question without rows puts the button where its first row would have been.
        y = layout.rows.empty() ? rowsTop : layout.rows.back().bottom;
        // A radio button's row holds room under its caption; a field or a list does not.
        if (question->shape != AnswerShape::Buttons)
            y = AddClamped(y, distances.blockGap);
    } else if (measures.endLine) {
        layout.text = LayOutCentredText(*measures.endLine, clientWidth, y, distances);
        y = AddClamped(CentredTextBottom(layout.text), distances.blockGap);
    }
    layout.answerButtonTop = y;
    layout.bottom = AddClamped(y, AnswerButtonSize(measures.answerButtonCaption, distances).cy);
    return layout;
}

// Continues from the caller's y and leaves it one block gap below the last text or picture, ready
// for whatever follows. Rows match lines by index; a line without a picture leaves its row's
// picture place unset.
std::vector<ReviewRowLayout> LayOutReview(std::vector<ReviewLineMeasures>& lines, int clientWidth, int& y,
                                          const ScreenDistances& distances)
{
    std::vector<ReviewRowLayout> rows(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        ReviewLineMeasures& line = lines[index];
        ReviewRowLayout& row = rows[index];
        row.text = LayOutCentredText(line.text, clientWidth, y, distances);
        y = AddClamped(CentredTextBottom(row.text), distances.blockGap);
        if (!line.picture)
            continue;
        row.picture = {CentredLeftInClient(clientWidth, line.picture->cx), y};
        // A negative picture height counts as 0, so the next line cannot move up over this one.
        y = AddClamped(AddClamped(y, std::max(0, static_cast<int>(line.picture->cy))), distances.blockGap);
    }
    return rows;
}

TextColumn StartTextColumn(int clientWidth, const ScreenDistances& distances)
{
    const int left = distances.sideMargin;
    // The right edge stays at least one pixel beyond the left, even in a window narrower than both
    // margins.
    return {left, std::max(left + 1, clientWidth - left)};
}

// Each text starts one block gap below the one before: with a top margin of 10 and a gap of 8,
// heights 30 and 20 give 10 to 40 and 48 to 68.
std::vector<RECT> StackTexts(TextColumn column, const std::vector<int>& heights, const ScreenDistances& distances)
{
    std::vector<RECT> places;
    int y = distances.topMargin;
    for (const int height : heights) {
        const int bottom = AddClamped(y, height);
        places.push_back({column.left, y, column.right, bottom});
        y = AddClamped(bottom, distances.blockGap);
    }
    return places;
}

// Shifts vertical positions only; left edges and sizes stay. The shift adds to whatever the layout
// already holds, so it belongs once on a freshly built layout. A vertical coordinate added to the
// layout must be shifted here too, or it would stay put while the rest scrolls.
void ScrollLayout(ScreenLayout& layout, int position)
{
    const int by = -position;
    for (int& top : layout.counterTops)
        top = AddClamped(top, by);
    layout.text.top = AddClamped(layout.text.top, by);
    for (AnswerRowLayout& row : layout.rows) {
        row.button.y = AddClamped(row.button.y, by);
        row.bottom = AddClamped(row.bottom, by);
        row.picture.y = AddClamped(row.picture.y, by);
        row.label.top = AddClamped(row.label.top, by);
    }
    layout.answerButtonTop = AddClamped(layout.answerButtonTop, by);
    layout.bottom = AddClamped(layout.bottom, by);
}

int ScrolledContentHeight(int contentBottom, const ScreenDistances& distances)
{
    // Leaves the same margin under the content as above it when scrolled to the end.
    return AddClamped(contentBottom, distances.topMargin);
}

int ClampScrollPosition(int position, int contentHeight, int clientHeight)
{
    // The last position shows the content's end at the window's bottom: content of 900 in a window
    // of 600 allows 0 to 300, so 350 becomes 300. Content that fits allows only 0.
    const int last = std::max(0, ClampToInt(static_cast<long long>(contentHeight) - clientHeight));
    return std::clamp(position, 0, last);
}

// Moves as little as needed to show an item whose top and bottom are measured in the unscrolled
// content. In a window of 600 at position 100, an item at 50 to 80 gives 50, one at 650 to 720
// gives 120, and one at 200 to 240 leaves 100. An item taller than the window is shown from its
// top. The result is not limited to the scroll range here.
int PositionShowing(int position, int top, int bottom, int clientHeight)
{
    if (top < position || bottom - top > clientHeight)
        return top;
    if (static_cast<long long>(bottom) > static_cast<long long>(position) + clientHeight)
        return ClampToInt(static_cast<long long>(bottom) - clientHeight);
    return position;
}
