// The test screen: the title, the counter lines, the current question with one radio
// button per answer and the "Ответить" button, all laid out anew at every paint.
#include "ui/TestScreen.h"

#include <algorithm>
#include <climits>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "common/Numbers.h"
#include "model/PictureFile.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "ui/PictureFailures.h"
#include "ui/Resource.h"
#include "ui/RunTexts.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenTexts.h"

namespace {

constexpr int kPictureOffset = 15;
constexpr int kCounterLineCount = 4;
// CheckRadioButton's range from the first answer: the first is checked, the rest cleared.
constexpr int kCheckedRangeLength = 3;

// The system's word-break drawing, for a question that does not fit on one line. A
// word longer than the line is broken too, so that nothing runs off the window; "&"
// is shown as it is, as on one line.
constexpr UINT kQuestionWrapping = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
// How a multi-line button breaks its caption, for measuring it: by words only.
constexpr UINT kCaptionWrapping = DT_WORDBREAK | DT_NOPREFIX;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kRed = RGB(225, 0, 0);

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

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

SIZE MeasureText(HDC dc, const std::wstring& text)
{
    SIZE size = {};
    CheckLastError(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) != FALSE);
    return size;
}

void SetColour(HDC dc, COLORREF colour)
{
    CheckLastError(SetTextColor(dc, colour) != CLR_INVALID);
}

void DrawLine(HDC dc, int x, int y, const std::wstring& text)
{
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The rectangle, from (0, 0), that text takes when broken into lines of `width`.
RECT WrappedTextRect(HDC dc, const std::wstring& text, int width, UINT wrapping)
{
    RECT bounds = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, wrapping | DT_CALCRECT);
    return bounds;
}

// Draws a text centred from y on, wrapped when it does not fit, and returns its left
// edge; y moves on below it.
int DrawCentredText(HDC dc, const std::wstring& text, int clientWidth, int& y)
{
    const SIZE line = MeasureText(dc, text);
    if (QuestionFitsOnOneLine(line.cx, clientWidth)) {
        const int left = CentredLeft(clientWidth, line.cx);
        DrawLine(dc, left, y, text);
        y += line.cy + kBlockGap;
        return left;
    }
    RECT block = WrappedTextRect(dc, text, QuestionWrapWidth(clientWidth), kQuestionWrapping);
    const int left = CentredLeftInClient(clientWidth, block.right);
    OffsetRect(&block, left, y);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &block, kQuestionWrapping);
    y = AddClamped(block.bottom, kBlockGap);
    return left;
}

// The font a button draws its caption in: the one it was given, or the stock system
// font, which a button without one draws with.
HGDIOBJ ButtonFont(HWND button)
{
    const auto font = button ? reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)) : nullptr;
    return font ? font : GetStockObject(SYSTEM_FONT);
}

// A radio button draws its caption half a digit's width right of its check mark, and
// the focus rectangle an edge further out.
RadioMetrics MeasureRadioMetrics(HDC dc)
{
    INT digitWidth = 0;
    CheckLastError(GetCharWidth32W(dc, L'0', L'0', &digitWidth) != FALSE);
    return {GetSystemMetrics(SM_CXMENUCHECK), digitWidth / 2 + GetSystemMetrics(SM_CXEDGE)};
}

struct RadioLayout {
    SIZE size;
    bool multiline;
};

// The size of a text answer's button, measured in the button's own font: one line when
// the caption fits the window, else broken into as many lines as it needs.
RadioLayout LayOutTextRadio(HWND button, HDC dc, const std::wstring& text, SIZE fixedExtent, int clientWidth)
{
    CSelection font(dc, ButtonFont(button));
    const RadioMetrics metrics = MeasureRadioMetrics(dc);
    const SIZE line = MeasureText(dc, text);
    if (CaptionFitsOnOneLine(line.cx, clientWidth, metrics))
        return {TextRadioSize(fixedExtent, line, metrics, false), false};
    const RECT block = WrappedTextRect(dc, text, CaptionRoom(clientWidth, metrics), kCaptionWrapping);
    return {TextRadioSize(fixedExtent, {block.right, block.bottom}, metrics, true), true};
}

