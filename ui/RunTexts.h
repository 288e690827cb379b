// What Examdesk says about a run: the line that tells its end under the counters, and
// the question asked before a run under way is left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the end of a run reports: always the right answers of the questions; the mark
// when the test gives marks, and that the time ran out when it did.
struct RunEnd {
    std::int32_t rightAnswers;
    std::int32_t questions;
    std::optional<std::int32_t> mark;
    bool timedOut = false;
    // A test that counts points: the points earned and the asked questions' total.
    std::optional<double> points = {};
    std::int32_t maxPoints = 0;
};

// "Тест завершён. Правильных ответов: 13 из 15 (87 %)", after "Время истекло. " when
// the time ran out, and followed by ". Оценка: 5" when there is a mark. A test that
// counts points gives the share of the points: "Правильных ответов: 13 из 15. Баллы:
// 17,5 из 20 (88 %)".
std::wstring ComposeRunEndLine(const RunEnd& run);
// The share the line shows and the mark follows.
std::int32_t RunSharePercent(const RunEnd& run);

// The question of the box that asks before the run of the test of that name is left;
// it tells whether the left run is kept.
std::wstring ComposeLeaveRunQuestion(const std::wstring& testName, bool kept);

// The box shown when a test is chosen whose runs the learner has used up: how many the
// test allows.
std::wstring ComposeAttemptsUsedText(const std::wstring& testName, std::int32_t attempts);

// The prompt of the dialog that asks for a test's password, and the box after a wrong one.
std::wstring ComposePasswordPrompt(const std::wstring& testName);
std::wstring ComposeWrongPasswordText(const std::wstring& testName);

// The seconds left as the screen shows them: a started second counts whole, so that
// 00:00 shows only when the time is up.
unsigned long long WholeSecondsLeft(unsigned long long milliseconds);

// The line under the counters of a run with a time limit: "Осталось времени:" padded as
// the counter labels are, then the time left in minutes and seconds.
std::wstring ComposeTimeLeftLine(unsigned long long milliseconds);
