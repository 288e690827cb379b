#include "ui/RunTexts.h"

#include "common/Numbers.h"

std::int32_t RightSharePercent(std::int32_t rightAnswers, std::int32_t questions)
{
    if (questions <= 0)
        return 0;
    // (right * 100 + questions / 2) / questions, in 64 bits and with the half kept exact.
    const std::int64_t rounded = (std::int64_t{rightAnswers} * 200 + questions) / (std::int64_t{questions} * 2);
    if (rounded >= 100 && rightAnswers < questions)
        return 99;
    if (rounded <= 0 && rightAnswers > 0)
        return 1;
    return static_cast<std::int32_t>(rounded);
}

std::wstring ComposeRunEndLine(const RunEnd& run)
{
    return L"Тест завершён. Правильных ответов: " + IntToText(run.rightAnswers, 10) + L" из " +
           IntToText(run.questions, 10) + L" (" + IntToText(RightSharePercent(run.rightAnswers, run.questions), 10) +
           L" %)";
}

std::wstring ComposeLeaveRunQuestion(const std::wstring& testName)
{
    return L"Тест «" + testName + L"» не пройден до конца. Прервать его? Эта попытка не попадёт в историю.";
}
