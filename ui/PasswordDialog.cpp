#include "ui/PasswordDialog.h"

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

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam)
{
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    const auto* request = reinterpret_cast<const PasswordRequest*>(lParam);
    SetDlgItemTextW(dialog, IDC_PASSWORD_PROMPT, ComposePasswordPrompt(*request->testName).c_str());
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
