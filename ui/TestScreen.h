// The test screen's arithmetic and texts, apart from the drawing: the counter lines,
// the centring of a row, the growth of a measured size into a button's size, and the
// places and sizes that keep long texts on screen.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Test.h"

struct CounterLine {
    std::wstring text;
    COLORREF colour;
};

// Tries, questions, right answers and wrong answers, each a label and a number.
std::array<CounterLine, 4> ComposeCounterLines(std::size_t tries, std::size_t questions, std::int32_t rightCount,
                                               std::int32_t wrongCount);

// Where that line is drawn in the window, the client area's width wide: the part of the
// screen the passing seconds repaint.
RECT TimeLeftLineBounds(HWND window);

// One line of the review of a run's mistakes, in its colour, with the picture drawn
// under it when it shows a picture answer.
struct ReviewLine {
    std::wstring text;
    COLORREF colour;
    std::wstring picture;
    bool pictureFailed = false;
    bool operator==(const ReviewLine&) const = default;
};

// For each mistake the question, the answer given (red) and the right one (green).
std::vector<ReviewLine> ComposeReviewLines(const std::vector<Mistake>& mistakes);

// The caption of the button that opens the review.
extern const wchar_t kMistakesButtonText[];

// The left edge of a row of the given width centred in the client width; halves are
// truncated, so a row wider than the client starts left of it.
int CentredLeft(int clientWidth, int rowWidth);

// value + step, held at the limits of int: picture sizes come from files.
int AddClamped(int value, int step);

// Room kept free at the left and right edges of the client area for a wrapped question
// and for the answers.
constexpr int kSideMargin = 20;

// True when a question line of that width is drawn on one line: it fits the client width
// less both margins.
bool QuestionFitsOnOneLine(int textWidth, int clientWidth);

// The width a question that does not fit is wrapped to (at least one pixel).
int QuestionWrapWidth(int clientWidth);

// Like CentredLeft, but never left of the client area.
int CentredLeftInClient(int clientWidth, int rowWidth);

// The left edge of the answer rows: under the question's first letter, moved left as
// far as needed for the widest button to end inside the right margin, never left of
// the client area.
int AnswerColumnLeft(int questionLeft, int clientWidth, int widestButton);

// What a radio button draws before its caption: the check mark, and the gap from the
// mark to the caption together with room for the focus rectangle around it.
struct RadioMetrics {
    int checkMark;
    int gap;
};

// The widest a caption may be on one line: the client width less both margins and what
// the button draws before the caption (at least one pixel). A wider one is wrapped to it.
int CaptionRoom(int clientWidth, RadioMetrics metrics);
bool CaptionFitsOnOneLine(int captionWidth, int clientWidth, RadioMetrics metrics);

// The size of a text answer's radio button. fixedExtent is the text measured in the
// fixed font, caption its size in the button's own font, wrapped to several lines when
// `wrapped`. One line is never made narrower than the fixed font's measure plus the
// margin; a wrapped caption is sized from the wrapped text alone. The height is the
// taller of the two measures plus the margin.
SIZE TextRadioSize(SIZE fixedExtent, SIZE caption, RadioMetrics metrics, bool wrapped);

// The caption given to a button for an answer text: a button takes "&" as the mark of a
// mnemonic, so each one is doubled to be shown as it is.
std::wstring ButtonCaption(const std::wstring& text);
