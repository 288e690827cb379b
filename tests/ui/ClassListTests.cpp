// The learner's name as signing in takes it: trimmed, and offered from the class list
// beside the program as it is typed and in a drop-down list. The dialog is worked with
// real key strokes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Folders.h"
#include "common/TextEncoding.h"
#include "model/ProcessObjects.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ProcessState.h"
#include "tests/support/RealInput.h"
#include "tests/support/SignInDriver.h"
#include "tests/support/WindowText.h"
#include "ui/LearnerNames.h"
#include "ui/Resource.h"
#include "ui/SignInDialog.h"

namespace {

TEST(LearnerName, LosesTheWhiteSpaceBeforeAndAfterIt)
{
    EXPECT_EQ(TrimWhiteSpace(L"  Иванова Анна  "), L"Иванова Анна");
    // White space here includes the no-break space U+00A0 and the ideographic space U+3000 along
    // with tab and line ends. The two spaces between the words are neither removed nor joined into
    // one.
    EXPECT_EQ(TrimWhiteSpace(L"\t\u00A0Иванова  Анна\r\n\u3000"), L"Иванова  Анна") << "the space inside stays";
    EXPECT_EQ(TrimWhiteSpace(L" \t "), L"");
    EXPECT_EQ(TrimWhiteSpace(L""), L"");
    EXPECT_EQ(TrimWhiteSpace(L"Я"), L"Я");
}

// The label becomes the last part of the test's name, so it must hold letters, digits and
// underscores only and be unique within its suite.
struct ListCase {
    const char* label;
    std::string bytes;
    std::vector<std::wstring> names;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.label; }

class ClassListText : public testing::TestWithParam<ListCase> {};

TEST_P(ClassListText, GivesOneNameALineInTheFilesOrder)
{
    EXPECT_EQ(ClassListNames(GetParam().bytes), GetParam().names);
}

// The order matters to the completion tests: "ив" begins the first two names, and the earlier one
// has to win.
const std::vector<std::wstring> kClass = {L"Иванова Анна", L"Иванов Пётр", L"Петров Пётр"};

// "Иванова Анна\r\nИванов Пётр" in Windows-1251, the ANSI code page of a Russian Windows.
const std::string kWindows1251 = "\xC8\xE2\xE0\xED\xEE\xE2\xE0 \xC0\xED\xED\xE0\r\n\xC8\xE2\xE0\xED\xEE\xE2 \xCF\xB8\xF2\xF0";

// The first three files differ in byte order mark and line ends yet give the same names. In the
// case with blank lines, the line holding just a tab gives no name, and "иванова анна" is dropped
// as a repeat of the first name, whose spelling and place are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ClassListText,
    testing::Values(
        ListCase{"utf8_with_bom", TextToUtf8(L"Иванова Анна\r\nИванов Пётр\r\nПетров Пётр\r\n", true), kClass},
        ListCase{"utf8_without_bom", TextToUtf8(L"Иванова Анна\nИванов Пётр\nПетров Пётр", false), kClass},
        ListCase{"carriage_returns", TextToUtf8(L"Иванова Анна\rИванов Пётр\rПетров Пётр\r", false), kClass},
        ListCase{"ansi_code_page", kWindows1251, {L"Иванова Анна", L"Иванов Пётр"}},
        ListCase{"blank_lines_spaces_and_a_name_twice",
                 TextToUtf8(L"\r\n  Иванова Анна \r\n\t\r\nИванов Пётр\r\nиванова анна\r\n\r\nПетров Пётр  ", false),
                 kClass},
        ListCase{"empty", "", {}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.label); });

TEST(ClassListCompletion, IsTheFirstLongerNameThatBeginsSoLetterCaseAside)
{
    EXPECT_EQ(*CompletionOf(kClass, L"ив"), L"Иванова Анна");
    // The space in the seventh place rules out "Иванова Анна", which has "а" there, so the second
    // name is found.
    EXPECT_EQ(*CompletionOf(kClass, L"Иванов "), L"Иванов Пётр");
    EXPECT_EQ(*CompletionOf(kClass, L"ПЕТ"), L"Петров Пётр");
    EXPECT_EQ(CompletionOf(kClass, L"Петров Пётр"), nullptr) << "nothing to add";
    EXPECT_EQ(CompletionOf(kClass, L"Сидоров"), nullptr);
    // Empty text begins every name, yet it gets no completion.
    EXPECT_EQ(CompletionOf(kClass, L""), nullptr);
}

// Each step runs in the dialog's own loop once the one before it and all it caused are
// handled; real keys go to the field, which has the focus.
DialogStep Typed(std::wstring text)
{
    // The step runs long after this function has returned, so the closure must own the text
    // instead of referring to it.
    return [text = std::move(text)](HWND) { SendText(text); };
}

