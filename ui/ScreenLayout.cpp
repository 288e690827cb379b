/*
 * Totals a question screen's height row by row, capped at INT_MAX.
 */
#include "ui/ScreenLayout.h"

#include <climits>

namespace {

constexpr int kCounterLines = 4;

}  // namespace

int QuestionScreenHeight(const std::vector<int>& answerHeights, int lineHeight)
{
    // With 16-pixel lines and two answers 16 high: 140, then 31 each, then 26, giving 228.
    long long height = kTopMargin + kCounterLines * lineHeight + kBlockGap + lineHeight + kBlockGap;
    for (const int answer : answerHeights)
        height += answer + kRadioMargin;
    height += lineHeight + kAnswerButtonMargin;
    return height > INT_MAX ? INT_MAX : static_cast<int>(height);
}
