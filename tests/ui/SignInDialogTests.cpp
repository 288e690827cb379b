#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "model/ProcessObjects.h"
#include "tests/support/MessageBoxCatcher.h"
#include "ui/Resource.h"
#include "ui/SignInDialog.h"

namespace {

const std::wstring kCaption = L"Новый пользователь";
const std::wstring kNobody = L"User Name";
// The result of a dialog that was left open after the script ended.
constexpr INT_PTR kAbandoned = 99;

using Step = std::function<void(HWND dialog)>;

// Plays steps on the open sign-in dialog, one per tick of a thread timer, which the
// dialog's own message loop dispatches; so each step finds the boxes of the one before
// it already closed.
class DialogScript {
public:
    explicit DialogScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        s_script = this;
        m_timer = SetTimer(nullptr, 0, 10, Tick);
    }
    ~DialogScript()
    {
        KillTimer(nullptr, m_timer);
        s_script = nullptr;
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    std::size_t StepsPlayed() const { return m_next; }
    HWND Dialog() const { return m_dialog; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogScript* self = s_script;
        const HWND dialog = FindWindowW(L"#32770", kCaption.c_str());
        if (!self || !dialog || GetWindowThreadProcessId(dialog, nullptr) != GetCurrentThreadId())
            return;
        self->m_dialog = dialog;
        if (self->m_next < self->m_steps.size())
            self->m_steps[self->m_next++](dialog);
        else if (++self->m_idleTicks > kPatience)
            EndDialog(dialog, kAbandoned);
    }

    // A dialog still open long after the last step would hang the test program.
    static constexpr int kPatience = 500;

    static inline DialogScript* s_script = nullptr;
    int m_idleTicks = 0;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    UINT_PTR m_timer = 0;
    HWND m_dialog = nullptr;
};

Step Type(std::wstring name)
{
    return [name](HWND dialog) { SetDlgItemTextW(dialog, IDC_USERNAME, name.c_str()); };
}

Step Press(WORD button)
{
    return [button](HWND dialog) { PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); };
}

Step Key(WPARAM key)
{
    return [key](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDC_USERNAME), WM_KEYDOWN, key, 0); };
}

Step CloseButton()
{
    return [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); };
}

struct ExpectedBox {
    std::wstring caption;
    std::wstring text;
    bool ownedByDialog;
    // The warning about an empty name has no icon; the error boxes show the warning icon.
    UINT style;
};

struct SignInCase {
    const char* label;
    std::vector<Step> steps;
    INT_PTR result;
    std::wstring userName;
    std::vector<ExpectedBox> boxes;
};

void PrintTo(const SignInCase& c, std::ostream* out) { *out << c.label; }

class SignInDialogTest : public testing::TestWithParam<SignInCase> {
protected:
    void SetUp() override { g_results.userName = kNobody; }
    void TearDown() override { g_results.userName = kNobody; }
};

TEST_P(SignInDialogTest, EndsOnlyWithAnAcceptedNameOrCancel)
{
    const SignInCase& c = GetParam();
    MessageBoxCatcher boxes({kCaption});
    DialogScript script(c.steps);

    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SIGNIN), nullptr,
                                           SignInDialogProc, 0);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(script.StepsPlayed(), c.steps.size()) << "the dialog stayed open for every step";
    EXPECT_EQ(g_results.userName, c.userName);
    ASSERT_EQ(boxes.Boxes().size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        EXPECT_EQ(boxes.Boxes()[i].caption, c.boxes[i].caption);
        EXPECT_EQ(boxes.Boxes()[i].text, c.boxes[i].text);
        EXPECT_EQ(boxes.Boxes()[i].owner, c.boxes[i].ownedByDialog ? script.Dialog() : nullptr);
        EXPECT_EQ(boxes.Boxes()[i].style, c.boxes[i].style);
    }
}

const ExpectedBox kEmptyNameWarning{L"Предупреждение", L"Введите Вашу фамилию и имя!", true, MB_OK};

ExpectedBox RefusedName()
{
    return {L"Ошибка", SignInFailureText(CError(static_cast<std::uint32_t>(E_INVALIDARG))), false,
            MB_ICONWARNING | MB_OK};
}

INSTANTIATE_TEST_SUITE_P(
    Names, SignInDialogTest,
    testing::Values(
        SignInCase{"ok_takes_the_name", {Type(L"Иванов Пётр"), Press(IDOK)}, IDOK, L"Иванов Пётр", {}},
        SignInCase{"spaces_are_kept", {Type(L"  Иванов  "), Press(IDOK)}, IDOK, L"  Иванов  ", {}},
        SignInCase{"only_spaces", {Type(L"   "), Press(IDOK)}, IDOK, L"   ", {}},
        SignInCase{"a_long_name_is_cut_to_1023_characters",
                   {Type(std::wstring(1500, L'я')), Press(IDOK)},
                   IDOK,
                   std::wstring(1023, L'я'),
                   {}},
        SignInCase{"enter_acts_as_ok", {Type(L"Петрова"), Key(VK_RETURN)}, IDOK, L"Петрова", {}},
        SignInCase{"cancel", {Type(L"Петрова"), Press(IDCANCEL)}, IDCANCEL, kNobody, {}},
        SignInCase{"escape_acts_as_cancel", {Type(L"Петрова"), Key(VK_ESCAPE)}, IDCANCEL, kNobody, {}},
        SignInCase{"close_button_acts_as_cancel", {Type(L"Петрова"), CloseButton()}, IDCANCEL, kNobody, {}},
        SignInCase{"empty_name_warns_and_stays", {Press(IDOK), Press(IDCANCEL)}, IDCANCEL, kNobody,
                   {kEmptyNameWarning}},
        SignInCase{"warning_then_a_name", {Press(IDOK), Type(L"Сидоров"), Press(IDOK)}, IDOK, L"Сидоров",
                   {kEmptyNameWarning}},
        SignInCase{"refused_name_shows_the_error_and_stays", {Type(L"Иванов\\Пётр"), Press(IDOK), Press(IDCANCEL)},
                   IDCANCEL, kNobody, {RefusedName()}},
        SignInCase{"refused_then_corrected", {Type(L"a:b"), Press(IDOK), Type(L"ab"), Press(IDOK)}, IDOK, L"ab",
                   {RefusedName()}}),
    [](const testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.label); });

}  // namespace
