#include <windows.h>

#include <gtest/gtest.h>

#include "model/ProcessObjects.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/MessageLoop.h"
#include "ui/Resource.h"
#include "ui/WindowFailure.h"

namespace {

struct CommandCase {
    WPARAM wParam;
    MainCommand command;
    std::size_t testIndex;
};

class CommandDecision : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandDecision, FollowsTheOrderOfTheRanges)
{
    const CommandRequest request = ClassifyCommand(GetParam().wParam);
    EXPECT_EQ(request.command, GetParam().command);
    if (request.command == MainCommand::ChooseTest) {
        EXPECT_EQ(request.testIndex, GetParam().testIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandDecision,
    testing::Values(CommandCase{IDM_TESTS + 1, MainCommand::ChooseTest, 0},
                    CommandCase{IDM_TESTS + 3, MainCommand::ChooseTest, 2},
                    CommandCase{IDM_LAST_TEST, MainCommand::ChooseTest, 998},
                    CommandCase{MAKEWPARAM(IDM_TESTS + 2, 1), MainCommand::ChooseTest, 1},
                    // The popup entry itself and items past the range do nothing of their own.
                    CommandCase{IDM_TESTS, MainCommand::Default, 0},
                    CommandCase{IDM_LAST_TEST + 1, MainCommand::Default, 0},
                    CommandCase{MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED), MainCommand::Answer, 0},
                    CommandCase{MAKEWPARAM(IDC_ANSWER_BUTTON, BN_DOUBLECLICKED), MainCommand::Ignore, 0},
                    CommandCase{MAKEWPARAM(IDC_ANSWER_BUTTON, 1), MainCommand::Ignore, 0},
                    CommandCase{MAKEWPARAM(IDM_ABOUT, 0), MainCommand::About, 0},
                    CommandCase{MAKEWPARAM(IDM_ABOUT, 1), MainCommand::About, 0},
                    CommandCase{MAKEWPARAM(IDM_EXIT, 0), MainCommand::Exit, 0},
                    CommandCase{MAKEWPARAM(IDM_EXIT, 1), MainCommand::Exit, 0},
                    CommandCase{1, MainCommand::Default, 0}));

TEST_F(MainWindowTest, FirstTitleIsTheProgramsName)
{
    wchar_t title[100] = {};
    GetWindowTextW(MakeWindow(), title, 100);
    EXPECT_STREQ(title, L"Examdesk");
}

struct AboutCase {
    const char* label;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool opens;
};

void PrintTo(const AboutCase& c, std::ostream* out) { *out << c.label; }

class AboutBoxTest : public MainWindowTest, public testing::WithParamInterface<AboutCase> {};

// Alt held down, as the keyboard reports it with a character.
constexpr LPARAM kAltDown = 0x20000000;

// The thread's keyboard state with Alt held, as while the user types Alt with a key.
class AltHeld {
public:
    explicit AltHeld(bool held)
    {
        GetKeyboardState(m_saved);
        BYTE keys[256];
        GetKeyboardState(keys);
        if (held)
            keys[VK_MENU] = keys[VK_LMENU] = 0x80;
        SetKeyboardState(keys);
    }
    ~AltHeld() { SetKeyboardState(m_saved); }
    AltHeld(const AltHeld&) = delete;
    AltHeld& operator=(const AltHeld&) = delete;

private:
    BYTE m_saved[256] = {};
};

TEST_P(AboutBoxTest, OpensFromItsMenuItemAndBothAccelerators)
{
    const AboutCase& c = GetParam();
    const HWND window = MakeWindow();
    const HACCEL accelerators = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK));
    ASSERT_NE(accelerators, nullptr);
    MessageBoxCatcher boxes;

    MSG message = {window, c.message, c.wParam, c.lParam};
    const AltHeld alt((c.lParam & kAltDown) != 0);
    if (c.message == WM_COMMAND)
        SendMessageW(window, c.message, c.wParam, c.lParam);
    else
        EXPECT_EQ(TranslateAcceleratorW(window, accelerators, &message) != 0, c.opens);

    if (!c.opens) {
        EXPECT_TRUE(boxes.Boxes().empty());
        return;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"О программе");
    EXPECT_EQ(boxes.Boxes()[0].owner, window);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxTest,
    testing::Values(AboutCase{"menu_item", WM_COMMAND, MAKEWPARAM(IDM_ABOUT, 0), 0, true},
                    AboutCase{"alt_question_mark", WM_SYSCHAR, L'?', kAltDown, true},
                    AboutCase{"alt_slash", WM_SYSCHAR, L'/', kAltDown, true},
                    AboutCase{"question_mark_without_alt", WM_CHAR, L'?', 0, false},
                    AboutCase{"alt_other_character", WM_SYSCHAR, L'a', kAltDown, false}),
    [](const testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.label); });

