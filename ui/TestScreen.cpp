// The test screen: the title, the counter lines, the current question with one radio
// button per answer and the "Ответить" button, placed at every paint where the screen's
// layout puts them. The texts are measured once per question, and wrapped once per width.
#include "ui/TestScreen.h"

#include <algorithm>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "model/PictureFile.h"
#include "model/ProcessObjects.h"
#include "model/ScreenLayout.h"
#include "model/Test.h"
#include "model/TextMeasure.h"
#include "ui/PictureFailures.h"
#include "ui/Resource.h"
#include "ui/RunTexts.h"
#include "screen/ScreenDpi.h"
#include "screen/AnswerControls.h"
#include "screen/ScreenPainting.h"
#include "ui/ScreenScroll.h"
#include "ui/ScreenTexts.h"

namespace {

RECT ClientRect(HWND window)
{
    RECT client = {};
    CheckLastError(GetClientRect(window, &client) != FALSE);
    return client;
}

int ClientWidth(HWND window)
{
    const RECT client = ClientRect(window);
    return client.right - client.left;
}

// The button draws its caption in the screen's caption font.
HWND CreateButton(HWND parent, int id, const std::wstring& caption, DWORD style, int x, int y, SIZE size, int dpi)
{
    return CreateChildControl(parent, L"BUTTON", id, caption, style, {x, y}, size, ControlFontAt(dpi));
}

// A step that reads the answer's picture. Its failure is noted on the answer and for the
// box the main window shows after the paint, and the paint goes on: the learner can still
// choose the answer.
template <class Tag, class Step>
void TryPicture(TAnswer<Tag>& answer, Step step)
{
    try {
        step();
    } catch (const CError& error) {
        answer.PictureFailed = true;
        NotePictureFailure(answer.ImagePath, error);
    }
}

// A picture answer takes its picture's size scaled to the DPI, or its frame's; an answer
// with neither text nor picture raises.
template <class Tag>
SIZE MeasurePictureContent(TAnswer<Tag>& answer, HDC dc, int dpi)
{
    if (answer.ImagePath.empty())
        return answer.Measure(dc);
    SIZE size = {};
    if (!answer.PictureFailed)
        TryPicture(answer, [&] { size = ScaleToDpi(answer.Measure(dc), dpi); });
    return answer.PictureFailed ? PictureFrameSize(dc, answer.ImagePath, dpi) : size;
}

// A picture whose headers were read but that fails to load fails after its row was laid
// out for its own size: the window is painted again, laid out for the frame.
template <class Tag>
void DrawAnswerPicture(TAnswer<Tag>& answer, HWND window, HDC dc, POINT place, SIZE size, int dpi)
{
    if (!answer.PictureFailed) {
        TryPicture(answer, [&] { DrawPicture(dc, answer.ImagePath, place, size); });
        if (answer.PictureFailed)
            InvalidateRect(window, nullptr, TRUE);
    }
    if (answer.PictureFailed)
        DrawPictureFrame(dc, answer.ImagePath, place, dpi);
}

// Every new title reaches the window manager, even the same text again: a paint sets it
// only when the test's name differs from what the window shows.
void SetTitle(HWND window, const std::wstring& title)
{
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextW(window, shown.data(), static_cast<int>(shown.size()))));
    if (shown != title)
        CheckLastError(SetWindowTextW(window, title.c_str()) != FALSE);
}

// The review's button stands where "Ответить" stood, while the review is offered.
void PlaceMistakesButton(HWND window, HDC dc, int clientWidth, int y, bool offered, const ScreenDistances& distances,
                         int dpi)
{
    HWND button = GetDlgItem(window, IDC_MISTAKES_BUTTON);
    if (!button && !offered)
        return;
    const SIZE size = AnswerButtonSize(MeasureLine(dc, kMistakesButtonText), distances);
    if (!button)
        button = CreateButton(window, IDC_MISTAKES_BUTTON, kMistakesButtonText, BS_PUSHBUTTON | WS_TABSTOP, 0, y, size,
                              dpi);
    if (!button)
        return;
    PlaceChild(window, button, {CentredLeftInClient(clientWidth, size.cx), y}, size);
    ShowWindow(button, offered ? SW_SHOW : SW_HIDE);
}

