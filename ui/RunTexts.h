// What Examdesk says about a run: the line that tells its end under the counters, and
// the question asked before a run under way is left.
#pragma once

#include <cstdint>
#include <string>

// What the end of a run reports. A later line may say more (a mark, a time limit) from
// further fields; these two it always says.
struct RunEnd {
    std::int32_t rightAnswers;
    std::int32_t questions;
};

// The right answers as a whole per cent of the questions, rounded to the nearest, a half
// upwards; 0 for a run of no questions. A run with a wrong answer never reads 100 %, and
// one with a right answer never 0 %: those two figures mean all and none.
std::int32_t RightSharePercent(std::int32_t rightAnswers, std::int32_t questions);

// "Тест завершён. Правильных ответов: 13 из 15 (87 %)"
std::wstring ComposeRunEndLine(const RunEnd& run);

// The question of the box that asks before the run of the test of that name is left.
std::wstring ComposeLeaveRunQuestion(const std::wstring& testName);
