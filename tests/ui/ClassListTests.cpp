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

// The trimming is checked by itself, without a dialog. The last case of the dialog suite below
// types spaces and a tab around a name, so the same rule is also seen from the keyboard.
TEST(LearnerName, LosesTheWhiteSpaceBeforeAndAfterIt)
{
    EXPECT_EQ(TrimWhiteSpace(L"  Иванова Анна  "), L"Иванова Анна");
    // White space here goes beyond blanks and tabs: U+00A0 is the no-break space and U+3000 the
    // ideographic space. The two blanks between the words must both stay, so runs inside a name
    // are not collapsed.
    EXPECT_EQ(TrimWhiteSpace(L"\t\u00A0Иванова  Анна\r\n\u3000"), L"Иванова  Анна") << "the space inside stays";
    EXPECT_EQ(TrimWhiteSpace(L" \t "), L"");
    EXPECT_EQ(TrimWhiteSpace(L""), L"");
    EXPECT_EQ(TrimWhiteSpace(L"Я"), L"Я");
}

struct ListCase {
    const char* label;
    std::string bytes;
    std::vector<std::wstring> names;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of the type. Without it a failure would print the raw bytes of the file instead of the label.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.label; }

class ClassListText : public testing::TestWithParam<ListCase> {};

TEST_P(ClassListText, GivesOneNameALineInTheFilesOrder)
{
    // None of these files begins with the option, so besides the names each case also checks that
    // unlisted names remain allowed.
    const ClassList list = ParseClassList(GetParam().bytes);
    EXPECT_EQ(list.names, GetParam().names);
    EXPECT_FALSE(list.onlyListed);
}

// The option stands alone on the first line that is not blank; anywhere else it would
// be a name.
TEST(ClassListOption, TheFirstLineCanAllowOnlyTheNamesOfTheList)
{
    // Three things are tolerated at once: a blank line before the option, spaces around it and a
    // capital letter in it. The option line itself must not turn up among the names.
    const ClassList only = ParseClassList(TextToUtf8(L"\r\n  #Только из списка \r\nИванова Анна\r\nПетров Пётр", true));
    EXPECT_TRUE(only.onlyListed);
    EXPECT_EQ(only.names, (std::vector<std::wstring>{L"Иванова Анна", L"Петров Пётр"}));
    const ClassList later = ParseClassList(TextToUtf8(L"Иванова Анна\r\n#только из списка", false));
    EXPECT_FALSE(later.onlyListed);
    EXPECT_EQ(later.names, (std::vector<std::wstring>{L"Иванова Анна", L"#только из списка"}));
    EXPECT_TRUE(IsOnClassList(only, L"ИВАНОВА анна")) << "letter case aside, as the statistics files' names";
    // Only a whole name counts: neither the beginning of a listed name nor a listed name with more
    // behind it is on the list.
    EXPECT_FALSE(IsOnClassList(only, L"Иванова"));
    EXPECT_FALSE(IsOnClassList(only, L"Иванова Анна Сергеевна"));
}

// Typed "Иван", completed to "Иванова Анна" with "ова Анна" selected.
TEST(ClassListCompletion, IsNotTakenWhileItStaysSelectedAsOffered)
{
    // The arguments are the field's text, the start and end of its selection, the name offered and
    // the count of characters typed. The name has 12 characters, so after 4 typed ones the
    // untouched completion is the selection from 4 to 12.
    const std::wstring offered = L"Иванова Анна";
    EXPECT_TRUE(IsCompletionNotTaken(offered, 4, 12, offered, 4));
    EXPECT_FALSE(IsCompletionNotTaken(offered, 12, 12, offered, 4)) << "End took it";
    EXPECT_FALSE(IsCompletionNotTaken(offered, 0, 12, offered, 4)) << "chosen from the drop-down list";
    // The selection again starts at 4 and runs to the end of the text, here 11, so only the
    // differing text can give the answer.
    EXPECT_FALSE(IsCompletionNotTaken(L"Иванов Пётр", 4, 11, offered, 4)) << "another name in the field";
    EXPECT_FALSE(IsCompletionNotTaken(offered, 4, 12, L"", 4)) << "nothing offered";
    // Start and end fit the typed length and the name's end here too, but with all 12 characters
    // typed there is no completed part left to take.
    EXPECT_FALSE(IsCompletionNotTaken(offered, 12, 12, offered, 12)) << "typed whole";
}

