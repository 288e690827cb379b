#include "model/TextMeasure.h"

#include "common/Error.h"
#include "common/Handles.h"
#include "common/SystemFunction.h"

MeasuredText MeasureText(HDC dc, std::wstring_view text)
{
    MeasuredText measured;
    measured.ends.resize(text.size());
    SIZE size = {};
    CheckLastError(GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr,
                                         text.empty() ? nullptr : measured.ends.data(), &size) != FALSE);
    measured.lineHeight = size.cy;
    return measured;
}

SIZE MeasureLine(HDC dc, std::wstring_view text)
{
    SIZE size = {};
    CheckLastError(GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size) != FALSE);
    return size;
}

WrappedText MeasureWrappedText(HDC dc, const std::wstring& text)
{
    WrappedText wrapped;
    wrapped.text = text;
    wrapped.measured = MeasureText(dc, text);
    return wrapped;
}

int SystemMetricAt(int index, int dpi)
{
    using MetricForDpi = int(WINAPI*)(int, UINT);
    static const auto metricForDpi = FindSystemFunction<MetricForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

RadioMetrics MeasureRadioMetrics(HDC dc, int dpi)
{
    INT digitWidth = 0;
    CheckLastError(GetCharWidth32W(dc, L'0', L'0', &digitWidth) != FALSE);
    return {SystemMetricAt(SM_CXMENUCHECK, dpi), digitWidth / 2 + SystemMetricAt(SM_CXEDGE, dpi)};
}

SIZE WindowFrameSize()
{
    const int padding = GetSystemMetrics(SM_CXPADDEDBORDER);
    return {2 * (GetSystemMetrics(SM_CXSIZEFRAME) + padding),
            GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                2 * (GetSystemMetrics(SM_CYSIZEFRAME) + padding)};
}

QuestionMeasures MeasureQuestion(HDC dc, HGDIOBJ fixedFont, HGDIOBJ captionFont, const std::wstring& text,
                                 const std::vector<AnswerContent>& answers, int dpi)
{
    QuestionMeasures question;
    question.dpi = dpi;
    {
        const CSelection fixed(dc, fixedFont);
        question.text = MeasureWrappedText(dc, text);
        for (const AnswerContent& answer : answers)
            question.answers.push_back({answer.text.empty() ? answer.picture : MeasureLine(dc, answer.text), {}});
    }
    const CSelection caption(dc, captionFont);
    question.radio = MeasureRadioMetrics(dc, dpi);
    for (std::size_t index = 0; index < answers.size(); ++index) {
        if (!answers[index].text.empty())
            question.answers[index].caption = MeasureWrappedText(dc, answers[index].text);
    }
    return question;
}

ScreenMeasures MeasureScreenLines(HDC dc, HGDIOBJ fixedFont, HGDIOBJ captionFont, std::wstring_view questionsLine,
                                  std::wstring_view answerButtonCaption, int dpi)
{
    ScreenMeasures measures;
    measures.distances = DistancesAt(dpi);
    {
        const CSelection caption(dc, captionFont);
        measures.questionsLine = MeasureLine(dc, questionsLine);
    }
    const CSelection fixed(dc, fixedFont);
    measures.answerButtonCaption = MeasureLine(dc, answerButtonCaption);
    return measures;
}