DialogStep Keys(std::vector<Key> keys)
{
    return [keys = std::move(keys)](HWND) { SendKeys(keys); };
}

const Key kEnter = {VK_RETURN};

// A click on the line of the open drop-down list that shows the name of that index.
DialogStep ClickListLine(int index)
{
    return [index](HWND dialog) {
        COMBOBOXINFO info = {};
        // GetComboBoxInfo fails unless the size is set before the call.
        info.cbSize = sizeof info;
        GetComboBoxInfo(GetDlgItem(dialog, IDC_USERNAME), &info);
        RECT line = {};
        SendMessageW(info.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line));
        // LB_GETITEMRECT answers in the list's client coordinates. Mapping to a null window turns
        // them into screen coordinates, with the RECT taken as two points, and the click goes to
        // the middle of the line.
        MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&line), 2);
        ClickAt({(line.left + line.right) / 2, (line.top + line.bottom) / 2});
    };
}

struct SignInCase {
    const char* label;
    std::string classList;  // no file when empty
    std::vector<DialogStep> steps;
    std::wstring userName;
};

void PrintTo(const SignInCase& c, std::ostream* out) { *out << c.label; }

const std::string kClassList = TextToUtf8(L"Иванова Анна\r\nИванов Пётр\r\nПетров Пётр\r\n", true);

// The class list is a real file in the program's folder, so it has to be gone after each test: a
// case with an empty classList expects the dialog to find none.
class ClassListDialog : public testing::TestWithParam<SignInCase> {
protected:
    void SetUp() override
    {
        ResetProcessState();
        if (!GetParam().classList.empty())
            WriteBytes(ClassListPath(), GetParam().classList);
    }
    void TearDown() override
    {
        // In a case without a list there is no file to delete, and the failed call is ignored.
        DeleteFileW(ClassListPath().c_str());
        ResetProcessState();
    }
    static std::wstring ClassListPath() { return GetProgramFolder() + kClassListFile; }
};

TEST_P(ClassListDialog, SignsInTheNameAsCompletedChosenOrTyped)
{
    const SignInCase& c = GetParam();
    std::wstring fieldClass;
    // The field's class is read by a step of its own, ahead of the case's steps, because the
    // dialog and its controls no longer exist once DialogBoxParamW returns.
    std::vector<DialogStep> steps = {[&](HWND dialog) { fieldClass = ClassName(GetDlgItem(dialog, IDC_USERNAME)); }};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    MessageBoxCatcher boxes({kSignInCaption});
    // The script has to be in place before DialogBoxParamW, which doesn't return until the dialog
    // ends.
    SignInScript script(steps);

    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SIGNIN), nullptr, SignInDialogProc, 0);

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_results.userName, c.userName);
    // The dialog shows a drop-down field when there is a class list and a plain edit field
    // otherwise.
    EXPECT_EQ(fieldClass, c.classList.empty() ? L"Edit" : L"ComboBox");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// After "Иванов" the field offers "Иванова Анна". Typing a space replaces the offered "а Анна" and
// leads to "Иванов Пётр", while Backspace removes just the offered part, and Enter then takes
// "Иванов" without completing it again. Alt with Down opens the list for the click.
INSTANTIATE_TEST_SUITE_P(
    Names, ClassListDialog,
    testing::Values(
        SignInCase{"completed_as_typed", kClassList, {Typed(L"ива"), Keys({kEnter})}, L"Иванова Анна"},
        SignInCase{"completed_from_a_list_in_the_ansi_code_page", kWindows1251, {Typed(L"ИВАНОВ "), Keys({kEnter})},
                   L"Иванов Пётр"},
        SignInCase{"typing_on_replaces_the_completion", kClassList, {Typed(L"Иванов"), Typed(L" "), Keys({kEnter})},
                   L"Иванов Пётр"},
        SignInCase{"backspace_takes_the_completion_away", kClassList,
                   {Typed(L"Иванов"), Keys({{VK_BACK}}), Keys({kEnter})}, L"Иванов"},
        SignInCase{"another_name", kClassList, {Typed(L"Сидорова Мария"), Keys({kEnter})}, L"Сидорова Мария"},
        SignInCase{"chosen_from_the_drop_down_list", kClassList,
                   {Keys({{VK_DOWN, false, true}}), ClickListLine(1), Keys({kEnter})}, L"Иванов Пётр"},
        SignInCase{"spaces_around_a_listed_name", kClassList, {Typed(L"  Петров Пётр  "), Keys({kEnter})},
                   L"Петров Пётр"},
        SignInCase{"spaces_around_without_a_list", "", {Typed(L" Иванова Анна\t"), Keys({kEnter})}, L"Иванова Анна"}),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.label); });

}  // namespace
