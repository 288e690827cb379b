/*
 * Shows one question at a time in a plain Win32 window and swaps its controls on a click, so that
 * this swap can be timed. Show stores the question and forces a paint; a click goes through
 * Procedure to OnCommand, which reads the controls, destroys them and invalidates the window. The
 * new set is made either there and in Show, or in OnPaint once m_controls is empty, depending on
 * m_made. m_controls and m_question carry the state between these steps. A BareWindowClass must
 * exist before the first window is created.
 */
#include "bench/BareAnswerWindow.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "ui/Resource.h"

namespace {

const wchar_t kClassName[] = L"ExamdeskBenchBareWindow";
const std::wstring kAnswerCaption = L"Ответить";
// Painted as they stand: the numbers are part of the text and do not follow m_answered. The
// padding lines them up only in a fixed-width font, which OnPaint selects.
const std::wstring kCounterLines[] = {L"Всего попыток:        0", L"Всего вопросов:       21",
                                     L"Правильных ответов:   0", L"Неправильных ответов: 0"};
constexpr int kLineHeight = 16;
constexpr int kLeft = 40;
constexpr int kRadioHeight = 24;
// The check mark and the gap before a caption.
constexpr int kRadioExtra = 20;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void DrawLine(HDC dc, int y, const std::wstring& text)
{
    TextOutW(dc, kLeft, y, text.c_str(), static_cast<int>(text.size()));
}

// The width a button needs to show its caption uncut: the text's extent in the font now selected
// in dc, plus kRadioExtra. The caller must select the font the button draws with.
int CaptionWidth(HDC dc, const std::wstring& caption)
{
    SIZE size = {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    return size.cx + kRadioExtra;
}

// The layout runs down from here: the four counter lines stand at 16, 32, 48 and 64, the question
// at 80, and the first control's row at 16 * 5 + 16 * 2 = 112.
int QuestionTop() { return kLineHeight * 5; }

int RowsTop() { return QuestionTop() + kLineHeight * 2; }

constexpr int kBareListWidth = 160;
constexpr int kTypedFieldWidth = 240;
// The closed list and the entries it drops.
constexpr int kListHeight = 200;
const wchar_t kNothing[] = L"—";

// The items a list a row stands beside: a matching's left items, an order's items.
std::vector<std::wstring> ItemsOf(const Question& question)
{
    std::vector<std::wstring> items;
    if (question.Kind == QuestionKind::Matching) {
        // leftItems holds one-based numbers of answers, so a left item 3 takes its text from
        // Answers[2].
        for (const std::int32_t left : question.Right.leftItems)
            items.push_back(question.Answers[static_cast<std::size_t>(left - 1)].Text);
    } else if (question.Kind == QuestionKind::Order) {
        for (const Answer& answer : question.Answers)
            items.push_back(answer.Text);
    }
    // Empty for the other kinds, so DrawItems then paints nothing.
    return items;
}

// The place numbers an order's lists offer, counted from one: three items give "1", "2" and "3".
std::vector<std::wstring> PlacesOf(std::size_t items)
{
    std::vector<std::wstring> places;
    for (std::size_t place = 1; place <= items; ++place)
        places.push_back(std::to_wstring(place));
    return places;
}

}  // namespace

BareWindowClass::BareWindowClass()
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = BareAnswerWindow::Procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // The windows are created with a null menu handle and so take this one from their class.
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDC_EXAMDESK);
    windowClass.lpszClassName = kClassName;
    CheckLastError(RegisterClassExW(&windowClass) != 0);
}

BareWindowClass::~BareWindowClass() { UnregisterClassW(kClassName, Instance()); }

BareAnswerWindow::BareAnswerWindow(ButtonsMade made, int left, int width, int height) : m_made(made)
{
    // The last argument hands this object to Procedure, which finds it in the creation data of
    // WM_NCCREATE.
    m_window = CreateWindowExW(0, kClassName, L"Bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 0, width, height,
                               nullptr, nullptr, Instance(), this);
    CheckLastError(m_window != nullptr);
    // The zero top is only a start: MakeControls moves the button below the last row whenever it
    // makes a set.
    m_answerButton = CreateWindowExW(0, L"BUTTON", kAnswerCaption.c_str(), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                     kLeft, 0, 90, 26, m_window, reinterpret_cast<HMENU>(IDC_ANSWER_BUTTON), Instance(),
                                     nullptr);
    CheckLastError(m_answerButton != nullptr);
}

