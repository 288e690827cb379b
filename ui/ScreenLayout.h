// The test screen's fixed distances, and the height a question takes with them. Kept
// apart from the drawing, without any of the program's state, so that a tool checking
// a test before it reaches the screen measures it as the screen will.
#pragma once

#include <vector>

constexpr int kTopMargin = 20;
constexpr int kBlockGap = 20;
// What a radio button adds to its content's height (and a text answer to its width).
constexpr int kRadioMargin = 15;
// What the "Ответить" button adds to its caption's size.
constexpr int kAnswerButtonMargin = 10;

// The height from the client area's top to the bottom of the "Ответить" button for a
// question of one line whose answers' contents are answerHeights high, every line of
// text being lineHeight high.
int QuestionScreenHeight(const std::vector<int>& answerHeights, int lineHeight);
