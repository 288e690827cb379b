/*
 * Runs a modal dialog that edits the attributes of a test's root element in place. A table pairs
 * controls with attributes, and both directions walk it: Fill copies the node into the controls
 * when the dialog opens, and Take copies them back on OK. The three mark thresholds share one
 * attribute, so they bypass the table and are split and joined instead. Cancel leaves the node as
 * it was.
 */
#include "editor/OptionsDialog.h"

#include <string>
#include <vector>

#include "editor/EditorResource.h"
#include "model/TestFileRules.h"

namespace {

constexpr wchar_t kMarksAttribute[] = L"Marks";

// The options' fields and the attributes they edit; a check box writes "1" when checked.
struct OptionField {
    int id;
    const wchar_t* attribute;
    bool isSwitch;
};

const OptionField kFields[] = {
    {IDC_OPTION_NAME, kNameAttribute, false},
    {IDC_OPTION_SHUFFLE_QUESTIONS, L"ShuffleQuestions", true},
    {IDC_OPTION_SHUFFLE_ANSWERS, L"ShuffleAnswers", true},
    {IDC_OPTION_QUESTION_COUNT, L"QuestionCount", false},
    {IDC_OPTION_TIME_LIMIT, L"TimeLimit", false},
    {IDC_OPTION_SHOW_MISTAKES, L"ShowMistakes", true},
    {IDC_OPTION_HIDE_RIGHT_ANSWERS, L"HideRightAnswers", true},
    {IDC_OPTION_KEEP_LEFT_RUNS, L"KeepLeftRuns", true},
    {IDC_OPTION_HIDE_COUNTERS, L"HideCounters", true},
    {IDC_OPTION_ATTEMPTS, L"Attempts", false},
    {IDC_OPTION_PASSWORD, L"Password", false},
    {IDC_OPTION_PART_CREDIT, kPartCreditAttribute, true},
};

// Highest mark first: the order must match the parts SplitMarks returns, because Fill pairs them
// by index.
const int kMarkFields[] = {IDC_OPTION_MARK5, IDC_OPTION_MARK4, IDC_OPTION_MARK3};

std::wstring ItemText(HWND dialog, int id)
{
    const HWND item = GetDlgItem(dialog, id);
    // The extra place is for the terminating null that GetWindowTextW writes. The resize to the
    // returned length cuts it off again, so an empty field gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The three thresholds of "Marks" as the file holds them, split at its spaces.
std::vector<std::wstring> SplitMarks(const std::wstring& marks)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    // Stops after two cuts, so the third part keeps whatever follows, further spaces included. "90
    // 70 50" gives its three numbers, and "90  50" gives "90", "" and "50", so a blank middle
    // threshold keeps its place.
    while (parts.size() < 2) {
        const std::size_t space = marks.find(L' ', start);
        if (space == std::wstring::npos)
            break;
        parts.push_back(marks.substr(start, space - start));
        start = space + 1;
    }
    parts.push_back(marks.substr(start));
    // Fewer thresholds leave blank parts at the end, so Fill can index three in any case.
    parts.resize(3);
    return parts;
}

void Fill(HWND dialog, const TestNode& test)
{
    for (const OptionField& field : kFields) {
        if (field.isSwitch)
            CheckDlgButton(dialog, field.id, test.Value(field.attribute) == L"1" ? BST_CHECKED : BST_UNCHECKED);
        else
            SetDlgItemTextW(dialog, field.id, test.Value(field.attribute).c_str());
    }
    const std::vector<std::wstring> marks = SplitMarks(test.Value(kMarksAttribute));
    for (std::size_t index = 0; index < 3; ++index)
        SetDlgItemTextW(dialog, kMarkFields[index], marks[index].c_str());
}

void Take(HWND dialog, TestNode& test)
{
    // The name is assigned directly, so its attribute stays even when the field is empty. It is
    // compared as a string because == on two pointers would compare addresses.
    for (const OptionField& field : kFields) {
        if (field.isSwitch)
            test.SetOrRemove(field.attribute,
                             SwitchValue(test.Value(field.attribute), IsDlgButtonChecked(dialog, field.id) == BST_CHECKED));
        else if (field.attribute == std::wstring(kNameAttribute))
            test.attributes[kNameAttribute] = ItemText(dialog, field.id);
        else
            test.SetOrRemove(field.attribute, ItemText(dialog, field.id));
    }
    test.SetOrRemove(kMarksAttribute, MarksValue(ItemText(dialog, IDC_OPTION_MARK5), ItemText(dialog, IDC_OPTION_MARK4),
                                                 ItemText(dialog, IDC_OPTION_MARK3)));
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_INITDIALOG:
        // WM_COMMAND brings no pointer to the node, so it is kept in the dialog's user slot. It
        // stays valid because DialogBoxParamW returns only after the dialog has ended.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Fill(dialog, *reinterpret_cast<TestNode*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            Take(dialog, *reinterpret_cast<TestNode*>(GetWindowLongPtrW(dialog, DWLP_USER)));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool AskTestOptions(HWND owner, TestNode& test)
{
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_TEST_OPTIONS), owner, OptionsProc,
                           reinterpret_cast<LPARAM>(&test)) == IDOK;
}

std::wstring SwitchValue(const std::wstring& before, bool checked)
{
    if (checked)
        return L"1";
    // Unchecking clears only a "1". Another value that also means off, such as "0", stays as the
    // file had it.
    return before == L"1" ? std::wstring() : before;
}

std::wstring MarksValue(const std::wstring& five, const std::wstring& four, const std::wstring& three)
{
    if (five.empty() && four.empty() && three.empty())
        return std::wstring();
    return five + L" " + four + L" " + three;
}
