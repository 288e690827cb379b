// The test screen's texts, apart from the drawing: the counter lines, the time left and
// the review of mistakes. Where the rows go is the layout's (model/ScreenLayout.h).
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

// For each mistake the question, the answer given (red) and, unless the test keeps them
// from the learner, the right one (green).
std::vector<ReviewLine> ComposeReviewLines(const std::vector<Mistake>& mistakes, bool withRightAnswers);

// The caption of the button that opens the review.
extern const wchar_t kMistakesButtonText[];

// The current question's buttons taken off the screen before an answer destroys them:
// hidden one by one as each is destroyed, every one would repaint the window under it,
// and the window is painted whole after every answer. The keyboard focus on one of them
// goes to the window first, where hiding the button would have put it.
void HideAnswersUnpainted(HWND window, const Test& test);
