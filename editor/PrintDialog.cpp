/*
 * Asks for the number of variants in a modal dialog. AskVariants lends the dialog procedure the
 * address of a local count, and the procedure fills it just before closing with OK, so the count
 * is read only after that result.
 */
#include "editor/PrintDialog.h"

#include "editor/EditorResource.h"
#include "packer/CommandLine.h"

namespace {

// Two variants, so that neighbours at a desk write different ones.
constexpr wchar_t kUsualVariants[] = L"2";

INT_PTR CALLBACK PrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetDlgItemTextW(dialog, IDC_PRINT_VARIANTS, kUsualVariants);
        return TRUE;
    case WM_COMMAND: {
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK)
            return FALSE;
        // Holds 15 characters and the null; GetDlgItemTextW cuts longer text to fit.
        wchar_t text[16] = {};
        GetDlgItemTextW(dialog, IDC_PRINT_VARIANTS, text, static_cast<int>(std::size(text)));
        const std::optional<std::size_t> count = VariantsCount(text);
        if (!count) {
            // Returning without EndDialog leaves the dialog open with the typed text, ready to be
            // corrected.
            MessageBeep(MB_ICONWARNING);
            return TRUE;
        }
        *reinterpret_cast<std::size_t*>(GetWindowLongPtrW(dialog, DWLP_USER)) = *count;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

std::optional<std::size_t> AskVariants(HWND owner)
{
    std::size_t count = 0;
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    // Cancelling and failing to open the dialog both give something other than IDOK, and so no
    // count.
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_PRINT), owner, PrintProc, reinterpret_cast<LPARAM>(&count)) != IDOK)
        return std::nullopt;
    return count;
}

