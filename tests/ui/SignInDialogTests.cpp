/*
 * Runs the sign-in dialog modally once per case, with a script playing the user's steps and a
 * catcher answering the message boxes. Each case then compares the dialog's result, the name left
 * in g_results, and the boxes in the order they appeared. The script and the catcher have to exist
 * before the dialog opens, because the call returns only when the dialog ends. The name is
 * process-wide state, so it is reset around every case.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "model/ProcessObjects.h"
#include "model/StatisticsText.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ProcessState.h"
#include "tests/support/SignInDriver.h"
#include "ui/Resource.h"
#include "ui/SignInDialog.h"

namespace {

// The name expected in g_results when the dialog is cancelled, whatever was typed before.
const std::wstring kNobody = L"User Name";

struct ExpectedBox {
    std::wstring caption;
    std::wstring text;
    // False means the box is expected to have no owner window at all.
    bool ownedByDialog;
    // The warning about an empty name has no icon; the error boxes show the warning icon.
    UINT style;
};

struct SignInCase {
    // Also becomes part of the test's name, where Google Test accepts only letters, digits and
    // underscores, and must be unique in the suite.
    const char* label;
    // The last step has to close the dialog: after a warning or a refusal it stays open, so such
    // cases go on to Cancel or to a corrected name.
    std::vector<DialogStep> steps;
    INT_PTR result;
    std::wstring userName;
    // In order of appearance; an empty list means that no box may show.
    std::vector<ExpectedBox> boxes;
};

// Google Test finds this by its name and prints the label in failure messages instead of the
// struct's bytes.
void PrintTo(const SignInCase& c, std::ostream* out) { *out << c.label; }

class SignInDialogTest : public testing::TestWithParam<SignInCase> {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_P(SignInDialogTest, EndsOnlyWithAnAcceptedNameOrCancel)
{
    const SignInCase& c = GetParam();
    MessageBoxCatcher boxes({kSignInCaption});
    SignInScript script(c.steps);

    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SIGNIN), nullptr,
                                           SignInDialogProc, 0);

    EXPECT_EQ(result, c.result);
    // A dialog that closes too early leaves steps unplayed, which the result alone would not
    // reveal.
    EXPECT_EQ(script.StepsPlayed(), c.steps.size()) << "the dialog stayed open for every step";
    EXPECT_EQ(g_results.userName, c.userName);
    // Fatal on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(boxes.Boxes().size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        EXPECT_EQ(boxes.Boxes()[i].caption, c.boxes[i].caption);
        EXPECT_EQ(boxes.Boxes()[i].text, c.boxes[i].text);
        // The dialog is already destroyed here; its handle is only compared as a value.
        EXPECT_EQ(boxes.Boxes()[i].owner, c.boxes[i].ownedByDialog ? script.Dialog() : nullptr);
        EXPECT_EQ(boxes.Boxes()[i].style, c.boxes[i].style);
    }
}

const ExpectedBox kEmptyNameWarning{L"Предупреждение", L"Введите Вашу фамилию и имя!", true, MB_OK};

// The box names what is wrong with the name and what to type instead.
ExpectedBox RefusedName(const std::wstring& name)
{
    // The name must be one that UserNameRefusal rejects, as value() needs a reason to be there.
    // The expected text thus follows the model's own wording.
    return {L"Ошибка", L"Некорректное имя пользователя. " + UserNameRefusal(name).value(), false,
            MB_ICONWARNING | MB_OK};
}

// The long-name case types 1500 letters but expects the refusal for 1023, the length at which the
// dialog's reading of the field stops. In the corrected case "a:b" is refused once and the next
// typing replaces it, so the accepted name is "ab".
INSTANTIATE_TEST_SUITE_P(
    Names, SignInDialogTest,
    testing::Values(
        SignInCase{"ok_takes_the_name", {TypeName(L"Иванов Пётр"), Press(IDOK)}, IDOK, L"Иванов Пётр", {}},
        SignInCase{"spaces_around_are_dropped", {TypeName(L"  Иванов  "), Press(IDOK)}, IDOK, L"Иванов", {}},
        SignInCase{"only_spaces_warns_as_empty", {TypeName(L" \t "), Press(IDOK), Press(IDCANCEL)}, IDCANCEL, kNobody,
                   {kEmptyNameWarning}},
        SignInCase{"a_name_too_long_for_a_file_is_refused_and_stays",
                   {TypeName(std::wstring(1500, L'я')), Press(IDOK), Press(IDCANCEL)},
                   IDCANCEL,
                   kNobody,
                   {RefusedName(std::wstring(1023, L'я'))}},
        SignInCase{"a_device_name_is_refused_and_stays", {TypeName(L"CONOUT$"), Press(IDOK), Press(IDCANCEL)},
                   IDCANCEL, kNobody, {RefusedName(L"CONOUT$")}},
        SignInCase{"enter_acts_as_ok", {TypeName(L"Петрова"), PressKey(VK_RETURN)}, IDOK, L"Петрова", {}},
        SignInCase{"cancel", {TypeName(L"Петрова"), Press(IDCANCEL)}, IDCANCEL, kNobody, {}},
        SignInCase{"escape_acts_as_cancel", {TypeName(L"Петрова"), PressKey(VK_ESCAPE)}, IDCANCEL, kNobody, {}},
        SignInCase{"close_button_acts_as_cancel", {TypeName(L"Петрова"), PressCloseButton()}, IDCANCEL, kNobody, {}},
        SignInCase{"empty_name_warns_and_stays", {Press(IDOK), Press(IDCANCEL)}, IDCANCEL, kNobody,
                   {kEmptyNameWarning}},
        SignInCase{"warning_then_a_name", {Press(IDOK), TypeName(L"Сидоров"), Press(IDOK)}, IDOK, L"Сидоров",
                   {kEmptyNameWarning}},
        SignInCase{"refused_name_shows_the_error_and_stays", {TypeName(L"Иванов\\Пётр"), Press(IDOK), Press(IDCANCEL)},
                   IDCANCEL, kNobody, {RefusedName(L"Иванов\\Пётр")}},
        SignInCase{"refused_then_corrected", {TypeName(L"a:b"), Press(IDOK), TypeName(L"ab"), Press(IDOK)}, IDOK, L"ab",
                   {RefusedName(L"a:b")}}),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.label); });

}  // namespace
