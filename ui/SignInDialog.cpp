#include "ui/SignInDialog.h"

#include <vector>

#include "common/ErrorBox.h"
#include "model/ProcessObjects.h"
#include "ui/Resource.h"

namespace {

// Longer names are cut to the buffer, less its terminating zero.
constexpr int kNameBufferLength = 1024;

std::wstring ReadUserName(HWND dialog)
{
    std::vector<wchar_t> buffer(kNameBufferLength, L'\0');
    // An empty field reads zero characters as a failure does; only the last error tells
    // them apart, so no earlier call's error may be left in it.
    SetLastError(ERROR_SUCCESS);
    const UINT count = GetDlgItemTextW(dialog, IDC_USERNAME, buffer.data(), kNameBufferLength);
    CheckLastError(count != 0 || GetLastError() == ERROR_SUCCESS);
    return buffer.data();
}

INT_PTR OnOk(HWND dialog)
{
    try {
        const std::wstring name = ReadUserName(dialog);
        if (name.empty()) {
            MessageBoxW(dialog, L"Введите Вашу фамилию и имя!", L"Предупреждение", MB_OK);
            return TRUE;
        }
        g_results.SignIn(name);
        EndDialog(dialog, IDOK);
        return TRUE;
    } catch (const CError& error) {
        ShowErrorBox(SignInFailureText(error));
        return FALSE;
    }
}

INT_PTR OnCancel(HWND dialog)
{
    EndDialog(dialog, IDCANCEL);
    return TRUE;
}

INT_PTR OnCommand(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        return OnOk(dialog);
    case IDCANCEL:
        return OnCancel(dialog);
    default:
        return FALSE;
    }
}

}  // namespace

std::wstring SignInFailureText(const CError& error)
{
    return ComposeFailureText(L"Некорректное имя пользователя", error);
}

INT_PTR CALLBACK SignInDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) noexcept
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        return OnCommand(dialog, wParam);
    default:
        return FALSE;
    }
}