// The end of a finished run as its line says it; the mark by the share the line shows.
template <class Tag>
RunEnd EndOfRun(const TTest<Tag>& test)
{
    RunEnd end{test.RightCount, static_cast<std::int32_t>(test.Questions.size())};
    if (test.CountsPoints) {
        end.points = test.EarnedPoints;
        end.maxPoints = test.MaxPoints();
    }
    if (test.Options.marks)
        end.mark = MarkFor(*test.Options.marks, RunSharePercent(end));
    end.timedOut = test.TimedOut;
    return end;
}

// The review's lines as the paint measures them once, before it places them: a picture
// that could not be shown during the run takes its frame's place here too.
std::vector<ReviewLineMeasures> MeasureReview(HDC dc, const std::vector<ReviewLine>& lines, int dpi)
{
    std::vector<ReviewLineMeasures> measured(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const ReviewLine& line = lines[index];
        measured[index].text = MeasureWrappedText(dc, line.text);
        if (!line.picture.empty())
            measured[index].picture = line.pictureFailed ? PictureFrameSize(dc, line.picture, dpi)
                                                         : ScaleToDpi(ReadPictureSize(line.picture), dpi);
    }
    return measured;
}

// The review drawn moved up by the scroll position.
void DrawReview(HDC dc, const std::vector<ReviewLine>& lines, const std::vector<ReviewLineMeasures>& measured,
                std::vector<ReviewRowLayout>& rows, int position, int dpi)
{
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ReviewLine& line = lines[index];
        ReviewRowLayout& row = rows[index];
        SetColour(dc, line.colour);
        row.text.top = AddClamped(row.text.top, -position);
        DrawCentredText(dc, measured[index].text.text, row.text);
        if (line.picture.empty())
            continue;
        const POINT place = {row.picture.x, AddClamped(row.picture.y, -position)};
        if (line.pictureFailed)
            DrawPictureFrame(dc, line.picture, place, dpi);
        else
            DrawPicture(dc, line.picture, place, *measured[index].picture);
    }
}

void CreateAnswerButton(HWND window, int clientWidth, int y, SIZE caption, SIZE size, int dpi)
{
    g_answerButton = CreateButton(window, IDC_ANSWER_BUTTON, g_answerButtonText,
                                  BS_DEFPUSHBUTTON | BS_NOTIFY | WS_GROUP | WS_TABSTOP,
                                  CentredLeftInClient(clientWidth, caption.cx), y, size, dpi);
}

// Centred by the button's own width, which is wider than the text it was created for:
// from the second paint on the button stands a little further left.
void MoveAnswerButton(HWND window, int clientWidth, int y, SIZE size)
{
    PlaceChild(window, g_answerButton, {CentredLeftInClient(clientWidth, size.cx), y}, size);
}

// The screen's rows for a client width, scrolled to the position the scroll bar was set
// to for them; the review stands where "Ответить" stood, and the buttons follow it.
struct PlacedScreen {
    ScreenLayout layout;
    std::vector<ReviewRowLayout> review;
    int position = 0;
    int buttonTop = 0;
};

PlacedScreen PlaceScreen(HWND window, const ScreenMeasures& measures, std::vector<ReviewLineMeasures>& review,
                         int clientWidth, int clientHeight, bool fromTheTop)
{
    PlacedScreen placed;
    placed.layout = LayOutScreen(measures, clientWidth);
    int reviewBottom = placed.layout.answerButtonTop;
    placed.review = LayOutReview(review, clientWidth, reviewBottom, measures.distances);
    const int contentBottom = AddClamped(placed.layout.bottom, reviewBottom - placed.layout.answerButtonTop);
    placed.position = FitScrollBar(window, contentBottom, clientHeight, fromTheTop, measures.distances);
    ScrollLayout(placed.layout, placed.position);
    placed.buttonTop = AddClamped(reviewBottom, -placed.position);
    return placed;
}

