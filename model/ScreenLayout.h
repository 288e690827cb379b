// The test screen's distances and the place of every row on it, computed from measured
// text sizes alone: the counter lines, the question text (wrapped when it is wider than
// the window), one row per answer, and the "Ответить" button. Without any of the program's
// state, so that Testpack measures a test as the screen will show it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/TextWrap.h"

// The screen's distances at 96 DPI, the DPI at which the stock fonts are the screen's
// fonts; at other DPIs they are scaled (DistancesAt).
constexpr int kDefaultDpi = 96;
constexpr int kTopMargin = 20;
constexpr int kBlockGap = 20;
// What a radio button adds to its content's height (and a text answer to its width).
constexpr int kRadioMargin = 15;
// A picture is drawn this far right of its radio button's left edge.
constexpr int kPictureOffset = 15;
// What the "Ответить" button adds to its caption's size.
constexpr int kAnswerButtonMargin = 10;
// Room kept free at the left and right edges of the client area for a wrapped question
// and for the answers.
constexpr int kSideMargin = 20;
// Tries, questions, right answers, wrong answers.
constexpr std::size_t kCounterLineCount = 4;
// Between a drop-down list and the label of its row, and between two such rows.
constexpr int kListGap = 10;
constexpr int kListRowGap = 8;
// The field a word or a number is typed in is this wide, where the window has the room.
constexpr int kFieldWidth = 360;

// Pixels of 96 DPI at that DPI, rounded to the nearest.
int ScaleToDpi(int pixels, int dpi);
SIZE ScaleToDpi(SIZE size, int dpi);

// The distances above at one DPI; the default ones are those of 96 DPI.
struct ScreenDistances {
    int topMargin = kTopMargin;
    int blockGap = kBlockGap;
    int radioMargin = kRadioMargin;
    int pictureOffset = kPictureOffset;
    int answerButtonMargin = kAnswerButtonMargin;
    int sideMargin = kSideMargin;
    int listGap = kListGap;
    int listRowGap = kListRowGap;
    int fieldWidth = kFieldWidth;
};

ScreenDistances DistancesAt(int dpi);

// The left edge of a row of the given width centred in the client width; halves are
// truncated, so a row wider than the client starts left of it.
int CentredLeft(int clientWidth, int rowWidth);

// Like CentredLeft, but never left of the client area.
int CentredLeftInClient(int clientWidth, int rowWidth);

// value + step, held at the limits of int: picture sizes come from files.
int AddClamped(int value, int step);

// True when a question line of that width is drawn on one line: it fits the client width
// less both margins.
bool QuestionFitsOnOneLine(int textWidth, int clientWidth, const ScreenDistances& distances);

// The width a question that does not fit is wrapped to (at least one pixel).
int QuestionWrapWidth(int clientWidth, const ScreenDistances& distances);

// The left edge of the answer rows: under the question's first letter, moved left as
// far as needed for the widest button to end inside the right margin, never left of
// the client area.
int AnswerColumnLeft(int questionLeft, int clientWidth, int widestButton, const ScreenDistances& distances);

// What a radio button draws before its caption: the check mark, and the gap from the
// mark to the caption together with room for the focus rectangle around it.
struct RadioMetrics {
    int checkMark;
    int gap;
};

// The widest a caption may be on one line: the client width less both margins and what
// the button draws before the caption (at least one pixel). A wider one is wrapped to it.
int CaptionRoom(int clientWidth, RadioMetrics metrics, const ScreenDistances& distances);
bool CaptionFitsOnOneLine(int captionWidth, int clientWidth, RadioMetrics metrics,
                          const ScreenDistances& distances);

// The size of a text answer's radio button. fixedExtent is the text measured in the
// fixed font, caption its size in the button's own font, wrapped to several lines when
// `wrapped`. One line is never made narrower than the fixed font's measure plus the
// margin; a wrapped caption is sized from the wrapped text alone. The height is the
// taller of the two measures plus the margin.
SIZE TextRadioSize(SIZE fixedExtent, SIZE caption, RadioMetrics metrics, bool wrapped,
                   const ScreenDistances& distances);

// The size of the "Ответить" button for its caption's measure.
SIZE AnswerButtonSize(SIZE caption, const ScreenDistances& distances);

// An answer as the screen measured it: a text answer's text in the fixed font on one line
// (`content`) and in its button's font (`caption`); a picture answer's picture size in
// `content`, and an empty caption text.
struct AnswerMeasures {
    SIZE content = {};
    WrappedText caption;
};