template <class Tag>
RadioLayout LayOutRadio(const TAnswer<Tag>& answer, HDC dc, SIZE content, int clientWidth)
{
    // A picture answer's button shows the radio mark alone; the picture goes beside it.
    if (answer.Text.empty())
        return {{kRadioMargin, AddClamped(content.cy, kRadioMargin)}, false};
    return LayOutTextRadio(answer.Button, dc, answer.Text, content, clientWidth);
}

// The widest radio button of a question, as its answers will be laid out; a picture's
// button is as wide as its mark, so its file is not read for this.
template <class Tag>
int WidestRadio(const std::vector<TAnswer<Tag>>& answers, HDC dc, int clientWidth)
{
    int widest = 0;
    for (const TAnswer<Tag>& answer : answers) {
        const int width = answer.Text.empty() ? kRadioMargin
                                              : LayOutRadio(answer, dc, answer.Measure(dc), clientWidth).size.cx;
        widest = std::max(widest, width);
    }
    return widest;
}

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

// The id is given as the button is made: set afterwards, it would cost a call more.
HWND CreateButton(HWND parent, int id, const std::wstring& caption, DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), InstanceOf(parent), nullptr);
}

void DrawPicture(HDC dc, const std::wstring& path, int left, int top, SIZE size)
{
    const CGdiObject bitmap = LoadPicture(path);
    CMemoryDC memory(dc);
    CSelection picture(memory.Get(), bitmap.Get());
    BitBlt(dc, left, top, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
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
void PlaceMistakesButton(HWND window, HDC dc, int clientWidth, int y, bool offered)
{
    HWND button = GetDlgItem(window, IDC_MISTAKES_BUTTON);
    if (!button && offered) {
        const SIZE text = MeasureText(dc, kMistakesButtonText);
        button = CreateButton(window, IDC_MISTAKES_BUTTON, kMistakesButtonText, BS_PUSHBUTTON | WS_TABSTOP, 0, y,
                              text.cx + kAnswerButtonMargin, text.cy + kAnswerButtonMargin);
    }
    if (!button)
        return;
    RECT bounds = {};
    GetWindowRect(button, &bounds);
    const int width = bounds.right - bounds.left;
    MoveWindow(button, CentredLeftInClient(clientWidth, width), y, width, bounds.bottom - bounds.top, TRUE);
    ShowWindow(button, offered ? SW_SHOW : SW_HIDE);
}

// The end of a finished run as its line says it; the mark by the share the line shows.
template <class Tag>
RunEnd EndOfRun(const TTest<Tag>& test)
{
    RunEnd end{test.RightCount, static_cast<std::int32_t>(test.Questions.size())};
    if (test.Options.marks)
        end.mark = MarkFor(*test.Options.marks, RightSharePercent(end.rightAnswers, end.questions));
    end.timedOut = test.TimedOut;
    return end;
}

// The room between a frame that stands for a picture and the file's name in it.
constexpr int kFramePadding = 6;

std::wstring PictureFileName(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

SIZE PictureFrameSize(HDC dc, const std::wstring& path)
{
    const SIZE name = MeasureText(dc, PictureFileName(path));
    return {AddClamped(name.cx, 2 * kFramePadding), AddClamped(name.cy, 2 * kFramePadding)};
}

// In the place of a picture that cannot be shown: a frame with the file's name.
void DrawPictureFrame(HDC dc, const std::wstring& path, int left, int top)
{
    const SIZE size = PictureFrameSize(dc, path);
    const RECT frame = {left, top, AddClamped(left, size.cx), AddClamped(top, size.cy)};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetColour(dc, kBlack);
    DrawLine(dc, AddClamped(left, kFramePadding), AddClamped(top, kFramePadding), PictureFileName(path));
}

// A picture that could not be shown during the run shows as its frame here too.
void DrawReviewLine(HDC dc, const ReviewLine& line, int clientWidth, int& y)
{
    SetColour(dc, line.colour);
    DrawCentredText(dc, line.text, clientWidth, y);
    if (line.picture.empty())
        return;
    const SIZE size = line.pictureFailed ? PictureFrameSize(dc, line.picture) : ReadPictureSize(line.picture);
    const int left = CentredLeftInClient(clientWidth, size.cx);
    if (line.pictureFailed)
        DrawPictureFrame(dc, line.picture, left, y);
    else
        DrawPicture(dc, line.picture, left, y, size);
    y = AddClamped(AddClamped(y, std::max(0, static_cast<int>(size.cy))), kBlockGap);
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

// A text answer, with or without a picture, is measured as its text, and an answer with
// neither raises; a picture answer takes its picture's size, or its frame's.
template <class Tag>
SIZE MeasureContent(TAnswer<Tag>& answer, HDC dc)
{
    if (!answer.Text.empty() || answer.ImagePath.empty())
        return answer.Measure(dc);
    SIZE size = {};
    if (!answer.PictureFailed)
        TryPicture(answer, [&] { size = answer.Measure(dc); });
    return answer.PictureFailed ? PictureFrameSize(dc, answer.ImagePath) : size;
}

// A picture whose headers were read but that fails to load fails after its row was laid
// out for its own size: the window is painted again, laid out for the frame.
template <class Tag>
void DrawAnswerPicture(TAnswer<Tag>& answer, HWND window, HDC dc, int left, int top, SIZE size)
{
    if (!answer.PictureFailed) {
        TryPicture(answer, [&] { DrawPicture(dc, answer.ImagePath, left, top, size); });
        if (answer.PictureFailed)
            InvalidateRect(window, nullptr, TRUE);
    }
    if (answer.PictureFailed)
        DrawPictureFrame(dc, answer.ImagePath, left, top);
}

void SetMultiline(HWND button, bool multiline)
{
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    const LONG_PTR wanted = multiline ? style | BS_MULTILINE : style & ~static_cast<LONG_PTR>(BS_MULTILINE);
    if (wanted != style)
        SetWindowLongPtrW(button, GWL_STYLE, wanted);
}

// The first answer starts checked and takes the keyboard focus; the answers are one
// group for the dialog keys, the checked one its tab stop.
template <class Tag>
void CreateRadioButton(TAnswer<Tag>& answer, HWND window, int x, int y, const RadioLayout& layout, int number)
{
    const DWORD group = number == 1 ? WS_GROUP : 0;
    const DWORD multiline = layout.multiline ? BS_MULTILINE : 0;
    answer.ControlId = IDC_FIRST_ANSWER + number - 1;
    answer.Button = CreateButton(window, answer.ControlId, ButtonCaption(answer.Text),
                                 BS_AUTORADIOBUTTON | group | multiline, x, y, layout.size.cx, layout.size.cy);
    if (answer.Button)
        CountAcquired(Owned::Window);
    if (number == 1) {
        CheckRadioButton(window, answer.ControlId, answer.ControlId + kCheckedRangeLength, answer.ControlId);
        if (answer.Button)
            SetFocus(answer.Button);
    }
}

void CreateAnswerButton(HWND window, HDC dc, int clientWidth, int y)
{
    const SIZE text = MeasureText(dc, g_answerButtonText);
    g_answerButton = CreateButton(window, IDC_ANSWER_BUTTON, g_answerButtonText,
                                  BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, CentredLeftInClient(clientWidth, text.cx),
                                  y, text.cx + kAnswerButtonMargin, text.cy + kAnswerButtonMargin);
}

// Centred by the button's own width, which is wider than the text it was created for:
// from the second paint on the button stands a little further left.
void MoveAnswerButton(int clientWidth, int y)
{
    RECT bounds = {};
    GetWindowRect(g_answerButton, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    MoveWindow(g_answerButton, CentredLeftInClient(clientWidth, width), y, width, height, TRUE);
}

}  // namespace

std::array<CounterLine, 4> ComposeCounterLines(std::size_t tries, std::size_t questions, std::int32_t rightCount,
                                               std::int32_t wrongCount)
{
    return {{
        {g_triesLabel + IntToText(static_cast<std::int32_t>(tries), 10), kBlack},
        {g_questionsLabel + IntToText(static_cast<std::int32_t>(questions), 10), kBlack},
        {g_rightLabel + IntToText(rightCount, 10), kGreen},
        {g_wrongLabel + IntToText(wrongCount, 10), kRed},
    }};
}

const wchar_t kMistakesButtonText[] = L"Посмотреть ошибки";

std::vector<ReviewLine> ComposeReviewLines(const std::vector<Mistake>& mistakes)
{
    const auto answerLine = [](const wchar_t* label, const std::optional<ShownAnswer>& answer, const wchar_t* none,
                               COLORREF colour) {
        if (!answer)
            return ReviewLine{label + std::wstring(none), colour, std::wstring()};
        if (!answer->text.empty() || answer->imagePath.empty())
            return ReviewLine{label + answer->text, colour, std::wstring()};
        return ReviewLine{label, colour, answer->imagePath, answer->pictureFailed};
    };
    std::vector<ReviewLine> lines;
    const std::wstring count = IntToText(static_cast<std::int32_t>(mistakes.size()), 10);
    for (std::size_t index = 0; index < mistakes.size(); ++index) {
        const Mistake& mistake = mistakes[index];
        lines.push_back({L"Ошибка " + IntToText(static_cast<std::int32_t>(index + 1), 10) + L" из " + count + L". " +
                             mistake.question,
                         kBlack, std::wstring()});
        lines.push_back(answerLine(L"Ваш ответ: ", mistake.given, L"нет, время истекло", kRed));
        lines.push_back(answerLine(L"Верный ответ: ", mistake.right, L"в тесте не указан", kGreen));
    }
    return lines;
}

RECT TimeLeftLineBounds(HWND window)
{
    const RECT client = ClientRect(window);
    const CWindowDC dc(window);
    const int lineHeight = MeasureText(dc.Get(), g_questionsLabel).cy;
    const int top = client.top + kTopMargin + kCounterLineCount * lineHeight;
    return {client.left, top, client.right, top + lineHeight};
}

int CentredLeft(int clientWidth, int rowWidth)
{
    return clientWidth / 2 - rowWidth / 2;
}

int AddClamped(int value, int step)
{
    return ClampToInt(static_cast<long long>(value) + step);
}

bool QuestionFitsOnOneLine(int textWidth, int clientWidth)
{
    return textWidth <= clientWidth - 2 * kSideMargin;
}

int QuestionWrapWidth(int clientWidth)
{
    return std::max(1, clientWidth - 2 * kSideMargin);
}

int CentredLeftInClient(int clientWidth, int rowWidth)
{
    return std::max(0, CentredLeft(clientWidth, rowWidth));
}

int AnswerColumnLeft(int questionLeft, int clientWidth, int widestButton)
{
    const int rightmostLeft = ClampToInt(static_cast<long long>(clientWidth) - kSideMargin - widestButton);
    return std::max(0, std::min(questionLeft, rightmostLeft));
}

int CaptionRoom(int clientWidth, RadioMetrics metrics)
{
    return std::max(1, clientWidth - 2 * kSideMargin - metrics.checkMark - metrics.gap);
}

bool CaptionFitsOnOneLine(int captionWidth, int clientWidth, RadioMetrics metrics)
{
    return captionWidth <= CaptionRoom(clientWidth, metrics);
}

SIZE TextRadioSize(SIZE fixedExtent, SIZE caption, RadioMetrics metrics, bool wrapped)
{
    const int captionWidth = AddClamped(caption.cx, metrics.checkMark + metrics.gap);
    const int width = wrapped ? captionWidth : std::max(captionWidth, AddClamped(fixedExtent.cx, kRadioMargin));
    return {width, AddClamped(std::max(fixedExtent.cy, caption.cy), kRadioMargin)};
}

std::wstring ButtonCaption(const std::wstring& text)
{
    std::wstring caption;
    caption.reserve(text.size());
    for (const wchar_t character : text) {
        if (character == L'&')
            caption += L'&';
        caption += character;
    }
    return caption;
}


template <class Tag>
SIZE TAnswer<Tag>::Measure(HDC dc) const
{
    if (!Text.empty())
        return MeasureText(dc, Text);
    CheckState(!ImagePath.empty());
    return ReadPictureSize(ImagePath);
}

// Every paint lays the button out anew from its text and the window's width: a caption
// wrapped for a narrow window unwraps when the window grows.
template <class Tag>
void TAnswer<Tag>::Paint(HWND window, HDC dc, int x, int& y, int number)
{
    const SIZE content = MeasureContent(*this, dc);
    const RadioLayout layout = LayOutRadio(*this, dc, content, ClientWidth(window));
    if (Button) {
        SetMultiline(Button, layout.multiline);
        MoveWindow(Button, x, y, layout.size.cx, layout.size.cy, TRUE);
    } else {
        CreateRadioButton(*this, window, x, y, layout, number);
    }
    Width = layout.size.cx;
    Bottom = AddClamped(y, layout.size.cy);
    if (!ImagePath.empty())
        DrawAnswerPicture(*this, window, dc, AddClamped(x, kPictureOffset), y, content);
    y = Bottom;
}

template <class Tag>
void TQuestion<Tag>::Paint(HWND window, HDC dc, int& y)
{
    const int clientWidth = ClientWidth(window);
    SetColour(dc, kBlack);
    const int questionLeft = DrawCentredText(dc, Text, clientWidth, y);
    const int left = AnswerColumnLeft(questionLeft, clientWidth, WidestRadio(Answers, dc, clientWidth));
    for (std::size_t index = 0; index < Answers.size(); ++index)
        Answers[index].Paint(window, dc, left, y, static_cast<int>(index + 1));
}

template <class Tag>
void TTest<Tag>::Paint(HWND window, HDC dc)
{
    SetTitle(window, Name);
    const RECT client = ClientRect(window);
    int y = client.top + kTopMargin;
    const auto lines = ComposeCounterLines(g_results.GetTryCount(Name), Questions.size(), RightCount, WrongCount);
    // The block is centred by the questions line as measured in the font the paint
    // begins with, before the fixed font is selected.
    const SIZE questionsLine = MeasureText(dc, lines[1].text);
    const int x = CentredLeft(client.right - client.left, questionsLine.cx);
    SetBkMode(dc, TRANSPARENT);
    CSelection fixedFont(dc, GetStockObject(SYSTEM_FIXED_FONT));
    for (const CounterLine& line : lines) {
        SetColour(dc, line.colour);
        DrawLine(dc, x, y, line.text);
        y += questionsLine.cy;
    }
    if (const std::optional<ULONGLONG> left = TimeLeft(); left && HasCurrent()) {
        SetColour(dc, kBlack);
        DrawLine(dc, x, y, ComposeTimeLeftLine(*left));
        y += questionsLine.cy;
    }
    y += kBlockGap;
    if (HasCurrent()) {
        Questions[Current].Paint(window, dc, y);
    } else {
        SetColour(dc, kBlack);
        DrawCentredText(dc, ComposeRunEndLine(EndOfRun(*this)), client.right - client.left, y);
    }
    if (MistakesShown) {
        for (const ReviewLine& line : ComposeReviewLines(Mistakes))
            DrawReviewLine(dc, line, client.right - client.left, y);
    }
    PlaceMistakesButton(window, dc, client.right - client.left, y, OffersReview());
    PlaceAnswerButton(window, dc, y);
}

template <class Tag>
void TTest<Tag>::PlaceAnswerButton(HWND window, HDC dc, int y)
{
    const int clientWidth = ClientWidth(window);
    if (g_answerButton)
        MoveAnswerButton(clientWidth, y);
    else
        CreateAnswerButton(window, dc, clientWidth, y);
    ShowWindow(g_answerButton, HasCurrent() ? SW_SHOW : SW_HIDE);
    UpdateWindow(window);
}

template SIZE TAnswer<AnswerT>::Measure(HDC) const;
template void TAnswer<AnswerT>::Paint(HWND, HDC, int, int&, int);
template void TQuestion<QuestionT>::Paint(HWND, HDC, int&);
template void TTest<TestT>::Paint(HWND, HDC);
template void TTest<TestT>::PlaceAnswerButton(HWND, HDC, int);
