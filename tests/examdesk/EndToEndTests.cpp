/*
 * Runs the real Examdesk as a separate process and checks what a learner would see and what stays
 * on disk. A test fills a temporary program folder first, then starts the program there, signs in,
 * picks a test from the menu and answers it through the window. The learner's .res file carries
 * the result from the program to the checks, and it is compared line by line once the dates and
 * durations from the real clock are masked. Files the program is to find at its start have to be
 * written before the process is started.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "model/StatisticsText.h"
#include "tests/examdesk/ExamdeskProcess.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/SignInDriver.h"
#include "tests/support/WindowText.h"
#include "ui/Resource.h"

namespace {

// The name also makes the name of the statistics file, which is this text with .res after it.
const std::wstring kLearner = L"Иванова Анна";

// Three questions; the right answers are 2, 1 and 3.
const wchar_t kArithmetic[] =
    L"<Test Name=\"Арифметика\">"
    L"<Question Text=\"2 + 2 = ?\" RightAnswer=\"2\"><Answer Text=\"3\"/><Answer Text=\"4\"/></Question>"
    L"<Question Text=\"3 * 3 = ?\" RightAnswer=\"1\"><Answer Text=\"9\"/><Answer Text=\"6\"/></Question>"
    L"<Question Text=\"10 - 7 = ?\" RightAnswer=\"3\"><Answer Text=\"1\"/><Answer Text=\"2\"/>"
    L"<Answer Text=\"3\"/></Question>"
    L"</Test>";

// The second answer names a picture that no test puts in the folder. The first answer is the right
// one, so choosing the second gives 0 right answers.
const wchar_t kPictures[] =
    L"<Test Name=\"Картинки\"><Question Text=\"Что на картинке?\" RightAnswer=\"1\">"
    L"<Answer Text=\"Дом\"/><Answer Image=\"missing.bmp\"/></Question></Test>";

// Wraps the lines of the expected tests in the declaration and the root element, so that a whole
// file can be compared and a stray line fails the check.
std::vector<std::wstring> Statistics(std::initializer_list<std::wstring> tests)
{
    std::vector<std::wstring> lines{L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", L"<Statistics>"};
    lines.insert(lines.end(), tests.begin(), tests.end());
    lines.push_back(L"</Statistics>");
    return lines;
}

// Gives the local time that many seconds back, as ComposeDateText writes it, so that it can be
// compared with the dates in the statistics.
std::wstring LocalTimeText(ULONGLONG secondsAgo)
{
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER value = {};
    // FILETIME is two 32-bit halves; joined into one 64-bit number, the subtraction borrows from
    // the high half when the low one is too small.
    value.LowPart = now.dwLowDateTime;
    value.HighPart = now.dwHighDateTime;
    // FILETIME counts steps of 100 nanoseconds, 10,000,000 to a second: 120 seconds back takes off
    // 1,200,000,000.
    value.QuadPart -= secondsAgo * 10'000'000;
    const FILETIME then = {value.LowPart, value.HighPart};
    FILETIME local = {};
    FileTimeToLocalFileTime(&then, &local);
    SYSTEMTIME time = {};
    FileTimeToSystemTime(&local, &time);
    return ComposeDateText(time);
}

// The statistics lines with the date and the duration of every run that has them, which
// the real clock gives, put as Date="D" Seconds="S"; a date outside the last two minutes
// or a duration over a minute fails the test.
std::vector<std::wstring> StatisticsLinesWithRunTimesMasked(const std::wstring& path)
{
    // Group 1 is the date and group 2 the seconds. The pattern wants Seconds right after Date, so
    // a change in the order of the attributes leaves the line unmasked and fails the comparison.
    const std::wregex times(LR"re( Date="([^"]*)" Seconds="([0-9]+)")re");
    // Both limits are taken at the call, so the run has to be written already and no more than two
    // minutes old.
    const std::wstring latest = LocalTimeText(0);
    const std::wstring earliest = LocalTimeText(120);
    std::vector<std::wstring> lines = StatisticsLines(path);
    for (std::wstring& line : lines) {
        std::wsmatch found;
        // Tries with no date, such as those a test puts in the file beforehand, stay as they are
        // and are compared exactly.
        if (!std::regex_search(line, found, times))
            continue;
        // The dates are compared as text, so this holds only while ComposeDateText writes them in
        // a form that sorts as time does.
        EXPECT_TRUE(found[1].str() >= earliest && found[1].str() <= latest) << found[1].str();
        EXPECT_LE(std::stoi(found[2].str()), 60);
        // The match points into the line itself. The new text is built in full before it replaces
        // the line, and the match must not be used after that.
        line = found.prefix().str() + L" Date=\"D\" Seconds=\"S\"" + found.suffix().str();
    }
    return lines;
}

// The statistics after one run of the arithmetic test answered 2, 2, 3.
std::vector<std::wstring> OneArithmeticRun()
{
    // Each pair in Answers is a question and the answer given to it. The right answers are 2, 1
    // and 3, so 2:2 is the wrong one and two are right.
    return Statistics({L"\t<Test Name=\"Арифметика\" QuestionNumber=\"3\">",
                       L"\t\t<Try RightAnswers=\"2\" Date=\"D\" Seconds=\"S\" Answers=\"1:2 2:2 3:3\" />", L"\t</Test>"});
}

// Signs the learner in and runs the arithmetic test, the first item of "Тесты".
void RunArithmetic(const ExamdeskRun& run, std::initializer_list<int> answers)
{
    // A fatal failure here returns from this function only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well. Giving fewer than three answers leaves the run open
    // on the next question.
    run.SignIn(kLearner);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(run.ChooseTest(IDM_TESTS + 1, L"Арифметика"));
    for (int answer : answers)
        run.Answer(answer);
}

TEST(Examdesk, ARunAnsweredRightWrongRightIsWrittenToTheLearnersFile)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    ExamdeskRun run(folder);

    run.SignIn(kLearner);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    EXPECT_EQ(WindowText(run.MainWindow()), L"Examdesk");
    ASSERT_TRUE(run.ChooseTest(IDM_TESTS + 1, L"Арифметика"));
    // The ids of the answers run on from IDC_FIRST_ANSWER, so this is the second answer of the
    // first question.
    EXPECT_EQ(WindowText(GetDlgItem(run.MainWindow(), IDC_FIRST_ANSWER + 1)), L"4");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(run.MainWindow(), IDC_ANSWER_BUTTON)));
    EXPECT_EQ(WindowText(GetDlgItem(run.MainWindow(), IDC_ANSWER_BUTTON)), L"Ответить");
    run.Answer(2);
    run.Answer(2);
    run.Answer(3);
    // After the last question the answer controls are gone altogether, while the button stays and
    // is only hidden, hence the two different checks.
    EXPECT_EQ(GetDlgItem(run.MainWindow(), IDC_FIRST_ANSWER), nullptr) << "no question after the last";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(run.MainWindow(), IDC_ANSWER_BUTTON)));
    EXPECT_EQ(WindowText(run.MainWindow()), L"Арифметика");
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);

    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(folder.Path() + kLearner + L".res"), OneArithmeticRun());
}

// The process is ended by force right after the run: what the run wrote at its end is all
// there is.
TEST(Examdesk, AFinishedRunIsKeptWhenTheProgramIsEndedByForce)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    ExamdeskRun run(folder);

    ASSERT_NO_FATAL_FAILURE(RunArithmetic(run, {2, 2, 3}));
    // Shows that the third answer has ended the run, so the process is ended after that point and
    // not in the middle of a question.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(run.MainWindow(), IDC_ANSWER_BUTTON))) << "the run is over";
    run.Terminate();

    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(folder.Path() + kLearner + L".res"), OneArithmeticRun());
}

TEST(Examdesk, ARunAddsATryToStatisticsThatAlreadyExisted)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    const std::wstring statistics = folder.Path() + kLearner + L".res";
    // География stands first here and second in the expected lines: the saved file does not keep
    // the order it was read in. The old tries have no date and must not gain one.
    WriteEncipheredFile(statistics,
                        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Statistics>"
                        L"<Test Name=\"География\" QuestionNumber=\"5\"><Try RightAnswers=\"4\"/></Test>"
                        L"<Test Name=\"Арифметика\" QuestionNumber=\"3\"><Try RightAnswers=\"1\"/></Test>"
                        L"</Statistics>");
    ExamdeskRun run(folder);

    ASSERT_NO_FATAL_FAILURE(RunArithmetic(run, {2, 1, 3}));
    // Leaves through the menu command, where the other tests close the window.
    PostMessageW(run.MainWindow(), WM_COMMAND, IDM_EXIT, 0);

    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(statistics),
              Statistics({L"\t<Test Name=\"Арифметика\" QuestionNumber=\"3\">", L"\t\t<Try RightAnswers=\"1\" />",
                          L"\t\t<Try RightAnswers=\"3\" Date=\"D\" Seconds=\"S\" Answers=\"1:2 2:1 3:3\" />", L"\t</Test>",
                          L"\t<Test Name=\"География\" QuestionNumber=\"5\">", L"\t\t<Try RightAnswers=\"4\" />",
                          L"\t</Test>"}));
}

// Two programs of one learner, open at once and closed one after the other. Each run is
// written when it ends, and a save that finds the file changed since this program last
// read or wrote it adds its own runs to what is there: the runs of both are kept at every
// step, with the history both read at sign-in.
TEST(Examdesk, TwoProgramsOfOneLearnerKeepTheRunsOfBoth)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    const std::wstring statistics = folder.Path() + kLearner + L".res";
    WriteEncipheredFile(statistics,
                        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Statistics>"
                        L"<Test Name=\"География\" QuestionNumber=\"5\"><Try RightAnswers=\"4\"/></Test>"
                        L"</Statistics>");

    ExamdeskRun first(folder);
    ASSERT_NO_FATAL_FAILURE(RunArithmetic(first, {2, 2, 3}));
    // The second program starts after the first has finished its run, so that run is already in
    // the file when it signs in. The first one read the file before either run.
    ExamdeskRun second(folder);
    ASSERT_NO_FATAL_FAILURE(RunArithmetic(second, {2, 1, 3}));

    const std::vector<std::wstring> both =
        Statistics({L"\t<Test Name=\"Арифметика\" QuestionNumber=\"3\">",
                    L"\t\t<Try RightAnswers=\"2\" Date=\"D\" Seconds=\"S\" Answers=\"1:2 2:2 3:3\" />",
                    L"\t\t<Try RightAnswers=\"3\" Date=\"D\" Seconds=\"S\" Answers=\"1:2 2:1 3:3\" />", L"\t</Test>", L"\t<Test Name=\"География\" QuestionNumber=\"5\">",
                    L"\t\t<Try RightAnswers=\"4\" />", L"\t</Test>"});
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(statistics), both);
    // The first program did not have the second one's run when it read the file, so its closing is
    // the step where writing its own picture back would lose that run.
    PostMessageW(first.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(first.WaitForExit(), 0);
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(statistics), both);
    // Closing the second program must not add its run once more either.
    PostMessageW(second.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(statistics), both);
}

// The question box of the program, found from outside: it is owned by the main window.
HWND WaitForLeaveQuestion(const ExamdeskRun& run)
{
    // The main window can bear this caption too; the system's dialog class #32770 is what tells
    // the box from it.
    const std::wstring caption = L"Examdesk";
    const HWND box = run.WaitForWindow(L"#32770", &caption);
    EXPECT_NE(box, nullptr);
    // EXPECT_NE does not stop the function, so the owner is asked for only when there is a box.
    // The null goes back to the caller, which asserts on it.
    if (box) {
        EXPECT_EQ(GetWindow(box, GW_OWNER), run.MainWindow());
    }
    return box;
}

TEST(Examdesk, ClosingInTheMiddleOfARunAsksAndNoKeepsTheProgramRunning)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    ExamdeskRun run(folder);
    ASSERT_NO_FATAL_FAILURE(RunArithmetic(run, {2}));

    // Posted, not sent: the handler shows a modal box, and a sent message would not return until
    // somebody had answered it.
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    const HWND first = WaitForLeaveQuestion(run);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(MessageBoxText(first).find(L"«Арифметика»"), std::wstring::npos);
    SendMessageW(GetDlgItem(first, IDNO), BM_CLICK, 0, 0);
    ASSERT_TRUE(run.WaitForTest(L"Арифметика")) << "the run goes on";
    // The answer 9 belongs to the second question, so the refused closing neither lost the first
    // answer nor skipped a question.
    EXPECT_EQ(WindowText(GetDlgItem(run.MainWindow(), IDC_FIRST_ANSWER)), L"9") << "on its second question";

    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    const HWND second = WaitForLeaveQuestion(run);
    ASSERT_NE(second, nullptr);
    SendMessageW(GetDlgItem(second, IDYES), BM_CLICK, 0, 0);

    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_FALSE(FileExists(folder.Path() + kLearner + L".res")) << "the run left unfinished is not written";
}


// The arithmetic test with the options on its element.
std::wstring ArithmeticWith(const std::wstring& options)
{
    // The first > ends the opening tag of Test, as nothing before it holds that character. It is
    // replaced by a space, the options and a new >, so KeepLeftRuns="1" lands right after the Name
    // attribute.
    std::wstring test = kArithmetic;
    test.replace(test.find(L">"), 1, L" " + options + L">");
    return test;
}

// Left after one right answer: the run reads as left in the learner's file, in Scorepeek's
// text and in the journal, and a reader that knows nothing of left runs sees a run of one
// right answer.
TEST(Examdesk, ARunLeftBeforeItsEndIsKeptAndTheJournalShowsItLeft)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", ArithmeticWith(L"KeepLeftRuns=\"1\""));
    ExamdeskRun run(folder);
    ASSERT_NO_FATAL_FAILURE(RunArithmetic(run, {2}));

    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    const HWND question = WaitForLeaveQuestion(run);
    ASSERT_NE(question, nullptr);
    // With KeepLeftRuns the box has to tell the learner that the run will be recorded as
    // interrupted.
    EXPECT_NE(MessageBoxText(question).find(L"как прерванная"), std::wstring::npos) << MessageBoxText(question);
    SendMessageW(GetDlgItem(question, IDYES), BM_CLICK, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0);

    const std::wstring statistics = folder.Path() + kLearner + L".res";
    // Questions not reached are written with answer 0, so one right answer out of three reads 1:2
    // 2:0 3:0, and Left marks the run.
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(statistics),
              Statistics({L"\t<Test Name=\"Арифметика\" QuestionNumber=\"3\">",
                          L"\t\t<Try RightAnswers=\"1\" Date=\"D\" Seconds=\"S\" Answers=\"1:2 2:0 3:0\" Left=\"1\" />",
                          L"\t</Test>"}));
    const std::wstring peek = folder.Path() + L"peek.xml";
    EXPECT_EQ(RunConsoleProgram(WindowsPathOf(SCOREPEEK_EXE), {statistics, peek}).status, 0u);
    // Scorepeek's output is searched only for the count, which has to read as that of an ordinary
    // run with one right answer.
    EXPECT_NE(ReadBytes(peek).find("RightAnswers=\"1\""), std::string::npos);
    const std::wstring journal = folder.Path() + L"Журнал.html";
    EXPECT_EQ(RunConsoleProgram(WindowsPathOf(GRADEBOOK_EXE), {folder.Path(), journal}).status, 0u);
    // The test's runs stand on its page, beside the journal's.
    const std::string page = ReadBytes(folder.Path() + L"Журнал_files\\test-1.html");
    EXPECT_NE(page.find("<td>1 из 3 <span class=\"left\">прерван</span></td>"), std::string::npos);
}

// The box of the program showing now, once it shows, with its text.
std::wstring TextOfBoxShown(const ExamdeskRun& run, HWND& box)
{
    // The box is handed back through the parameter, null if none came up, and the text is then
    // empty. Callers check the handle before they press anything in it.
    const std::wstring caption = L"Examdesk";
    box = run.WaitForWindow(L"#32770", &caption);
    return box ? MessageBoxText(box) : std::wstring();
}

// Whether a static of the password dialog shows its whole text: wrapped at the static's
// width in the dialog's font (MS Shell Dlg of 8 points, at 96 DPI), it is no taller.
bool ShowsWholeText(HWND text)
{
    RECT shown = {};
    GetClientRect(text, &shown);
    LOGFONTW face = {};
    // A negative height asks for the size of the characters without the space above them: 8 points
    // at 96 DPI are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    face.lfHeight = -MulDiv(8, 96, 72);
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(face.lfFaceName, L"MS Shell Dlg");
    const CGdiObject font(CreateFontIndirectW(&face));
    const CWindowDC dc(nullptr);
    // Locals are destroyed in reverse order, so the selection goes before the font does: GDI does
    // not want a font deleted while it is selected.
    const CSelection selected(dc.Get(), font.Get());
    const std::wstring wrapped = WindowText(text);
    RECT needed = shown;
    // DT_CALCRECT draws nothing and moves the bottom of the rectangle to fit the text wrapped at
    // the given width. DT_NOPREFIX measures an ampersand as a character, not as an underline mark.
    DrawTextW(dc.Get(), wrapped.c_str(), static_cast<int>(wrapped.size()), &needed,
              DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    return needed.bottom <= shown.bottom;
}

// The learner has one run in the file and the test allows two: a wrong password starts
// nothing, the right one starts the second run, and then the test starts no more.
TEST(Examdesk, APasswordStartsTheRunAndUsedUpAttemptsStartNothing)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", ArithmeticWith(L"Attempts=\"2\" Password=\"Синица 7\""));
    const std::wstring statistics = folder.Path() + kLearner + L".res";
    WriteEncipheredFile(statistics, L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n"
                                    L"\t<Test Name=\"Арифметика\" QuestionNumber=\"3\">\r\n"
                                    L"\t\t<Try RightAnswers=\"1\" />\r\n\t</Test>\r\n</Statistics>\r\n");
    ExamdeskRun run(folder);
    run.SignIn(kLearner);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    const std::wstring passwordCaption = L"Пароль теста";
    // The first entry differs from the password in the case of one letter only, so it also shows
    // that case counts.
    for (const std::wstring typed : {L"синица 7", L"Синица 7"}) {
        PostMessageW(run.MainWindow(), WM_COMMAND, IDM_TESTS + 1, 0);
        const HWND dialog = run.WaitForWindow(L"#32770", &passwordCaption);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), run.MainWindow());
        EXPECT_NE(WindowText(GetDlgItem(dialog, IDC_PASSWORD_PROMPT)).find(L"«Арифметика»"), std::wstring::npos);
        EXPECT_TRUE(ShowsWholeText(GetDlgItem(dialog, IDC_PASSWORD_PROMPT)));
        EXPECT_TRUE(GetWindowLongW(GetDlgItem(dialog, IDC_PASSWORD), GWL_STYLE) & ES_PASSWORD);
        SetWindowTextW(GetDlgItem(dialog, IDC_PASSWORD), typed.c_str());
        Press(IDOK)(dialog);
        // The right password brings up no box, so the checks below are for the wrong one alone.
        if (typed == L"Синица 7")
            break;
        HWND box = nullptr;
        EXPECT_EQ(TextOfBoxShown(run, box), L"Пароль неверный. Тест «Арифметика» не начат.");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(run.MainWindow(), IDC_ANSWER_BUTTON))) << "nothing started";
        Press(IDOK)(box);
    }
    // One run is in the file and two are allowed, so this start also shows that the wrong password
    // used up no attempt.
    ASSERT_TRUE(run.WaitForTest(L"Арифметика"));
    run.Answer(2);
    run.Answer(1);
    run.Answer(3);

    PostMessageW(run.MainWindow(), WM_COMMAND, IDM_TESTS + 1, 0);
    HWND box = nullptr;
    // The refusal comes up without a password having been typed: used-up attempts are told before
    // the password is asked for.
    EXPECT_EQ(TextOfBoxShown(run, box),
              L"Тест «Арифметика» можно пройти 2 раза, и все попытки уже использованы. Новая попытка не начата.");
    ASSERT_NE(box, nullptr);
    Press(IDOK)(box);
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0);
    const std::vector<std::wstring> lines = StatisticsLinesWithRunTimesMasked(statistics);
    EXPECT_EQ(lines, Statistics({L"\t<Test Name=\"Арифметика\" QuestionNumber=\"3\">", L"\t\t<Try RightAnswers=\"1\" />",
                                 L"\t\t<Try RightAnswers=\"3\" Date=\"D\" Seconds=\"S\" Answers=\"1:2 2:1 3:3\" />",
                                 L"\t</Test>"}));
}

TEST(Examdesk, CancelledSignInEndsWithCodeZeroAndWritesNothing)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    ExamdeskRun run(folder);

    const HWND dialog = run.WaitForSignIn();
    ASSERT_NE(dialog, nullptr);
    // The name is typed before cancelling, so that a program saving under it regardless would
    // leave a file for the check below to find.
    TypeName(kLearner)(dialog);
    Press(IDCANCEL)(dialog);

    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_FALSE(FileExists(folder.Path() + kLearner + L".res"));
    EXPECT_FALSE(FileExists(folder.Path() + L"User Name.res"));
}

// The class list beside the program: a name not on it is asked about, "Нет" keeps the
// sign-in open, and a listed name signs in without a question.
TEST(Examdesk, ANameNotOnTheClassListIsAskedAboutAtSignIn)
{
    ProgramFolder folder;
    folder.AddTest(L"arithmetic.tst", kArithmetic);
    WriteBytes(folder.Path() + L"Ученики.txt", TextToUtf8(kLearner + L"\r\nПетров Пётр\r\n", true));
    ExamdeskRun run(folder);
    const HWND dialog = run.WaitForSignIn();
    ASSERT_NE(dialog, nullptr);
    TypeName(L"Сидорова Мария")(dialog);
    Press(IDOK)(dialog);
    const std::wstring caption = L"Предупреждение";
    const HWND question = run.WaitForWindow(L"#32770", &caption);
    ASSERT_NE(question, nullptr);
    // The question belongs to the sign-in dialog, as there is no main window yet at this point.
    EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
    EXPECT_EQ(MessageBoxText(question), L"Такого ученика нет в списке класса. Войти с этим именем?");
    Press(IDNO)(question);
    // The same handle has to come back: the dialog stays open and is not closed and shown anew.
    ASSERT_EQ(run.WaitForSignIn(), dialog) << "the sign-in stays";

    // This name has to replace the refused one in the field; the two file checks at the end show
    // which name the program took.
    TypeName(kLearner)(dialog);
    Press(IDOK)(dialog);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(run.ChooseTest(IDM_TESTS + 1, L"Арифметика"));
    run.Answer(2);
    run.Answer(1);
    run.Answer(3);
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_TRUE(FileExists(folder.Path() + kLearner + L".res"));
    EXPECT_FALSE(FileExists(folder.Path() + L"Сидорова Мария.res"));
}

TEST(Examdesk, AMissingPictureIsNamedInABoxAndTheRunGoesOnToTheStatistics)
{
    ProgramFolder folder;
    folder.AddTest(L"pictures.tst", kPictures);
    ExamdeskRun run(folder);
    run.SignIn(kLearner);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);

    PostMessageW(run.MainWindow(), WM_COMMAND, folder.TestCommand(L"pictures.tst"), 0);
    const HWND box = run.WaitForErrorBox();
    // The wait for the exit code is evaluated only if the assertion fails, so it costs nothing
    // while the box is there.
    ASSERT_NE(box, nullptr) << "the program ended with " << run.WaitForExit();
    const std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(L"«Что на картинке?»"), std::wstring::npos) << testing::PrintToString(text);
    // The expected reason is composed by CError from the system's own error code, so the check
    // holds in whatever language Windows gives its messages.
    EXPECT_NE(text.find(L"\"" + folder.TestsPath() + L"missing.bmp\". " + CError(ERROR_FILE_NOT_FOUND).GetFullText()),
              std::wstring::npos)
        << testing::PrintToString(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(run.WaitForTest(L"Картинки"));
    // The answer without its picture can still be chosen. It is the wrong one, so the try below
    // has 0 right answers and records 1:2.
    run.Answer(2);
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);

    EXPECT_EQ(run.WaitForExit(), 0);
    EXPECT_EQ(StatisticsLinesWithRunTimesMasked(folder.Path() + kLearner + L".res"),
              Statistics({L"\t<Test Name=\"Картинки\" QuestionNumber=\"1\">",
                          L"\t\t<Try RightAnswers=\"0\" Date=\"D\" Seconds=\"S\" Answers=\"1:2\" />", L"\t</Test>"}));
}

}  // namespace