// How a question is answered on the screen: a button per answer (a radio button or a
// check box), one field to type in, or a row per item with a drop-down list after the
// item's label (matching) or before it (order).
enum class AnswerShape { Buttons, Field, ListAfterLabel, ListBeforeLabel };

// The current question as the screen measured it at a DPI: its text in the fixed font,
// its answers, and the radio buttons' metrics in the buttons' font. A question of lists
// has an entry of `answers` per row, its label measured in the fixed font; `control` is
// the size of the typed field or of a closed drop-down list.
struct QuestionMeasures {
    WrappedText text;
    std::vector<AnswerMeasures> answers;
    RadioMetrics radio = {};
    int dpi = kDefaultDpi;
    AnswerShape shape = AnswerShape::Buttons;
    SIZE control = {};
};

// Everything the screen's layout reads. questionsLine is the questions counter line in
// the font the paint begins with: it gives the counter lines' left edge and their
// advance. question is null when the run has no current question; endLine, the line
// that says the run has ended, in the fixed font, stands in its place then.
struct ScreenMeasures {
    SIZE questionsLine = {};
    std::size_t counterLines = kCounterLineCount;
    QuestionMeasures* question = nullptr;
    WrappedText* endLine = nullptr;
    SIZE answerButtonCaption = {};
    ScreenDistances distances;
};

// Where a text under the counters goes (the question's, or the end line): its first
// line's left edge and top, and its lines (one line holding the whole text when it fits).
struct CentredTextLayout {
    int left = 0;
    int top = 0;
    int lineHeight = 0;
    std::vector<TextLine> lines;
};

// One answer's row: its radio button, with a caption on several lines when `multiline`,
// and where its picture (or, for an answer with text and picture, the text's measure of
// it) is drawn. In a question of another shape `button` and `size` place its control
// (the typed field, or the row's drop-down list closed), and `label` the lines of a
// text label beside the list; a picture label is drawn at `picture`.
struct AnswerRowLayout {
    POINT button = {};
    SIZE size = {};
    bool multiline = false;
    int bottom = 0;
    POINT picture = {};
    SIZE pictureSize = {};
    CentredTextLayout label;
};

// The text's rows from top on: on one line centred when it fits, else wrapped and centred
// by its widest line, never left of the client area.
CentredTextLayout LayOutCentredText(WrappedText& text, int clientWidth, int top, const ScreenDistances& distances);
int CentredTextBottom(const CentredTextLayout& layout);

struct ScreenLayout {
    int countersLeft = 0;
    std::vector<int> counterTops;
    CentredTextLayout text;
    std::vector<AnswerRowLayout> rows;
    // The top of the "Ответить" button, and the bottom of everything with it.
    int answerButtonTop = 0;
    int bottom = 0;
};

// Every row of the screen for a client area of that width, from its top down.
ScreenLayout LayOutScreen(const ScreenMeasures& measures, int clientWidth);

// A line of the review of mistakes as the screen measured it: its text, and for a line
// that shows a picture answer the size of the picture (or of the frame that stands for it)
// drawn under the text.
struct ReviewLineMeasures {
    WrappedText text;
    std::optional<SIZE> picture;
};

struct ReviewRowLayout {
    CentredTextLayout text;
    POINT picture = {};
};

// The review's rows from y down, each text centred as the question's is and its picture
// centred under it; y moves on below the last one.
std::vector<ReviewRowLayout> LayOutReview(std::vector<ReviewLineMeasures>& lines, int clientWidth, int& y,
                                          const ScreenDistances& distances);

// The screen before a test is chosen: its texts one under another from the top margin,
// each wrapped between the side margins (a column at least a pixel wide), as high as it
// was measured in that column, and a block gap under each.
struct TextColumn {
    int left;
    int right;
};

TextColumn StartTextColumn(int clientWidth, const ScreenDistances& distances);
std::vector<RECT> StackTexts(TextColumn column, const std::vector<int>& heights, const ScreenDistances& distances);

// The layout moved up by the scroll position: the row at `position` of the content comes
// to the client area's top.
void ScrollLayout(ScreenLayout& layout, int position);

// The height the scroll bar spans for a screen whose last row ends at contentBottom: a
// margin is kept under it, as above the counters.
int ScrolledContentHeight(int contentBottom, const ScreenDistances& distances);

// The scroll position held inside its range: never above the content's top, never so far
// down that the client area shows room below the content's end.
int ClampScrollPosition(int position, int contentHeight, int clientHeight);

// The nearest scroll position from `position` at which the rows top..bottom of the
// content lie inside the client area; a row taller than the client area shows its top.
int PositionShowing(int position, int top, int bottom, int clientHeight);