// The counter lines, unless the test hides them until the run's end, and under them
// the time left of a run with a time limit. Hidden lines keep their place, so that the
// question does not move when they show.
void DrawCounters(HDC dc, const std::array<CounterLine, 4>& lines, bool hidden, const std::optional<ULONGLONG>& timeLeft,
                  const ScreenLayout& layout)
{
    for (std::size_t line = 0; line < lines.size() && !hidden; ++line) {
        SetColour(dc, lines[line].colour);
        DrawLine(dc, layout.countersLeft, layout.counterTops[line], lines[line].text);
    }
    if (timeLeft) {
        SetColour(dc, kBlack);
        DrawLine(dc, layout.countersLeft, layout.counterTops[kCounterLineCount], ComposeTimeLeftLine(*timeLeft));
    }
}

template <class Tag>
std::vector<AnswerContent> TextContents(const std::vector<TAnswer<Tag>>& answers,
                                        const std::vector<std::size_t>& indices)
{
    std::vector<AnswerContent> contents;
    for (const std::size_t index : indices)
        contents.push_back({answers[index].Text, {}});
    return contents;
}

// What a question's drop-down lists offer after the entry for none: a matching's right
// items as they are shown, an order's places from 1.
template <class Tag>
std::vector<std::wstring> ListEntries(const TQuestion<Tag>& question, std::size_t rows)
{
    std::vector<std::wstring> entries;
    if (question.Kind == QuestionKind::Matching) {
        for (const std::int32_t number : question.ShownMatchNumbers())
            entries.push_back(question.Right.matchItems[static_cast<std::size_t>(number - 1)]);
        return entries;
    }
    for (std::size_t place = 1; place <= rows; ++place)
        entries.push_back(IntToText(static_cast<std::int32_t>(place), 10));
    return entries;
}

// A closed drop-down list as wide as its widest entry needs, as high as the system makes it.
SIZE MeasureListSize(HWND window, HDC dc, const std::vector<std::wstring>& entries, int dpi)
{
    const CSelection caption(dc, CaptionFontAt(dpi));
    std::vector<std::wstring> all = entries;
    all.push_back(kNothingChosen);
    return {DropDownListWidth(WidestLine(dc, all), dpi), MeasureClosedListHeight(window, ControlFontAt(dpi))};
}

SIZE MeasureFieldSize(HDC dc, int dpi)
{
    const CSelection caption(dc, CaptionFontAt(dpi));
    return TypedFieldSize(MeasureLine(dc, kNothingChosen).cy, DistancesAt(dpi));
}

// The control ids of a question's rows: its answers' buttons, its lists, its field.
int RowControlId(AnswerShape shape, std::size_t row)
{
    switch (shape) {
    case AnswerShape::Field:
        return IDC_ANSWER_FIELD;
    case AnswerShape::ListAfterLabel:
    case AnswerShape::ListBeforeLabel:
        return IDC_FIRST_LIST + static_cast<int>(row);
    case AnswerShape::Buttons:
        break;
    }
    return IDC_FIRST_ANSWER + static_cast<int>(row);
}

}  // namespace

// The line stands under the counters, moved up with the rows while the screen is scrolled.
RECT TimeLeftLineBounds(HWND window)
{
    const RECT client = ClientRect(window);
    const int dpi = ScreenDpi(window);
    const CWindowDC dc(window);
    const CSelection font(dc.Get(), CaptionFontAt(dpi));
    const int lineHeight = MeasureLine(dc.Get(), g_questionsLabel).cy;
    const int top = DistancesAt(dpi).topMargin + static_cast<int>(kCounterLineCount) * lineHeight -
                    GetScrollPos(window, SB_VERT);
    return {client.left, top, client.right, top + lineHeight};
}

// Cleared by its style, a button is hidden without the repaint of what lay under it.
void HideAnswersUnpainted(HWND window, const Test& test)
{
    if (!test.HasCurrent())
        return;
    const HWND focus = GetFocus();
    const Question& question = test.Questions[test.Current];
    std::vector<HWND> controls = {question.Field.Get()};
    for (const Answer& answer : question.Answers)
        controls.push_back(answer.Button.Get());
    for (const HWND control : controls) {
        if (!control)
            continue;
        if (control == focus)
            SetFocus(window);
        SetStyleBit(control, WS_VISIBLE, false);
    }
}

template <class Tag>
SIZE TAnswer<Tag>::Measure(HDC dc) const
{
    if (!Text.empty())
        return MeasureLine(dc, Text);
    CheckState(!ImagePath.empty());
    return ReadPictureSize(ImagePath);
}

