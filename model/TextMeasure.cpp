/*
 * Turns texts, fonts and a DPI into the pixel sizes the layout reads, by asking GDI. MeasureText
 * and MeasureLine work in whatever font the dc holds, so MeasureQuestion, MeasureShapedQuestion
 * and MeasureScreenLines select the right font before they call them. No line is broken here: the
 * partial widths from MeasureText go into a WrappedText, which WrapOnce breaks later for a given
 * width. The result of a GDI text call goes through CheckLastError.
 */
#include "model/TextMeasure.h"

#include <algorithm>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/SystemFunction.h"

MeasuredText MeasureText(HDC dc, std::wstring_view text)
{
    MeasuredText measured;
    // GDI writes one int per character into ends, so it needs its full size before the call. With
    // a null fit count the extent limit of 0 is ignored and the widths of the whole text come
    // back, such as 7, 15, 22 for three characters.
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
    // Looked up once, at the first call; a null result is kept too, and then dpi has no effect.
    static const auto metricForDpi = FindSystemFunction<MetricForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

RadioMetrics MeasureRadioMetrics(HDC dc, int dpi)
{
    INT digitWidth = 0;
    CheckLastError(GetCharWidth32W(dc, L'0', L'0', &digitWidth) != FALSE);
    // A digit 7 wide halves to 3 in whole numbers; with an edge of 2 the second value is 5.
    return {SystemMetricAt(SM_CXMENUCHECK, dpi), digitWidth / 2 + SystemMetricAt(SM_CXEDGE, dpi)};
}

SIZE WindowFrameSize()
{
    const int padding = GetSystemMetrics(SM_CXPADDEDBORDER);
    return {2 * (GetSystemMetrics(SM_CXSIZEFRAME) + padding),
            GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                2 * (GetSystemMetrics(SM_CYSIZEFRAME) + padding)};
}

ScreenFonts DefaultScreenFonts() { return {GetStockObject(SYSTEM_FIXED_FONT), GetStockObject(SYSTEM_FONT)}; }

QuestionMeasures MeasureQuestion(HDC dc, const ScreenFonts& fonts, const std::wstring& text,
                                 const std::vector<AnswerContent>& answers, int dpi)
{
    QuestionMeasures question;
    question.dpi = dpi;
    {
        // The inner block gives the fixed font back before the caption font is selected.
        const CSelection fixed(dc, fonts.fixed);
        question.text = MeasureWrappedText(dc, text);
        for (const AnswerContent& answer : answers)
            question.answers.push_back({answer.text.empty() ? answer.picture : MeasureLine(dc, answer.text), {}});
    }
    const CSelection caption(dc, fonts.caption);
    question.radio = MeasureRadioMetrics(dc, dpi);
    for (std::size_t index = 0; index < answers.size(); ++index) {
        // A picture has no caption to measure, so its WrappedText stays empty. The index fits
        // because the loop above added one entry per answer, in the same order.
        if (!answers[index].text.empty())
            question.answers[index].caption = MeasureWrappedText(dc, answers[index].text);
    }
    return question;
}

QuestionMeasures MeasureShapedQuestion(HDC dc, HGDIOBJ fixedFont, const std::wstring& text,
                                       const std::vector<AnswerContent>& labels, AnswerShape shape, SIZE control,
                                       int dpi)
{
    QuestionMeasures question;
    question.dpi = dpi;
    question.shape = shape;
    question.control = control;
    const CSelection fixed(dc, fixedFont);
    question.text = MeasureWrappedText(dc, text);
    for (const AnswerContent& label : labels) {
        // The reference holds only until the next emplace_back, which may move the entries.
        AnswerMeasures& measured = question.answers.emplace_back();
        if (label.text.empty())
            measured.content = label.picture;
        else
            measured.caption = MeasureWrappedText(dc, label.text);
    }
    return question;
}

int WidestLine(HDC dc, const std::vector<std::wstring>& texts)
{
    // Stays 0 for an empty list.
    int widest = 0;
    for (const std::wstring& text : texts)
        widest = std::max<int>(widest, MeasureLine(dc, text).cx);
    return widest;
}

ScreenMeasures MeasureScreenLines(HDC dc, const ScreenFonts& fonts, std::wstring_view questionsLine,
                                  std::wstring_view answerButtonCaption, int dpi)
{
    ScreenMeasures measures;
    measures.distances = DistancesAt(dpi);
    {
        const CSelection caption(dc, fonts.caption);
        measures.questionsLine = MeasureLine(dc, questionsLine);
    }
    const CSelection fixed(dc, fonts.fixed);
    measures.answerButtonCaption = MeasureLine(dc, answerButtonCaption);
    return measures;
}