// The order matters: the first two names share their first six letters, and the completion tests
// rely on "Иванова Анна" coming before "Иванов Пётр".
const std::vector<std::wstring> kClass = {L"Иванова Анна", L"Иванов Пётр", L"Петров Пётр"};

// "Иванова Анна\r\nИванов Пётр" in Windows-1251, the ANSI code page of a Russian Windows.
const std::string kWindows1251 = "\xC8\xE2\xE0\xED\xEE\xE2\xE0 \xC0\xED\xED\xE0\r\n\xC8\xE2\xE0\xED\xEE\xE2 \xCF\xB8\xF2\xF0";

// A name repeated in other letter case is dropped and the first spelling stays, while a line
// holding only a tab counts as blank. The labels also become the test names, so they must be
// unique and made of letters, digits and underscores.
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
    // The space rules out "Иванова Анна", whose seventh character is a letter, so the second name
    // is the first that fits.
    EXPECT_EQ(*CompletionOf(kClass, L"Иванов "), L"Иванов Пётр");
    EXPECT_EQ(*CompletionOf(kClass, L"ПЕТ"), L"Петров Пётр");
    EXPECT_EQ(CompletionOf(kClass, L"Петров Пётр"), nullptr) << "nothing to add";
    EXPECT_EQ(CompletionOf(kClass, L"Сидоров"), nullptr);
    // Every name begins with an empty text, yet nothing is offered for it; otherwise an empty
    // field would fill itself.
    EXPECT_EQ(CompletionOf(kClass, L""), nullptr);
}

// Each step runs in the dialog's own loop once the one before it and all it caused are
// handled; real keys go to the field, which has the focus.
DialogStep Typed(std::wstring text)
{
    // The text is moved into the closure because the step runs long after this function has
    // returned.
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
        // GetComboBoxInfo fails unless the size is set beforehand.
        info.cbSize = sizeof info;
        GetComboBoxInfo(GetDlgItem(dialog, IDC_USERNAME), &info);
        RECT line = {};
        SendMessageW(info.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line));
        // LB_GETITEMRECT answers in the list's client coordinates, while the click needs screen
        // coordinates. The rectangle is converted as two points, its top left and bottom right
        // corners.
        MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&line), 2);
        ClickAt({(line.left + line.right) / 2, (line.top + line.bottom) / 2});
    };
}

struct SignInCase {
    const char* label;
    std::string classList;  // no file when empty
    std::vector<DialogStep> steps;
    std::wstring userName;
    // The questions asked on the way, each answered with the reply; no name when the
    // learner was not let in.
    std::vector<std::wstring> questions = {};
    // By default a question is answered with Yes, so a case that expects kNotListed and gives no
    // reply expects to be signed in under the unlisted name.
    BoxReply reply = {0, IDYES};
};

void PrintTo(const SignInCase& c, std::ostream* out) { *out << c.label; }

const std::string kClassList = TextToUtf8(L"Иванова Анна\r\nИванов Пётр\r\nПетров Пётр\r\n", true);

// The list is a real file in the program's folder, written before the dialog opens and deleted
// after each case. One left behind would give the next case without a list a combo box instead of
// a plain edit field.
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
        DeleteFileW(ClassListPath().c_str());
        ResetProcessState();
    }
    static std::wstring ClassListPath() { return GetProgramFolder() + kClassListFile; }
};

TEST_P(ClassListDialog, SignsInTheNameAsCompletedChosenOrTyped)
{
    const SignInCase& c = GetParam();
    std::wstring fieldClass;
    // The class is read in the first step because the field no longer exists once DialogBoxParamW
    // has returned.
    std::vector<DialogStep> steps = {[&](HWND dialog) { fieldClass = ClassName(GetDlgItem(dialog, IDC_USERNAME)); }};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    MessageBoxCatcher boxes(c.reply, {kSignInCaption});
    // The catcher and the script must be in place before the dialog is opened: DialogBoxParamW
    // returns only when the dialog has closed, so everything done to it has to come from them.
    SignInScript script(steps);

    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SIGNIN), nullptr, SignInDialogProc, 0);

    // A learner who was not let in cancels at last.
    EXPECT_EQ(result, c.userName.empty() ? IDCANCEL : IDOK);
    EXPECT_EQ(g_results.userName, c.userName.empty() ? L"User Name" : c.userName);
    EXPECT_EQ(fieldClass, c.classList.empty() ? L"Edit" : L"ComboBox");
    std::vector<std::wstring> asked;
    for (const CaughtBox& box : boxes.Boxes()) {
        asked.push_back(box.text);
        EXPECT_EQ(box.owner, script.Dialog());
    }
    // Number, order and wording must all match, and a case that lists no questions fails if any is
    // asked.
    EXPECT_EQ(asked, c.questions);
}

