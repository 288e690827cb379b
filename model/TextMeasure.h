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

// The fonts the screen draws in: the fixed font of its texts, and the caption font of
// its buttons, the font a paint begins with.
struct ScreenFonts {
    HGDIOBJ fixed;
    HGDIOBJ caption;
};

// The screen's fonts at 96 DPI: the system's stock fixed font and its system font.
ScreenFonts DefaultScreenFonts();

// The question's text in the fixed font, each text answer in the fixed font and in the
// caption font, and the radio metrics in the caption font, for a screen of that DPI.
QuestionMeasures MeasureQuestion(HDC dc, const ScreenFonts& fonts, const std::wstring& text,
                                 const std::vector<AnswerContent>& answers, int dpi);

// A question answered otherwise than by buttons, in a typed field or with drop-down
// lists: its text and each row's label in the fixed font (a label without text is a
// picture of its size), with the size of its control.
QuestionMeasures MeasureShapedQuestion(HDC dc, HGDIOBJ fixedFont, const std::wstring& text,
                                       const std::vector<AnswerContent>& labels, AnswerShape shape, SIZE control,
                                       int dpi);

// The widest of the texts on one line in the dc's current font.
int WidestLine(HDC dc, const std::vector<std::wstring>& texts);

// The lines besides the question whose measures the screen's layout reads: the questions
// counter line in the caption font and the "Ответить" button's caption in the fixed font,
// with the distances of the DPI. The dc keeps the font it had.
ScreenMeasures MeasureScreenLines(HDC dc, const ScreenFonts& fonts, std::wstring_view questionsLine,
                                  std::wstring_view answerButtonCaption, int dpi);
