#include "bench/BareAnswerWindow.h"

#include <string>

#include "common/Error.h"
#include "common/Handles.h"
#include "ui/Resource.h"

namespace {

const wchar_t kClassName[] = L"ExamdeskBenchBareWindow";
const std::wstring kAnswerCaption = L"Ответить";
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

int CaptionWidth(HDC dc, const std::wstring& caption)
{
    SIZE size = {};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    return size.cx + kRadioExtra;
}

int QuestionTop() { return kLineHeight * 5; }

int RadiosTop() { return QuestionTop() + kLineHeight * 2; }

}  // namespace

BareWindowClass::BareWindowClass()
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = BareAnswerWindow::Procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDC_EXAMDESK);
    windowClass.lpszClassName = kClassName;
    CheckLastError(RegisterClassExW(&windowClass) != 0);
}

BareWindowClass::~BareWindowClass() { UnregisterClassW(kClassName, Instance()); }

BareAnswerWindow::BareAnswerWindow(ButtonsMade made, int left, int width, int height) : m_made(made)
{
    m_window = CreateWindowExW(0, kClassName, L"Bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 0, width, height,
                               nullptr, nullptr, Instance(), this);
    CheckLastError(m_window != nullptr);
    m_answerButton = CreateWindowExW(0, L"BUTTON", kAnswerCaption.c_str(), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                     kLeft, 0, 90, 26, m_window, reinterpret_cast<HMENU>(IDC_ANSWER_BUTTON), Instance(),
                                     nullptr);
    CheckLastError(m_answerButton != nullptr);
}

BareAnswerWindow::~BareAnswerWindow()
{
    DestroyWindow(m_window);
}

void BareAnswerWindow::Show(const Question& question)
{
    m_question = &question;
    m_answered = 0;
    DestroyRadios();
    if (m_made == ButtonsMade::BeforePaint)
        MakeRadios(CWindowDC(m_window).Get());
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
}

void BareAnswerWindow::Clear()
{
    m_question = nullptr;
    DestroyRadios();
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
}

LRESULT CALLBACK BareAnswerWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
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
    for (HWND radio : m_radios) {
        if (SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            ++m_answered;
            break;
        }
    }
    DestroyRadios();
    if (m_made == ButtonsMade::BeforePaint)
        MakeRadios(CWindowDC(m_window).Get());
    InvalidateRect(m_window, nullptr, TRUE);
    return 0;
}

LRESULT BareAnswerWindow::OnPaint()
{
    const CPaintScope paint(m_window);
    const HDC dc = paint.Dc();
    SetBkMode(dc, TRANSPARENT);
    const CSelection font(dc, GetStockObject(SYSTEM_FIXED_FONT));
    int y = kLineHeight;
    for (const std::wstring& line : kCounterLines) {
        DrawLine(dc, y, line);
        y += kLineHeight;
    }
    if (m_question)
        DrawLine(dc, QuestionTop(), m_question->Text);
    if (m_made == ButtonsMade::InPaint && m_radios.empty())
        MakeRadios(dc);
    return 0;
}

// Off the screen by their style first, as Examdesk takes its answers off: a button
// hidden so leaves no repaint of what lay under it. The focus goes to the window first,
// where hiding the focused button would have put it.
void BareAnswerWindow::DestroyRadios()
{
    const HWND focus = GetFocus();
    for (HWND radio : m_radios) {
        if (radio == focus)
            SetFocus(m_window);
        SetWindowLongPtrW(radio, GWL_STYLE, GetWindowLongPtrW(radio, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VISIBLE));
    }
    for (HWND radio : m_radios)
        DestroyWindow(radio);
    m_radios.clear();
}

void BareAnswerWindow::MakeRadios(HDC dc)
{
    if (!m_question)
        return;
    const CSelection font(dc, GetStockObject(SYSTEM_FONT));
    int y = RadiosTop();
    for (const Answer& answer : m_question->Answers) {
        const int number = static_cast<int>(m_radios.size()) + 1;
        const DWORD group = number == 1 ? WS_GROUP : 0;
        m_radios.push_back(CreateWindowExW(0, L"BUTTON", answer.Text.c_str(),
                                           WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | group, kLeft, y,
                                           CaptionWidth(dc, answer.Text), kRadioHeight, m_window,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FIRST_ANSWER + number - 1)),
                                           Instance(), nullptr));
        y += kRadioHeight;
    }
    MoveWindow(m_answerButton, kLeft, y, 90, 26, TRUE);
    SendMessageW(m_radios.front(), BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(m_radios.front());
}
