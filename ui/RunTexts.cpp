/*
 * Builds the Russian sentences shown about a test run from the values passed in, and keeps no
 * state. The percentage and the rounding to whole seconds have functions of their own, which the
 * composing functions call, so other callers get the same numbers as the text.
 */
#include "ui/RunTexts.h"

#include "common/Numbers.h"
#include "model/ResponseTexts.h"
#include "model/TestOptions.h"

std::wstring ComposeRunEndLine(const RunEnd& run)
{
    // Each optional part brings its own separator, so an absent one leaves no stray space or full
    // stop.
    const std::wstring timeOut = run.timedOut ? L"Время истекло. " : L"";
    const std::wstring mark = run.mark ? L". Оценка: " + IntToText(*run.mark, 10) : L"";
    const std::wstring points = run.points ? L". " + ComposePointsSentence(*run.points, run.maxPoints) : L"";
    return timeOut + L"Тест завершён. Правильных ответов: " + IntToText(run.rightAnswers, 10) + L" из " +
           IntToText(run.questions, 10) + points + L" (" + IntToText(RunSharePercent(run), 10) + L" %)" + mark;
}

std::int32_t RunSharePercent(const RunEnd& run)
{
    // Points, when present, replace the count of right answers as the basis of the share.
    const std::int64_t share = run.points ? PointsSharePercent(*run.points, run.maxPoints)
                                          : RightSharePercent(run.rightAnswers, run.questions);
    return static_cast<std::int32_t>(share);
}

std::wstring ComposeLeaveRunQuestion(const std::wstring& testName, bool kept)
{
    const wchar_t* fate = kept ? L"Попытка будет записана в историю как прерванная с ответами, данными до сих пор."
                               : L"Эта попытка не попадёт в историю.";
    return L"Тест «" + testName + L"» не пройден до конца. Прервать его? " + fate;
}

std::wstring ComposeAttemptsUsedText(const std::wstring& testName, std::int32_t attempts)
{
    // The Russian noun changes with the count: 1 раз, 2 раза, 5 раз.
    return L"Тест «" + testName + L"» можно пройти " + CountWithNoun(attempts, L"раз", L"раза", L"раз") +
           L", и все попытки уже использованы. Новая попытка не начата.";
}

std::wstring ComposePasswordPrompt(const std::wstring& testName)
{
    return L"Тест «" + testName + L"» начинается по паролю. Введите пароль, который назовёт преподаватель:";
}

std::wstring ComposeWrongPasswordText(const std::wstring& testName)
{
    return L"Пароль неверный. Тест «" + testName + L"» не начат.";
}

// Adding 999 before the division rounds up: 1 and 1000 both give 1, 1001 gives 2.
unsigned long long WholeSecondsLeft(unsigned long long milliseconds) { return (milliseconds + 999) / 1000; }

std::wstring ComposeTimeLeftLine(unsigned long long milliseconds)
{
    const unsigned long long seconds = WholeSecondsLeft(milliseconds);
    const auto twoDigits = [](unsigned long long value) {
        return (value < 10 ? L"0" : L"") + IntToText(static_cast<std::int32_t>(value), 10);
    };
    // Minutes are not carried into hours: 3725000 milliseconds are 3725 seconds, shown as 62:05.
    return L"Осталось времени:     " + twoDigits(seconds / 60) + L":" + twoDigits(seconds % 60);
}