const std::wstring kNotListed = L"Такого ученика нет в списке класса. Войти с этим именем?";
const std::wstring kOnlyListedRefusal =
    L"Такого ученика нет в списке класса. Войти можно только с именем из списка: выберите своё имя в "
    L"раскрывающемся списке.";
const std::string kOnlyListedClass = TextToUtf8(L"#только из списка\r\nИванова Анна\r\nИванов Пётр\r\n", true);
const Key kEnd = {VK_END};

// Keys that depend on a completion come in a later step than the typing, so that the completion is
// there first. For example "Иванов" completes to "Иванова Анна", the space then changes that to
// "Иванов Пётр", and End takes it. A case that is not let in ends with Press(IDCANCEL), as the
// dialog would otherwise stay open and the test would not go on.
INSTANTIATE_TEST_SUITE_P(
    Names, ClassListDialog,
    testing::Values(
        SignInCase{"completed_and_taken_with_end", kClassList, {Typed(L"ива"), Keys({kEnd}), Keys({kEnter})},
                   L"Иванова Анна"},
        SignInCase{"completed_from_a_list_in_the_ansi_code_page_and_taken_with_the_right_arrow", kWindows1251,
                   {Typed(L"ИВАНОВ "), Keys({{VK_RIGHT}}), Keys({kEnter})}, L"Иванов Пётр"},
        SignInCase{"typing_on_replaces_the_completion", kClassList,
                   {Typed(L"Иванов"), Typed(L" "), Keys({kEnd}), Keys({kEnter})}, L"Иванов Пётр"},
        // "Иванов" completes to "Иванова Анна": Enter takes what he typed, not her name.
        SignInCase{"a_completion_not_taken_is_not_signed_in", kClassList, {Typed(L"Иванов"), Keys({kEnter})},
                   L"Иванов", {kNotListed}},
        SignInCase{"a_completion_not_taken_when_the_focus_left", kClassList,
                   {Typed(L"Иванов"), Keys({{VK_TAB}}), Keys({{VK_SPACE}})}, L"Иванов", {kNotListed}},
        SignInCase{"no_keeps_the_dialog_open", kClassList, {Typed(L"Иванов"), Keys({kEnter}), Press(IDCANCEL)}, L"",
                   {kNotListed}, {0, IDNO}},
        SignInCase{"enter_in_the_question_takes_no", kClassList, {Typed(L"Иванов"), Keys({kEnter}), Press(IDCANCEL)}, L"",
                   {kNotListed}, {VK_RETURN, 0}},
        SignInCase{"backspace_takes_the_completion_away", kClassList,
                   {Typed(L"Иванов"), Keys({{VK_BACK}}), Keys({kEnter})}, L"Иванов", {kNotListed}},
        SignInCase{"another_name", kClassList, {Typed(L"Сидорова Мария"), Keys({kEnter})}, L"Сидорова Мария",
                   {kNotListed}},
        SignInCase{"a_listed_name_typed_in_other_letter_case_takes_the_lists_spelling", kClassList,
                   {Typed(L"петров пётр"), Keys({kEnter})}, L"Петров Пётр"},
        SignInCase{"a_list_of_only_its_names_refuses_others", kOnlyListedClass,
                   {Typed(L"Сидорова Мария"), Keys({kEnter}), Press(IDCANCEL)}, L"", {kOnlyListedRefusal}},
        SignInCase{"a_list_of_only_its_names_signs_in_a_listed_one", kOnlyListedClass,
                   {Typed(L"Иванова Анна"), Keys({kEnter})}, L"Иванова Анна"},
        SignInCase{"chosen_from_the_drop_down_list", kClassList,
                   {Keys({{VK_DOWN, false, true}}), ClickListLine(1), Keys({kEnter})}, L"Иванов Пётр"},
        SignInCase{"spaces_around_a_listed_name", kClassList, {Typed(L"  Петров Пётр  "), Keys({kEnter})},
                   L"Петров Пётр"},
        SignInCase{"spaces_around_without_a_list", "", {Typed(L" Иванова Анна\t"), Keys({kEnter})}, L"Иванова Анна"}),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.label); });

}  // namespace
