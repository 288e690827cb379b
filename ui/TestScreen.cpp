// The test screen: the title, the counter lines, the current question with one radio
// button per answer and the "Ответить" button, all laid out anew at every paint.
#include "ui/TestScreen.h"

#include <climits>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "common/Numbers.h"
#include "model/PictureFile.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "ui/Resource.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenTexts.h"

namespace {

constexpr int kPictureOffset = 15;
// CheckRadioButton's range from the first answer: the first is checked, the rest cleared.
constexpr int kCheckedRangeLength = 3;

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

HINSTANCE InstanceOf(HWND window)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

HWND CreateButton(HWND parent, const std::wstring& caption, DWORD style, int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                           nullptr, InstanceOf(parent), nullptr);
}

void DrawPicture(HDC dc, const std::wstring& path, int left, int top, SIZE size)
{
    const CGdiObject bitmap = LoadPicture(path);
    CMemoryDC memory(dc);
    CSelection picture(memory.Get(), bitmap.Get());
    BitBlt(dc, left, top, size.cx, size.cy, memory.Get(), 0, 0, SRCCOPY);
}

template <class Tag>
void CreateRadioButton(TAnswer<Tag>& answer, HWND window, int x, int y, SIZE content, int number)
{
    // A picture answer's button shows the radio mark alone; the picture goes beside it.
    answer.Width = answer.Text.empty() ? kRadioMargin : AddClamped(content.cx, kRadioMargin);
    const int height = AddClamped(content.cy, kRadioMargin);
    answer.Button = CreateButton(window, answer.Text, BS_AUTORADIOBUTTON, x, y, answer.Width, height);
    if (answer.Button)
        CountAcquired(Owned::Window);
    answer.ControlId = IDC_FIRST_ANSWER + number - 1;
    SetWindowLongW(answer.Button, GWL_ID, answer.ControlId);
    if (number == 1)
        CheckRadioButton(window, answer.ControlId, answer.ControlId + kCheckedRangeLength, answer.ControlId);
    answer.Bottom = AddClamped(y, height);
}

void CreateAnswerButton(HWND window, HDC dc, int clientWidth, int y)
{
    const SIZE text = MeasureText(dc, g_answerButtonText);
    g_answerButton = CreateButton(window, g_answerButtonText, BS_DEFPUSHBUTTON, CentredLeft(clientWidth, text.cx), y,
                                  text.cx + kAnswerButtonMargin, text.cy + kAnswerButtonMargin);
    SetWindowLongW(g_answerButton, GWL_ID, IDC_ANSWER_BUTTON);
}

// Centred by the button's own width, which is wider than the text it was created for:
// from the second paint on the button stands a little further left.
void MoveAnswerButton(int clientWidth, int y)
{
    RECT bounds = {};
    GetWindowRect(g_answerButton, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    MoveWindow(g_answerButton, CentredLeft(clientWidth, width), y, width, height, TRUE);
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

int CentredLeft(int clientWidth, int rowWidth)
{
    return clientWidth / 2 - rowWidth / 2;
}

int AddClamped(int value, int step)
{
    return ClampToInt(static_cast<long long>(value) + step);
}

template <class Tag>
SIZE TAnswer<Tag>::Measure(HDC dc) const
{
    if (!Text.empty())
        return MeasureText(dc, Text);
    CheckState(!ImagePath.empty());
    return ReadPictureSize(ImagePath);
}

template <class Tag>
void TAnswer<Tag>::Paint(HWND window, HDC dc, int x, int& y, int number)
{
    const SIZE content = Measure(dc);
    if (Button)
        MoveWindow(Button, x, y, Width, ClampToInt(static_cast<long long>(Bottom) - y), TRUE);
    else
        CreateRadioButton(*this, window, x, y, content, number);
    if (!ImagePath.empty())
        DrawPicture(dc, ImagePath, AddClamped(x, kPictureOffset), y, content);
    y = Bottom;
}

template <class Tag>
void TQuestion<Tag>::Paint(HWND window, HDC dc, int& y)
{
    const int clientWidth = ClientWidth(window);
    const SIZE text = MeasureText(dc, Text);
    const int x = CentredLeft(clientWidth, text.cx);
    SetColour(dc, kBlack);
    DrawLine(dc, x, y, Text);
    y += text.cy + kBlockGap;
    for (std::size_t index = 0; index < Answers.size(); ++index)
        Answers[index].Paint(window, dc, x, y, static_cast<int>(index + 1));
}

template <class Tag>
void TTest<Tag>::Paint(HWND window, HDC dc)
{
    CheckLastError(SetWindowTextW(window, Name.c_str()) != FALSE);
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
    y += kBlockGap;
    if (HasCurrent())
        Questions[Current].Paint(window, dc, y);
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