// A picture answer's button draws no focus of its own around its empty caption: the
// frame around the picture shows where the keyboard is.
template <class Tag>
void TAnswer<Tag>::Paint(HWND window, HDC dc, const AnswerRowLayout& row, int dpi)
{
    Width = row.size.cx;
    Bottom = row.bottom;
    Picture = Text.empty() ? PictureRect(row.picture, row.pictureSize) : RECT{};
    if (!row.label.lines.empty())
        DrawCentredText(dc, Text, row.label);
    if (ImagePath.empty())
        return;
    DrawAnswerPicture(*this, window, dc, row.picture, row.pictureSize, dpi);
    if (Text.empty() && Button && GetFocus() == Button.Get())
        DrawPictureFocus(dc, Picture, dpi);
}

// The texts are measured at the question's first paint, and again when the window has
// moved to a monitor of another DPI; the pictures' sizes are read from their files at
// every paint.
template <class Tag>
QuestionMeasures& TQuestion<Tag>::Measured(HWND window, HDC dc, int dpi)
{
    const std::vector<std::size_t> rows = RowAnswers();
    const AnswerShape shape = AnswerShapeOf(Kind);
    if (!Measures || Measures->dpi != dpi) {
        const ScreenFonts fonts = ScreenFontsAt(dpi);
        if (shape == AnswerShape::Buttons)
            Measures = MeasureQuestion(dc, fonts, Text, TextContents(Answers, rows), dpi);
        else if (shape == AnswerShape::Field)
            Measures = MeasureShapedQuestion(dc, fonts.fixed, Text, {}, shape, MeasureFieldSize(dc, dpi), dpi);
        else
            Measures = MeasureShapedQuestion(dc, fonts.fixed, Text, TextContents(Answers, rows), shape,
                                             MeasureListSize(window, dc, ListEntries(*this, rows.size()), dpi), dpi);
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        TAnswer<AnswerT>& answer = Answers[rows[row]];
        if (answer.Text.empty())
            Measures->answers[row].content = MeasurePictureContent(answer, dc, dpi);
    }
    return *Measures;
}

// The controls are made at the question's first paint and placed anew at every paint.
template <class Tag>
void TQuestion<Tag>::Paint(HWND window, HDC dc, const ScreenLayout& layout)
{
    SetColour(dc, kBlack);
    DrawCentredText(dc, Text, layout.text);
    const int dpi = Measures ? Measures->dpi : kDefaultDpi;
    const AnswerShape shape = AnswerShapeOf(Kind);
    RowControl control;
    control.kind = Kind;
    if (shape == AnswerShape::Field) {
        control.id = RowControlId(shape, 0);
        control.first = true;
        PlaceRowControl(window, Field, control, layout.rows.front(), ControlFontAt(dpi));
        return;
    }
    const std::vector<std::size_t> rows = RowAnswers();
    if (shape != AnswerShape::Buttons)
        control.entries = ListEntries(*this, rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        TAnswer<AnswerT>& answer = Answers[rows[row]];
        control.id = RowControlId(shape, row);
        control.caption = shape == AnswerShape::Buttons ? ButtonCaption(answer.Text) : std::wstring();
        control.first = row == 0;
        answer.ControlId = control.id;
        PlaceRowControl(window, answer.Button, control, layout.rows[row], ControlFontAt(dpi));
        answer.Paint(window, dc, layout.rows[row], dpi);
    }
}