struct AnswerCase {
    const char* label;
    WORD code;
    std::int32_t right;
    std::size_t current;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class AnswerButtonTest : public MainWindowTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerButtonTest, ScoresOnlyAClick)
{
    const AnswerCase& c = GetParam();
    const HWND window = MakeWindow();
    Question question;
    question.SetText(L"2 + 2 = ?");
    question.SetRightAnswer(L"1");
    for (const wchar_t* text : {L"4", L"5"}) {
        Answer answer;
        answer.SetText(text);
        question.AddAnswer(answer);
    }
    g_test.SetName(L"Арифметика");
    g_test.AddQuestion(question);
    g_test.AddQuestion(question);
    g_test.Start();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);

    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ANSWER_BUTTON, c.code), 0);

    EXPECT_EQ(g_test.RightCount, c.right);
    EXPECT_EQ(g_test.WrongCount, 0);
    EXPECT_EQ(g_test.Current, c.current);
    EXPECT_FALSE(HasWindowFailure());
}

INSTANTIATE_TEST_SUITE_P(Codes, AnswerButtonTest,
                         testing::Values(AnswerCase{"clicked", BN_CLICKED, 1, 1},
                                         AnswerCase{"double_clicked", BN_DOUBLECLICKED, 0, 0},
                                         AnswerCase{"from_an_accelerator", 1, 0, 0}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, ChoosingATestLoadsStartsAndPaintsIt)
{
    ProgramTestsFolder folder;
    folder.Add(L"colours.tst", OneQuestionTest(L"Цвета", L"<Answer Text=\"Красный\"/><Answer Text=\"Синий\"/>"));
    const HWND window = MakeWindow();
    MessageBoxCatcher boxes;

    SendMessageW(window, WM_COMMAND, IDM_TESTS + 1, 0);

    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(g_test.Name, L"Цвета");
    ASSERT_TRUE(g_test.HasCurrent());
    wchar_t title[100] = {};
    GetWindowTextW(window, title, 100);
    EXPECT_STREQ(title, L"Цвета");
    EXPECT_NE(GetDlgItem(window, IDC_FIRST_ANSWER), nullptr);
    EXPECT_NE(GetDlgItem(window, IDC_FIRST_ANSWER + 1), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ANSWER_BUTTON)));
}

TEST_F(MainWindowTest, ATestThatFailsToLoadIsReportedByTheLoaderAndTheWindowGoesOn)
{
    ProgramTestsFolder folder;
    const std::wstring path = folder.Add(L"broken.tst", L"<Test Name=\"Сломанный\"><Question Text=\"?\"/></Test>");
    const HWND window = MakeWindow();
    MessageBoxCatcher boxes;

    SendMessageW(window, WM_COMMAND, IDM_TESTS + 1, 0);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text.rfind(L"Не удается загрузить конфигурационные данные из файла: \"" + path, 0), 0u)
        << "the loader's own box";
    EXPECT_FALSE(g_test.HasQuestions());
    EXPECT_FALSE(HasWindowFailure());
    EXPECT_TRUE(IsWindow(window));
}

struct ExitCase {
    const char* label;
    UINT message;
    WPARAM wParam;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.label; }

class ExitTest : public MainWindowTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EndsTheLoopWithExitCodeZero)
{
    const HWND window = MakeWindow();
    MessageBoxCatcher boxes;
    PostMessageW(window, GetParam().message, GetParam().wParam, 0);

    EXPECT_EQ(RunMessageLoop(LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK))), 0);

    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitTest,
                         testing::Values(ExitCase{"exit_item", WM_COMMAND, IDM_EXIT},
                                         ExitCase{"close_button", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.label); });

}  // namespace
