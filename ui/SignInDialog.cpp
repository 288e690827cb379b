#include "ui/SignInDialog.h"

#include <optional>
#include <vector>

#include "common/ErrorBox.h"
#include "model/ProcessObjects.h"
#include "model/StatisticsText.h"
#include "ui/LearnerNames.h"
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

// The class list the name field offers, read when the dialog opens; empty without one.
struct ClassListField {
    ClassList list;
    // How long the name was after the learner's last change: completing it again only
    // when it grew leaves Backspace free to take a completion away.
    std::size_t typedLength = 0;
    bool completing = false;
    // The name the field last completed the typed text to; empty when the last change
    // offered none.
    std::wstring offered;
    // The completion was still offered, not taken, when the field lost the focus.
    bool offeredWhenLeft = false;
};

ClassListField g_classList;

// Lines of the class the drop-down list shows before it scrolls.
constexpr int kListLines = 8;

// The name field becomes a box with the class's drop-down list, in the same place, with
// the same id, font and place in the tab order.
void OfferClassList(HWND dialog)
{
    const HWND edit = GetDlgItem(dialog, IDC_USERNAME);
    RECT bounds = {};
    GetWindowRect(edit, &bounds);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    const int height = bounds.bottom - bounds.top;
    const HWND field = CreateWindowExW(0, L"COMBOBOX", nullptr,
                                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                       bounds.left, bounds.top, bounds.right - bounds.left, height * (kListLines + 1),
                                       dialog, nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)),
                                       nullptr);
    CheckLastError(field != nullptr);
    SendMessageW(field, WM_SETFONT, SendMessageW(edit, WM_GETFONT, 0, 0), FALSE);
    SetWindowPos(field, edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(edit);
    SetWindowLongPtrW(field, GWLP_ID, IDC_USERNAME);
    for (const std::wstring& name : g_classList.list.names)
        SendMessageW(field, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SetFocus(field);
}

// Without a class list, or with one that cannot be read, the dialog is the plain one:
// signing in never depends on the list.
INT_PTR OnInitDialog(HWND dialog)
{
    g_classList = {};
    try {
        g_classList.list = ReadClassList();
        if (!g_classList.list.names.empty()) {
            OfferClassList(dialog);
            return FALSE;
        }
    } catch (const CError&) {
        g_classList = {};
    }
    return TRUE;
}

std::wstring FieldText(HWND field)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
}

struct EditSelection {
    DWORD start = 0;
    DWORD end = 0;
};

EditSelection SelectionOf(HWND field)
{
    EditSelection selection;
    SendMessageW(field, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&selection.start),
                 reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

// Typing at the end of the field completes the name to the first of the class list that
// begins so, the added letters selected: typing on replaces them, Backspace takes them
// away, and any other name can still be typed.
void CompleteName(HWND dialog)
{
    const HWND field = GetDlgItem(dialog, IDC_USERNAME);
    if (g_classList.completing || g_classList.list.names.empty())
        return;
    const std::wstring typed = FieldText(field);
    const bool grew = typed.size() > g_classList.typedLength;
    g_classList.typedLength = typed.size();
    g_classList.offered.clear();
    const std::wstring* name =
        grew && SelectionOf(field).end == typed.size() ? CompletionOf(g_classList.list.names, typed) : nullptr;
    if (!name)
        return;
    g_classList.completing = true;
    SetWindowTextW(field, name->c_str());
    SendMessageW(field, CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), -1));
    g_classList.completing = false;
    g_classList.offered = *name;
}

bool IsCompletionNotTakenNow(HWND field, const std::wstring& shown)
{
    const EditSelection selection = SelectionOf(field);
    return IsCompletionNotTaken(shown, selection.start, selection.end, g_classList.offered, g_classList.typedLength);
}

// What the field holds as the learner means it: a completion still selected is not taken
// (End or the right arrow takes it), while the field has the focus or as it stood when
// the focus left.
std::wstring NameMeant(HWND dialog)
{
    const std::wstring shown = ReadUserName(dialog);
    const HWND field = GetDlgItem(dialog, IDC_USERNAME);
    const HWND focus = GetFocus();
    const bool notTaken = focus == field || IsChild(field, focus)
                              ? IsCompletionNotTakenNow(field, shown)
                              : g_classList.offeredWhenLeft && shown == g_classList.offered;
    return notTaken ? shown.substr(0, g_classList.typedLength) : shown;
}

void NoteFieldLeft(HWND dialog)
{
    g_classList.offeredWhenLeft = IsCompletionNotTakenNow(GetDlgItem(dialog, IDC_USERNAME), ReadUserName(dialog));
}

constexpr wchar_t kNotListedQuestion[] = L"Такого ученика нет в списке класса. Войти с этим именем?";
constexpr wchar_t kNotListedRefusal[] =
    L"Такого ученика нет в списке класса. Войти можно только с именем из списка: выберите своё имя в "
    L"раскрывающемся списке.";

// With a class list, a name not on it is asked about ("Нет" the default, so that a key
// pressed by mistake signs no one in), or refused when the list allows no other names.
bool MaySignInAs(HWND dialog, const std::wstring& name)
{
    const ClassList& list = g_classList.list;
    if (list.names.empty() || IsOnClassList(list, name))
        return true;
    if (list.onlyListed) {
        MessageBoxW(dialog, kNotListedRefusal, L"Предупреждение", MB_ICONWARNING);
        return false;
    }
    return MessageBoxW(dialog, kNotListedQuestion, L"Предупреждение", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

// White space before or after the name is dropped: " Иванова Анна " is the learner
// "Иванова Анна", not a new one. A name that cannot name a file is refused with what is
// wrong with it and what to type instead.
INT_PTR OnOk(HWND dialog)
{
    try {
        const std::wstring name = TrimWhiteSpace(NameMeant(dialog));
        if (name.empty()) {
            MessageBoxW(dialog, L"Введите Вашу фамилию и имя!", L"Предупреждение", MB_OK);
            return TRUE;
        }
        if (const std::optional<std::wstring> refusal = UserNameRefusal(name))
            Refuse(*refusal);
        if (!MaySignInAs(dialog, name))
            return TRUE;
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
    case IDC_USERNAME:
        if (HIWORD(wParam) == CBN_EDITCHANGE)
            CompleteName(dialog);
        else if (HIWORD(wParam) == CBN_KILLFOCUS)
            NoteFieldLeft(dialog);
        return FALSE;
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
        return OnInitDialog(dialog);
    case WM_COMMAND:
        return OnCommand(dialog, wParam);
    default:
        return FALSE;
    }
}
