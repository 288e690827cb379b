#include "ui/PasswordDialog.h"

#include "common/Handles.h"
#include "ui/MainWindow.h"
#include "ui/Resource.h"
#include "ui/RunTexts.h"

namespace {

// What the dialog is opened with and gives back.
struct PasswordRequest {
    const std::wstring* testName;
    std::wstring typed;
};

std::wstring ControlText(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// How much taller the static must be to show its whole text wrapped at its width.
int MissingHeight(HWND text, const std::wstring& wrapped)
{
    RECT shown = {};
    GetClientRect(text, &shown);
    RECT needed = shown;
    const CWindowDC dc(text);
    const CSelection font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
    DrawTextW(dc.Get(), wrapped.c_str(), static_cast<int>(wrapped.size()), &needed,
              DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    return needed.bottom > shown.bottom ? needed.bottom - shown.bottom : 0;
}

void MoveDown(HWND dialog, int id, int by)
{
    const HWND control = GetDlgItem(dialog, id);
    RECT place = {};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(control, nullptr, place.left, place.top + by, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void GrowBy(HWND window, int by)
{
    RECT place = {};
    GetWindowRect(window, &place);
    SetWindowPos(window, nullptr, 0, 0, place.right - place.left, place.bottom - place.top + by,
                 SWP_NOMOVE | SWP_NOZORDER);
}

// A long test name, a large font or a high DPI wraps the prompt onto more lines than the
// template holds: the prompt grows to its text, and what is under it moves down.
void FitPrompt(HWND dialog)
{
    const HWND prompt = GetDlgItem(dialog, IDC_PASSWORD_PROMPT);
    const int missing = MissingHeight(prompt, ControlText(dialog, IDC_PASSWORD_PROMPT));
    if (missing == 0)
        return;
    GrowBy(prompt, missing);
    for (const int id : {IDC_PASSWORD, IDOK, IDCANCEL})
        MoveDown(dialog, id, missing);
    GrowBy(dialog, missing);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam)
{
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    const auto* request = reinterpret_cast<const PasswordRequest*>(lParam);
    SetDlgItemTextW(dialog, IDC_PASSWORD_PROMPT, ComposePasswordPrompt(*request->testName).c_str());
    FitPrompt(dialog);
    return TRUE;
}

// Esc and the caption's close button come as IDCANCEL.
INT_PTR OnCommand(HWND dialog, WPARAM wParam)
{
    const WORD id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    if (id == IDOK)
        reinterpret_cast<PasswordRequest*>(GetWindowLongPtrW(dialog, DWLP_USER))->typed =
            ControlText(dialog, IDC_PASSWORD);
    EndDialog(dialog, id);
    return TRUE;
}

}  // namespace

std::optional<std::wstring> AskTestPassword(HWND owner, const std::wstring& testName)
{
    PasswordRequest request{&testName, {}};
    if (DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_PASSWORD), owner, PasswordDialogProc,
                        reinterpret_cast<LPARAM>(&request)) != IDOK)
        return std::nullopt;
    return request.typed;
}

INT_PTR CALLBACK PasswordDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog(dialog, lParam);
    case WM_COMMAND:
        return OnCommand(dialog, wParam);
    default:
        return FALSE;
    }
}
