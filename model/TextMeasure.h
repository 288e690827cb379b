// The measures the test screen's layout reads, taken with the system's text functions in
// the fonts the screen draws with: the same calls for the screen and for Testpack.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/ScreenLayout.h"

// The text in the dc's current font. Raises CError when the system cannot measure it.
MeasuredText MeasureText(HDC dc, std::wstring_view text);

// SIZE of the text on one line in the dc's current font.
SIZE MeasureLine(HDC dc, std::wstring_view text);

// The text in the dc's current font, ready to be wrapped.
WrappedText MeasureWrappedText(HDC dc, const std::wstring& text);

// A system metric for a window of that DPI: where the system cannot tell metrics by DPI,
// its own.
int SystemMetricAt(int index, int dpi);

// A radio button draws its caption half a digit's width right of its check mark, and
// the focus rectangle an edge further out; measured in the dc's current font, which is
// the buttons' font, with the check mark and the edge of the DPI.
RadioMetrics MeasureRadioMetrics(HDC dc, int dpi);

// What a sizable window with a caption and a menu bar adds around its client area, in
// this system's metrics: both side borders across, the caption, the menu bar and both
// horizontal borders down.
SIZE WindowFrameSize();

// What an answer shows: its text, or (with an empty text) a picture of that size.
struct AnswerContent {
    std::wstring text;
    SIZE picture = {};
};

// The question's text in fixedFont, each text answer in fixedFont and in captionFont
// (the buttons' font), and the radio metrics in captionFont, for a screen of that DPI.
QuestionMeasures MeasureQuestion(HDC dc, HGDIOBJ fixedFont, HGDIOBJ captionFont, const std::wstring& text,
                                 const std::vector<AnswerContent>& answers, int dpi);

// The lines besides the question whose measures the screen's layout reads: the questions
// counter line in captionFont (the font a paint begins with) and the "Ответить" button's
// caption in fixedFont, with the distances of the DPI. The dc keeps the font it had.
ScreenMeasures MeasureScreenLines(HDC dc, HGDIOBJ fixedFont, HGDIOBJ captionFont, std::wstring_view questionsLine,
                                  std::wstring_view answerButtonCaption, int dpi);