BareAnswerWindow::~BareAnswerWindow()
{
    // Destroying the parent destroys its child windows too, so neither m_controls nor the answer
    // button needs a call of its own.
    DestroyWindow(m_window);
}

void BareAnswerWindow::Show(const Question& question)
{
    // Only the address is kept. Later paints and clicks read through it, so the question must
    // outlive its stay here, until the next Show or Clear.
    m_question = &question;
    m_answered = 0;
    DestroyControls();
    if (m_made == ButtonsMade::BeforePaint)
        MakeControls(CWindowDC(m_window).Get());
    InvalidateRect(m_window, nullptr, TRUE);
    // Sends WM_PAINT at once instead of leaving it to the message loop, so with InPaint the
    // controls too exist when Show returns.
    UpdateWindow(m_window);
}

void BareAnswerWindow::Clear()
{
    // With no question OnCommand ignores clicks, and MakeControls returns before it makes
    // anything.
    m_question = nullptr;
    DestroyControls();
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
}

LRESULT CALLBACK BareAnswerWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object's address is stored before any other use of it. Messages that come earlier find a
    // null pointer below and get the default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<BareAnswerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        return self->OnCommand(wParam);
    case WM_PAINT:
        return self->OnPaint();
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT BareAnswerWindow::OnCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_ANSWER_BUTTON || HIWORD(wParam) != BN_CLICKED || !m_question)
        return 0;
    // The order matters: the answers live only in the control windows, so they must be read before
    // those are destroyed. The clicked button is not in m_controls and survives its own click.
    ReadGiven();
    DestroyControls();
    if (m_made == ButtonsMade::BeforePaint)
        MakeControls(CWindowDC(m_window).Get());
    // Unlike Show, this only marks the window for painting. With InPaint the new controls appear
    // when the message loop delivers WM_PAINT, after this handler has returned.
    InvalidateRect(m_window, nullptr, TRUE);
    return 0;
}

LRESULT BareAnswerWindow::OnPaint()
{
    const CPaintScope paint(m_window);
    const HDC dc = paint.Dc();
    // Text is drawn without filling the cells behind it, so the class's background brush stays
    // visible between the letters.
    SetBkMode(dc, TRANSPARENT);
    const CSelection font(dc, GetStockObject(SYSTEM_FIXED_FONT));
    int y = kLineHeight;
    for (const std::wstring& line : kCounterLines) {
        DrawLine(dc, y, line);
        y += kLineHeight;
    }
    if (m_question) {
        DrawLine(dc, QuestionTop(), m_question->Text);
        DrawItems(dc);
    }
    // The window is also painted when nothing was answered, for instance after being uncovered.
    // The empty check keeps such a paint from making a second set over the first.
    if (m_made == ButtonsMade::InPaint && m_controls.empty())
        MakeControls(dc);
    return 0;
}

void BareAnswerWindow::DrawItems(HDC dc) const
{
    const std::vector<std::wstring> items = ItemsOf(*m_question);
    // Texts start 8 pixels right of the lists, at 40 + 160 + 8 = 208. The third text, row 2, is
    // drawn at 112 + 2 * 24 + 4 = 164, four pixels below the top of its list.
    const int x = kLeft + kBareListWidth + 8;
    for (std::size_t row = 0; row < items.size(); ++row) {
        const int y = RowsTop() + static_cast<int>(row) * kRadioHeight + 4;
        TextOutW(dc, x, y, items[row].c_str(), static_cast<int>(items[row].size()));
    }
}

