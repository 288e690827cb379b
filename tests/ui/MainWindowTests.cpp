/*
 * Drives the main window with sent and posted commands, accelerators and typed keys, then compares
 * the boxes shown, the child controls, g_test, g_results and the file on disk with what is
 * expected. The two classifiers of WM_COMMAND values are called directly, with no window at all.
 * In the window tests order matters: test files are put into the folder before MakeWindow, because
 * the window builds the catalogue that turns a file into a command number, and a MessageBoxCatcher
 * stands ready before a command whose modal box would otherwise wait for a user. g_test and
 * g_results are process-wide, so each test relies on the fixture's TearDown to leave nothing for
 * the next.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "common/Cipher.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Version.h"
#include "model/ProcessObjects.h"
#include "model/StatisticsText.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/TestClock.h"
#include "tests/support/WindowText.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/AboutDialog.h"
#include "ui/GuidePage.h"
#include "ui/MainWindow.h"
#include "ui/MessageLoop.h"
#include "ui/Resource.h"
#include "ui/WindowFailure.h"

namespace {

// One WM_COMMAND wParam and the decision expected for it. testIndex is compared for ChooseTest
// alone; the 0 in the other rows is a filler.
struct CommandCase {
    WPARAM wParam;
    MainCommand command;
    std::size_t testIndex;
};

class CommandDecision : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandDecision, FollowsTheOrderOfTheRanges)
{
    // The low word of wParam is the command or control id, the high word the notification code: 0
    // from a menu, 1 from an accelerator. A test's index counts from the id after IDM_TESTS, so
    // IDM_TESTS + 3 gives 2, and MAKEWPARAM(IDM_TESTS + 2, 1) gives 1 whatever its high word.
    const CommandRequest request = ClassifyCommand(GetParam().wParam);
    EXPECT_EQ(request.command, GetParam().command);
    if (request.command == MainCommand::ChooseTest) {
        EXPECT_EQ(request.testIndex, GetParam().testIndex);
    }
}

// The rows sit on the edges of the range: IDM_TESTS + 1 is the first test, IDM_LAST_TEST the last
// with index 998, and the id on either side falls to Default. For the answer button the high word
// decides, since only BN_CLICKED counts as an answer; the guide, about and exit items give the
// same command with 0 and with 1.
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
                    CommandCase{MAKEWPARAM(IDM_GUIDE, 0), MainCommand::Guide, 0},
                    CommandCase{MAKEWPARAM(IDM_GUIDE, 1), MainCommand::Guide, 0},
                    CommandCase{MAKEWPARAM(IDM_ABOUT, 0), MainCommand::About, 0},
                    CommandCase{MAKEWPARAM(IDM_ABOUT, 1), MainCommand::About, 0},
                    CommandCase{MAKEWPARAM(IDM_EXIT, 0), MainCommand::Exit, 0},
                    CommandCase{MAKEWPARAM(IDM_EXIT, 1), MainCommand::Exit, 0},
                    CommandCase{1, MainCommand::Default, 0}));

TEST(FocusNotice, EachKindOfControlIsReadByItsOwnCodesAndAMenuCommandIsNone)
{
    // The same number means different things to different controls, so the id has to be looked at
    // before the code. CBN_DROPDOWN, for example, is 7, which from a button is BN_KILLFOCUS: read
    // without the id, opening a list would pass for a loss of focus.
    const struct Case {
        WPARAM wParam;
        FocusNotice notice;
    } cases[] = {
        {MAKEWPARAM(IDC_FIRST_ANSWER, BN_SETFOCUS), FocusNotice::Gained},
        {MAKEWPARAM(IDC_ANSWER_BUTTON, BN_SETFOCUS), FocusNotice::Gained},
        {MAKEWPARAM(IDC_FIRST_ANSWER + 2, BN_KILLFOCUS), FocusNotice::Lost},
        {MAKEWPARAM(IDC_FIRST_ANSWER, BN_CLICKED), FocusNotice::None},
        {MAKEWPARAM(IDC_ANSWER_FIELD, EN_SETFOCUS), FocusNotice::Gained},
        {MAKEWPARAM(IDC_ANSWER_FIELD, EN_KILLFOCUS), FocusNotice::Lost},
        {MAKEWPARAM(IDC_ANSWER_FIELD, EN_CHANGE), FocusNotice::None},
        {MAKEWPARAM(IDC_FIRST_LIST, CBN_SETFOCUS), FocusNotice::Gained},
        {MAKEWPARAM(IDC_LAST_LIST, CBN_KILLFOCUS), FocusNotice::Lost},
        // A list's own codes that a button uses for its focus.
        {MAKEWPARAM(IDC_FIRST_LIST, CBN_DROPDOWN), FocusNotice::None},
        {MAKEWPARAM(IDC_FIRST_LIST + 1, CBN_SELENDOK), FocusNotice::None},
        {MAKEWPARAM(IDM_ABOUT, 0), FocusNotice::None},
        {MAKEWPARAM(IDM_TESTS + 1, 1), FocusNotice::None},
    };
    for (const Case& each : cases) {
        // The loop variable is a reference into the array, so the subtraction gives the row's
        // index, which a failure then prints. With a copy in its place the pointers would belong
        // to different objects.
        SCOPED_TRACE(&each - cases);
        EXPECT_EQ(ClassifyFocusNotice(each.wParam), each.notice);
    }
}

TEST_F(MainWindowTest, FirstTitleIsTheProgramsName)
{
    wchar_t title[100] = {};
    GetWindowTextW(MakeWindow(), title, 100);
    EXPECT_STREQ(title, L"Examdesk");
}

// A way to ask for the about box. WM_COMMAND rows go straight to the window; the character
// messages go through the accelerator table, and opens tells whether the table is to take them.
struct AboutCase {
    const char* label;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool opens;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside
// AboutCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const AboutCase& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds the parameter alone. TestWithParam would bring a second testing::Test
// base beside the one MainWindowTest already has.
class AboutBoxTest : public MainWindowTest, public testing::WithParamInterface<AboutCase> {};

// Alt held down, as the keyboard reports it with a character.
constexpr LPARAM kAltDown = 0x20000000;

// The thread's keyboard state with Alt held, as while the user types Alt with a key.
class AltHeld {
public:
    explicit AltHeld(bool held)
    {
        // The state is read twice: m_saved stays as it was for the destructor, while keys is the
        // copy that gets changed. With held false the same state is written back, so callers need
        // no branch of their own.
        GetKeyboardState(m_saved);
        BYTE keys[256];
        GetKeyboardState(keys);
        if (held)
            keys[VK_MENU] = keys[VK_LMENU] = 0x80;
        SetKeyboardState(keys);
    }
    // SetKeyboardState changes the table of the calling thread, which outlives the test; without
    // this, later tests on the thread would still see Alt down.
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
    // Alt has to be told twice and alike: in the message's lParam and in the thread's key state.
    // Both come from the row's lParam, so the two cannot disagree.
    const AltHeld alt((c.lParam & kAltDown) != 0);
    if (c.message == WM_COMMAND)
        SendMessageW(window, c.message, c.wParam, c.lParam);
    else
        EXPECT_EQ(TranslateAcceleratorW(window, accelerators, &message) != 0, c.opens);

    // Neither character may bring the box up: '?' without Alt, and Alt with a letter that has no
    // accelerator.
    if (!c.opens) {
        EXPECT_TRUE(boxes.Boxes().empty());
        return;
    }
    // No message loop is needed before this check: TranslateAcceleratorW sends the command to the
    // window and returns after it has been handled, as SendMessageW does, so the box has already
    // come and gone.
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

// Gathers the texts of all descendants of the window. The callback can capture nothing, so the
// vector's address travels through the LPARAM; returning TRUE keeps the enumeration going.
std::vector<std::wstring> ChildTexts(HWND window)
{
    std::vector<std::wstring> texts;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(WindowText(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

TEST_F(MainWindowTest, AboutBoxShowsTheVersionOfTheSources)
{
    // A modeless dialog is used, since a modal one would not return until somebody closed it. The
    // texts are copied out and the dialog destroyed before the check, so a failed comparison
    // leaves no window behind.
    const HWND about = CreateDialogParamW(m_instance, MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr, AboutDialogProc, 0);
    ASSERT_NE(about, nullptr);
    const std::vector<std::wstring> texts = ChildTexts(about);
    DestroyWindow(about);
    // The two literals join into one wide string at compile time, and the match is against a
    // control's whole text, not a part of it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Examdesk v" EXAMDESK_VERSION_TEXT), texts.end());
}

// The keys are typed in order, as real input to the window in front.
struct GuideCase {
    const char* label;
    std::vector<Key> keys;
};

void PrintTo(const GuideCase& c, std::ostream* out) { *out << c.label; }

class GuideTest : public MainWindowTest, public testing::WithParamInterface<GuideCase> {};

// No guide lies beside the test program: the box names the file looked for, and the
// window goes on.
TEST_P(GuideTest, OpensFromF1AndItsMenuItemAndTellsAGuideThatIsNotThere)
{
    // The whole test rests on there being no guide file: with one in place, the box expected below
    // would not come.
    ASSERT_EQ(GetFileAttributesW(GuidePath().c_str()), INVALID_FILE_ATTRIBUTES);
    const HWND window = MakeWindow();
    // Typed keys go to the foreground window, so the main window must be in front before Type.
    SetForegroundWindow(window);
    MessageBoxCatcher boxes;

    Type(GetParam().keys);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Ошибка");
    // Only the fixed start of the message is compared word for word. What follows is the reason
    // for the failure, whose wording may differ between systems, so it is merely required not to
    // be empty.
    const std::wstring opening = L"Не удается открыть справку: \"" + GuidePath() + L"\". ";
    EXPECT_EQ(boxes.Boxes()[0].text.substr(0, opening.size()), opening) << boxes.Boxes()[0].text;
    EXPECT_GT(boxes.Boxes()[0].text.size(), opening.size());
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(HasWindowFailure());
}

// F10 puts the highlight on the first entry of the menu bar, Right moves it to the second, Down
// opens that menu on its first item and Enter chooses it. The row therefore depends on the order
// of the menu.
INSTANTIATE_TEST_SUITE_P(Ways, GuideTest,
                         testing::Values(GuideCase{"f1", {{VK_F1}}},
                                         GuideCase{"menu_item", {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}}),
                         [](const testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.label); });

// A notification code of the answer button, with the right count and the position in the test
// expected after it.
struct AnswerCase {
    const char* label;
    WORD code;
    std::int32_t right;
    std::size_t current;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class AnswerButtonTest : public MainWindowTest, public testing::WithParamInterface<AnswerCase> {};

// The question is added twice so that a scored click has somewhere to go: Current moves from 0 to
// 1 and the run is still open. A double click must score nothing by itself, or one quick pair of
// clicks could answer two questions.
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
    // The test was put into g_test directly, without a command, so the window does not know of it.
    // UpdateWindow handles the paint at once, and the question is on the screen before the button
    // is used.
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
    // Declared before the window, so the file is there when the catalogue is built. It is the only
    // file added, hence IDM_TESTS + 1 below.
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
    // IsWindowVisible also asks the parents, so this holds only while the main window itself is
    // shown.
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
    // rfind with position 0 looks at the start of the text alone, which makes it a prefix test: 0
    // for a match, npos otherwise.
    EXPECT_EQ(boxes.Boxes()[0].text.rfind(L"Не удается загрузить конфигурационные данные из файла: \"" + path, 0), 0u)
        << "the loader's own box";
    EXPECT_FALSE(g_test.HasQuestions());
    EXPECT_FALSE(HasWindowFailure());
    EXPECT_TRUE(IsWindow(window));
}

// The "Тесты" command of a test file of the program's Tests folder, found through the
// catalogue the window built.
WPARAM TestCommand(const std::wstring& fileStem)
{
    // Looks the name up instead of assuming an order of the files. The catalogue's index 0 belongs
    // to IDM_TESTS + 1, so a file at index 1 gives IDM_TESTS + 2. An unknown name fails the test
    // and returns 0, which is no test's command.
    for (std::size_t index = 0; index < g_catalogue.Names.size(); ++index)
        if (g_catalogue.Names[index] == fileStem)
            return IDM_TESTS + 1 + static_cast<WPARAM>(index);
    ADD_FAILURE() << "no test file " << testing::PrintToString(fileStem);
    return 0;
}

// Two questions; the first answer, checked when a question shows, is right in both.
const wchar_t kTwoQuestions[] =
    L"<Test Name=\"Цвета\">"
    L"<Question Text=\"Небо?\" RightAnswer=\"1\"><Answer Text=\"Синее\"/><Answer Text=\"Зелёное\"/></Question>"
    L"<Question Text=\"Трава?\" RightAnswer=\"1\"><Answer Text=\"Зелёная\"/><Answer Text=\"Синяя\"/></Question>"
    L"</Test>";

// While the first box of this thread opens, posts commands to the main window, as a
// learner's menu choices and clicks reach it through the box's own message loop. Made
// after a MessageBoxCatcher, its hook runs first, so the commands come before the
// catcher's OK.
class CommandsDuringFirstBox {
public:
    CommandsDuringFirstBox(HWND window, std::vector<WPARAM> commands)
        : m_window(window), m_commands(std::move(commands))
    {
        // Set before the hook is installed, so the hook procedure finds its object from the first
        // call. There is one such pointer, so no two of these objects may live at the same time.
        s_self = this;
        m_hook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~CommandsDuringFirstBox()
    {
        // The reverse of the constructor's order: the hook goes first, and the pointer is cleared
        // once no more calls can come.
        UnhookWindowsHookEx(m_hook);
        s_self = nullptr;
    }
    CommandsDuringFirstBox(const CommandsDuringFirstBox&) = delete;
    CommandsDuringFirstBox& operator=(const CommandsDuringFirstBox&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        CommandsDuringFirstBox* self = s_self;
        const HWND box = reinterpret_cast<HWND>(wParam);
        // Only the box's own activation: the main window's, which a busy X server may
        // report late, would post the commands after the catcher's answer to the box,
        // and they would come once the box is gone.
        if (code == HCBT_ACTIVATE && self && !self->m_posted &&
            GetWindowThreadProcessId(box, nullptr) == GetCurrentThreadId() && ClassName(box) == L"#32770") {
            // Marked before posting, so a later activation of this box, or another box, posts
            // nothing more. The commands are posted, not sent: they wait in the queue until the
            // box's own loop takes them out and hands them to the main window.
            self->m_posted = true;
            for (WPARAM command : self->m_commands)
                PostMessageW(self->m_window, WM_COMMAND, command, 0);
        }
        // Passing the call on lets the catcher's hook see the activation too; a nonzero result of
        // its own here would forbid the activation.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // A hook procedure gets no pointer from its installer, so the object is reached through this
    // static.
    static inline CommandsDuringFirstBox* s_self = nullptr;
    HWND m_window;
    std::vector<WPARAM> m_commands;
    HHOOK m_hook = nullptr;
    bool m_posted = false;
};

// Ends because every accepted click moves the run on by one question; with no current question it
// does nothing. Use it only where the window takes answers, or the loop does not finish.
void AnswerEveryQuestion(HWND window)
{
    while (g_test.HasCurrent())
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED), 0);
}

// The runs of these tests reach a file of their own, removed afterwards.
class RunEndTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base prepares the state first, then the name is replaced, and with it the path of
        // StatisticsFile. The delete clears a file left by a run of the tests that was cut short.
        MainWindowTest::SetUp();
        m_userName = std::exchange(g_results.userName, L"Ученик окна");
        DeleteFileW(StatisticsFile().c_str());
    }
    void TearDown() override
    {
        // The base resets the process-wide state, the user's name with it.
        const std::wstring statistics = StatisticsFile();
        // The path is taken before this call because it is built from the user's name, which the
        // reset changes. Afterwards both a file and a folder are removed, since one test puts a
        // folder at that path; the call that does not fit simply fails. The name is given back
        // last, after the reset.
        MainWindowTest::TearDown();
        DeleteFileW(statistics.c_str());
        RemoveDirectoryW(statistics.c_str());
        g_results.userName = m_userName;
    }
    static std::wstring StatisticsFile() { return GetProgramFolder() + g_results.userName + L".res"; }

private:
    std::wstring m_userName;
};

TEST_F(RunEndTest, CommandsGivenInsideTheLoadersBoxAreIgnored)
{
    ProgramTestsFolder folder;
    folder.Add(L"broken.tst", L"<Test Name=\"Сломанный\"><Question Text=\"?\"/></Test>");
    folder.Add(L"colours.tst", kTwoQuestions);
    const HWND window = MakeWindow();
    const WPARAM colours = TestCommand(L"colours");
    const WPARAM answer = MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED);
    MessageBoxCatcher boxes;
    {
        // If these were obeyed, they would choose the good test and answer both its questions
        // while the box is open, leaving a second finished run in g_results. The block ends the
        // hook before the same test is chosen in earnest.
        const CommandsDuringFirstBox inside(window, {colours, answer, answer});
        SendMessageW(window, WM_COMMAND, TestCommand(L"broken"), 0);
    }
    EXPECT_FALSE(g_test.HasCurrent()) << "the broken test left no question to answer";
    AnswerEveryQuestion(window);
    SendMessageW(window, WM_COMMAND, colours, 0);
    AnswerEveryQuestion(window);

    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the loader's box alone";
    // Stops the test when the entry is missing, since at() below would throw.
    ASSERT_EQ(g_results.tries.count(L"Цвета"), 1u);
    const std::vector<TryRecord>& runs = g_results.tries.at(L"Цвета");
    ASSERT_EQ(runs.size(), 1u) << "one run, the one chosen after the box";
    EXPECT_EQ(runs[0].rightAnswers, 2);
    EXPECT_FALSE(HasWindowFailure());
}

TEST_F(RunEndTest, AFinishedRunIsWrittenAtOnce)
{
    ProgramTestsFolder folder;
    folder.Add(L"colours.tst", kTwoQuestions);
    const HWND window = MakeWindow();
    MessageBoxCatcher boxes;
    // Fixed before the test is chosen, so the run starts at exactly 08:05:03.
    TestClock clock(LocalTime(2027, 1, 9, 8, 5, 3));
    SendMessageW(window, WM_COMMAND, TestCommand(L"colours"), 0);

    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED), 0);
    EXPECT_FALSE(FileExists(StatisticsFile())) << "nothing is written before the run ends";
    clock.Advance(7'500);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED), 0);

    EXPECT_TRUE(boxes.Boxes().empty());
    // The clock moves 7.5 seconds from 08:05:03 to 08:05:10.5; the record has whole seconds, so it
    // ends at 08:05:10 and lasted 7.
    const TryRecord run{2, L"2027-01-09T08:05:10", 7, std::vector<GivenAnswer>{{1, 1}, {2, 1}}};
    EXPECT_EQ(ReadEncipheredFile(StatisticsFile()), ComposeStatisticsText({{L"Цвета", {run}}}, {{L"Цвета", 2}}));
}

TEST_F(RunEndTest, ARunThatCannotBeWrittenShowsTheSaveMessageAndTheWindowGoesOn)
{
    ProgramTestsFolder folder;
    folder.Add(L"colours.tst", kTwoQuestions);
    // A folder where the file should be: the file cannot be made.
    ASSERT_TRUE(CreateDirectoryW(StatisticsFile().c_str(), nullptr));
    const HWND window = MakeWindow();
    MessageBoxCatcher boxes;
    SendMessageW(window, WM_COMMAND, TestCommand(L"colours"), 0);

    AnswerEveryQuestion(window);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Ошибка");
    EXPECT_EQ(boxes.Boxes()[0].text.rfind(L"Не удается сохранить данные пользователя в файл: \"" + StatisticsFile() +
                                              L"\". ",
                                          0),
              0u)
        << testing::PrintToString(boxes.Boxes()[0].text);
    // The failed write must not drop the run from memory.
    EXPECT_EQ(g_results.GetTryCount(L"Цвета"), 1u) << "the run stays for the save at exit";
    EXPECT_FALSE(HasWindowFailure());
    EXPECT_TRUE(IsWindow(window));
}

// The file's text for the second choice, the title expected after it, and how many boxes come
// besides the question about leaving the first run.
struct EmptyChoiceCase {
    const char* label;
    const wchar_t* file;
    const wchar_t* title;
    std::size_t boxes;
};

void PrintTo(const EmptyChoiceCase& c, std::ostream* out) { *out << c.label; }

class EmptyChoiceTest : public MainWindowTest, public testing::WithParamInterface<EmptyChoiceCase> {};

// After a test with a question on the screen, another one that brings none: nothing of
// the first stays, and the title names the one chosen, or the program when no name came.
TEST_P(EmptyChoiceTest, LeavesNoQuestionAndNoAnswerButton)
{
    const EmptyChoiceCase& c = GetParam();
    ProgramTestsFolder folder;
    folder.Add(L"colours.tst", kTwoQuestions);
    folder.Add(L"chosen.tst", c.file);
    const HWND window = MakeWindow();
    SetForegroundWindow(window);
    // "Да" to leaving the run of the first test.
    MessageBoxCatcher boxes(BoxReply{0, IDYES});
    SendMessageW(window, WM_COMMAND, TestCommand(L"colours"), 0);
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_ANSWER_BUTTON)));

    SendMessageW(window, WM_COMMAND, TestCommand(L"chosen"), 0);

    // One box asks about leaving the run of the first test; c.boxes adds the loader's, so a file
    // that fails to load gives 2 and the empty but valid one 1.
    EXPECT_EQ(boxes.Boxes().size(), 1 + c.boxes);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ANSWER_BUTTON)));
    EXPECT_EQ(GetDlgItem(window, IDC_FIRST_ANSWER), nullptr);
    EXPECT_EQ(WindowText(window), c.title);
    // Nothing but the background in the client area: no text, no button.
    RECT client = {};
    GetClientRect(window, &client);
    // The pixels are read from the window as it stands on the screen, which is why it was brought
    // to the front: GetPixel returns CLR_INVALID for a point that is clipped away, and that would
    // count as drawn.
    const CWindowDC dc(window);
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    int drawn = 0;
    // Every second pixel in both directions, a quarter of the area, is enough to meet text or a
    // button and saves many slow GetPixel calls.
    for (int y = 0; y < client.bottom; y += 2)
        for (int x = 0; x < client.right; x += 2)
            drawn += GetPixel(dc.Get(), x, y) != background;
    EXPECT_EQ(drawn, 0);
    // Enter or a click on where the button was cannot score anything.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED), 0);
    EXPECT_EQ(g_test.RightCount + g_test.WrongCount, 0);
    EXPECT_FALSE(HasWindowFailure());
}

// The title follows how far the load came: the name is kept when the file parses, even if its
// question is refused, while a file that does not parse gives no name and leaves the program's
// own.
INSTANTIATE_TEST_SUITE_P(
    Tests, EmptyChoiceTest,
    testing::Values(EmptyChoiceCase{"without_questions", L"<Test Name=\"Пустой\"/>", L"Пустой", 0},
                    EmptyChoiceCase{"whose_load_kept_none",
                                    L"<Test Name=\"Сломанный\"><Question Text=\"?\"/></Test>", L"Сломанный", 1},
                    EmptyChoiceCase{"that_does_not_parse", L"<Test Name=\"Сломанный\">", L"Examdesk", 1}),
    [](const testing::TestParamInfo<EmptyChoiceCase>& info) { return std::string(info.param.label); });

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
    // Posted, not sent, so that it waits in the queue and is handled inside the loop started next.
    // No test is running, so no question about leaving one is expected.
    PostMessageW(window, GetParam().message, GetParam().wParam, 0);

    EXPECT_EQ(RunMessageLoop(LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK))), 0);

    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// SC_CLOSE is what the title bar's close button sends; by default it turns into WM_CLOSE, so this
// row takes another path to the end than the menu item's command.
INSTANTIATE_TEST_SUITE_P(Ways, ExitTest,
                         testing::Values(ExitCase{"exit_item", WM_COMMAND, IDM_EXIT},
                                         ExitCase{"close_button", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.label); });

}  // namespace