template <class Tag>
void TTest<Tag>::Paint(HWND window, HDC dc)
{
    SetTitle(window, Name);
    const RECT client = ClientRect(window);
    int clientWidth = client.right - client.left;
    const int dpi = ScreenDpi(window);
    const auto lines = ComposeCounterLines(g_results.GetTryCount(Name), Questions.size(), RightCount, WrongCount);
    // The block is centred by the questions line as measured in the buttons' font, the
    // font the paint begins with at 96 DPI, before the fixed font is selected.
    ScreenMeasures measures =
        MeasureScreenLines(dc, ScreenFontsAt(dpi), lines[1].text, g_answerButtonText, dpi);
    SetBkMode(dc, TRANSPARENT);
    CSelection fixedFont(dc, FixedFontAt(dpi));
    const std::optional<ULONGLONG> timeLeft = HasCurrent() ? TimeLeft() : std::nullopt;
    if (timeLeft)
        measures.counterLines = kCounterLineCount + 1;
    WrappedText endLine;
    const bool newQuestion = HasCurrent() && !Questions[Current].Measures;
    if (HasCurrent()) {
        measures.question = &Questions[Current].Measured(window, dc, dpi);
    } else {
        endLine = MeasureWrappedText(dc, ComposeRunEndLine(EndOfRun(*this)));
        measures.endLine = &endLine;
    }
    const std::vector<ReviewLine> reviewLines = MistakesShown ? ComposeReviewLines(Mistakes, !Options.hideRightAnswers)
                                                               : std::vector<ReviewLine>();
    std::vector<ReviewLineMeasures> review = MeasureReview(dc, reviewLines, dpi);
    const int clientHeight = client.bottom - client.top;
    PlacedScreen placed = PlaceScreen(window, measures, review, clientWidth, clientHeight, newQuestion);
    // Showing or hiding the scroll bar changes the client width the rows were placed for:
    // they are placed again for the width they are drawn in.
    if (const int shownWidth = ClientWidth(window); shownWidth != clientWidth) {
        clientWidth = shownWidth;
        placed = PlaceScreen(window, measures, review, clientWidth, clientHeight, newQuestion);
    }
    DrawCounters(dc, lines, HasCurrent() && Options.hideCounters, timeLeft, placed.layout);
    if (HasCurrent()) {
        Questions[Current].Paint(window, dc, placed.layout);
    } else {
        SetColour(dc, kBlack);
        DrawCentredText(dc, endLine.text, placed.layout.text);
    }
    DrawReview(dc, reviewLines, review, placed.review, placed.position, dpi);
    PlaceMistakesButton(window, dc, clientWidth, placed.buttonTop, OffersReview(), measures.distances, dpi);
    PlaceAnswerButton(window, placed.buttonTop, measures.answerButtonCaption, measures.distances, dpi);
}

template <class Tag>
void TTest<Tag>::PlaceAnswerButton(HWND window, int y, SIZE caption, const ScreenDistances& distances, int dpi)
{
    const int clientWidth = ClientWidth(window);
    const SIZE size = AnswerButtonSize(caption, distances);
    if (g_answerButton)
        MoveAnswerButton(window, clientWidth, y, size);
    else
        CreateAnswerButton(window, clientWidth, y, caption, size, dpi);
    ShowWindow(g_answerButton, HasCurrent() ? SW_SHOW : SW_HIDE);
    UpdateWindow(window);
}

template <class Tag>
HWND TTest<Tag>::PictureButtonAt(POINT point) const
{
    if (!HasCurrent())
        return nullptr;
    for (const auto& answer : Questions[Current].Answers) {
        if (PtInRect(&answer.Picture, point))
            return answer.Button.Get();
    }
    return nullptr;
}

template <class Tag>
void TTest<Tag>::RepaintPictureFocus(HWND window, HWND button) const
{
    if (!HasCurrent() || !button)
        return;
    for (const auto& answer : Questions[Current].Answers) {
        if (answer.Button.Get() == button && !IsRectEmpty(&answer.Picture)) {
            const RECT bar = PictureFocusBar(answer.Picture, ScreenDpi(window));
            InvalidateRect(window, &bar, TRUE);
        }
    }
}

template SIZE TAnswer<AnswerT>::Measure(HDC) const;
template void TAnswer<AnswerT>::Paint(HWND, HDC, const AnswerRowLayout&, int);
template QuestionMeasures& TQuestion<QuestionT>::Measured(HWND, HDC, int);
template void TQuestion<QuestionT>::Paint(HWND, HDC, const ScreenLayout&);
template void TTest<TestT>::Paint(HWND, HDC);
template void TTest<TestT>::PlaceAnswerButton(HWND, int, SIZE, const ScreenDistances&, int);
template HWND TTest<TestT>::PictureButtonAt(POINT) const;
template void TTest<TestT>::RepaintPictureFocus(HWND, HWND) const;