// Every control asked what it holds, as Examdesk reads a response.
void BareAnswerWindow::ReadGiven()
{
    std::vector<std::int32_t> given;
    std::wstring typed;
    for (HWND control : m_controls) {
        switch (m_question->Kind) {
        case QuestionKind::Single:
        case QuestionKind::Multiple:
            given.push_back(static_cast<std::int32_t>(SendMessageW(control, BM_GETCHECK, 0, 0)));
            break;
        case QuestionKind::Text:
        case QuestionKind::Number:
            // One more character than the text's length makes room for the terminating null. The
            // second resize cuts the string to the characters really copied, which leaves the null
            // out.
            typed.resize(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1);
            typed.resize(static_cast<std::size_t>(GetWindowTextW(control, typed.data(), static_cast<int>(typed.size()))));
            break;
        case QuestionKind::Matching:
        case QuestionKind::Order:
            // The dash is entry 0, so 0 means nothing chosen and 2 means the second real entry.
            given.push_back(static_cast<std::int32_t>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
            break;
        }
    }
    ++m_answered;
}

// Off the screen by their style first, as Examdesk takes its answers off: a control
// hidden so leaves no repaint of what lay under it. The focus goes to the window first,
// where hiding the focused control would have put it.
void BareAnswerWindow::DestroyControls()
{
    const HWND focus = GetFocus();
    for (HWND control : m_controls) {
        if (control == focus)
            SetFocus(m_window);
        SetWindowLongPtrW(control, GWL_STYLE,
                          GetWindowLongPtrW(control, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VISIBLE));
    }
    // A second pass, so every control is already hidden before the first one goes.
    for (HWND control : m_controls)
        DestroyWindow(control);
    // The empty list is what lets OnPaint make the next set, and it starts MakeControl's numbering
    // again from one.
    m_controls.clear();
}

void BareAnswerWindow::MakeControls(HDC dc)
{
    if (!m_question)
        return;
    switch (m_question->Kind) {
    case QuestionKind::Single:
        MakeButtons(dc, BS_AUTORADIOBUTTON);
        SendMessageW(m_controls.front(), BM_SETCHECK, BST_CHECKED, 0);
        break;
    case QuestionKind::Multiple:
        MakeButtons(dc, BS_AUTOCHECKBOX | WS_TABSTOP);
        break;
    case QuestionKind::Text:
    case QuestionKind::Number:
        MakeControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kLeft, kTypedFieldWidth);
        break;
    case QuestionKind::Matching:
        MakeLists(m_question->Right.matchItems, m_question->Right.leftItems.size());
        break;
    case QuestionKind::Order:
        MakeLists(PlacesOf(m_question->Answers.size()), m_question->Answers.size());
        break;
    }
    // The row after the last control: with four controls the button's top is 112 + 4 * 24 = 208.
    MoveWindow(m_answerButton, kLeft, RowsTop() + static_cast<int>(m_controls.size()) * kRadioHeight, 90, 26, TRUE);
    SetFocus(m_controls.front());
}

void BareAnswerWindow::MakeButtons(HDC dc, DWORD style)
{
    // The buttons are never sent a font and so draw in the system font. The captions must be
    // measured in that one, not in the fixed font OnPaint has selected.
    const CSelection font(dc, GetStockObject(SYSTEM_FONT));
    for (const Answer& answer : m_question->Answers)
        MakeControl(L"BUTTON", answer.Text, style, kLeft, CaptionWidth(dc, answer.Text));
}

// Makes one list per row, each with the same entries. Without a sorting style the entries keep the
// order they are added in, which ReadGiven's indexes rest on.
void BareAnswerWindow::MakeLists(const std::vector<std::wstring>& entries, std::size_t rows)
{
    for (std::size_t row = 0; row < rows; ++row) {
        const HWND list = MakeControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kLeft, kBareListWidth);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNothing));
        for (const std::wstring& entry : entries)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        // Selects the dash, so that every row starts with nothing chosen.
        SendMessageW(list, CB_SETCURSEL, 0, 0);
    }
}

// Row and identifier both follow from how many controls exist already: the third gets top 112 + 2
// * 24 = 160 and identifier IDC_FIRST_ANSWER + 2. Controls must therefore be made in the order of
// their rows.
HWND BareAnswerWindow::MakeControl(const wchar_t* windowClass, const std::wstring& text, DWORD style, int x, int width)
{
    const int number = static_cast<int>(m_controls.size()) + 1;
    // Only the first control opens a group. Automatic radio buttons uncheck one another within
    // their group, so a flag on each would let several stay checked.
    const DWORD group = number == 1 ? WS_GROUP : 0;
    const bool list = std::wstring_view(windowClass) == L"COMBOBOX";
    // For a combo box the height given includes the dropped list, hence kListHeight; the closed
    // box is lower. For a child window the menu argument carries its identifier.
    const HWND control = CreateWindowExW(
        0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style | group, x,
        RowsTop() + (number - 1) * kRadioHeight, width, list ? kListHeight : kRadioHeight, m_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FIRST_ANSWER + number - 1)), Instance(), nullptr);
    CheckLastError(control != nullptr);
    m_controls.push_back(control);
    return control;
}
