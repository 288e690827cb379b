// A teacher's question bank on its way to the class journal, through the real programs
// only: Testpack imports the GIFT bank into the program folder's tests, learners answer
// it in Examdesk's window with the mouse and the keyboard, and Gradebook writes the
// journal of their statistics files. The journal is kept in the folder given by
// JOURNEY_UNIX_FOLDER for the browser's look at it (bank_to_journal_page.py).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "tests/examdesk/ExamdeskProcess.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/RealInput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowText.h"
#include "ui/Resource.h"

namespace {

constexpr int kPatienceMs = 30000;
constexpr int kPollMs = 10;

const std::wstring kTestName = L"Природоведение";

// Whether the condition came true before the patience ran out. The window is looked at
// from outside while its handlers run: the condition must still hold after a message sent
// to it, which returns only after the handler that was running, so that what it shows is
// whole.
bool WaitUntil(HWND window, const std::function<bool()>& condition)
{
    for (int waited = 0; waited < kPatienceMs; waited += kPollMs) {
        if (condition() && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr) != 0 &&
            condition())
            return true;
        Sleep(kPollMs);
    }
    return false;
}

// The program folder with Testpack and Gradebook beside Examdesk, as a school's shared
// folder holds them.
class ClassFolder {
public:
    ClassFolder()
    {
        Copy(TESTPACK_EXE, L"Testpack.exe");
        Copy(GRADEBOOK_EXE, L"Gradebook.exe");
    }

    const ProgramFolder& Programs() const { return m_programs; }
    std::wstring Program(const std::wstring& name) const { return m_programs.Path() + name; }

private:
    void Copy(const char* built, const std::wstring& name) const
    {
        if (!CopyFileW(WindowsPathOf(built).c_str(), Program(name).c_str(), FALSE))
            throw std::runtime_error("cannot copy a program into the program folder");
    }

    ProgramFolder m_programs;
};

// A learner at the screen: the answers are picked with the mouse and "Ответить" is
// clicked, each step waited for until the window shows what it did.
class Learner {
public:
    Learner(const ExamdeskRun& run) : m_run(run) {}

    HWND Window() const { return m_run.MainWindow(); }
    HWND Control(int id) const { return GetDlgItem(Window(), id); }

    void Click(int answer) const
    {
        const HWND button = Control(IDC_FIRST_ANSWER + answer - 1);
        ASSERT_NE(button, nullptr) << "answer " << answer;
        ASSERT_TRUE(ClickCentreOf(button));
        EXPECT_TRUE(WaitUntil(Window(), [&] { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }))
            << "answer " << answer << " checked by its click";
    }

    // Waits for the next question, or for the end of the run after the last.
    void PressAnswer() const
    {
        const HWND asked = Control(IDC_FIRST_ANSWER);
        ASSERT_TRUE(ClickCentreOf(Control(IDC_ANSWER_BUTTON)));
        const bool next = WaitUntil(Window(), [&] {
            const HWND first = Control(IDC_FIRST_ANSWER);
            const bool buttonShown = IsWindowVisible(Control(IDC_ANSWER_BUTTON));
            return first == nullptr ? !buttonShown : first != asked && buttonShown;
        });
        const HWND box = m_run.ShownBox();
        EXPECT_TRUE(next) << "the question after the one of " << WindowText(asked) << "; a box says "
                          << (box ? MessageBoxText(box) : L"nothing");
    }

private:
    const ExamdeskRun& m_run;
};

using AnswerSteps = std::vector<std::function<void(const Learner&)>>;

std::function<void(const Learner&)> Choose(int answer)
{
    return [answer](const Learner& learner) {
        learner.Click(answer);
        learner.PressAnswer();
    };
}

// Signs the learner in, runs the test to its end and closes the program.
void TakeTest(const ClassFolder& folder, const std::wstring& name, const AnswerSteps& steps)
{
    ExamdeskRun run(folder.Programs());
    run.SignIn(name);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(run.ChooseTest(IDM_TESTS + 1, kTestName));
    const Learner learner(run);
    for (const auto& step : steps)
        ASSERT_NO_FATAL_FAILURE(step(learner));
    EXPECT_EQ(learner.Control(IDC_FIRST_ANSWER), nullptr) << "the run is over";
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0);
}

std::wstring TextOf(const std::wstring& path) { return Utf8ToText(ReadBytes(path)); }

// The journal's files copied where the browser's look finds them.
void KeepJournal(const ClassFolder& folder)
{
    const std::wstring kept = WindowsPathOf(JOURNEY_UNIX_FOLDER);
    RemoveTree(kept);
    CreateDirectoryW(kept.c_str(), nullptr);
    CreateDirectoryW((kept + L"Журнал_files").c_str(), nullptr);
    for (const std::wstring& file : {std::wstring(L"Журнал.html"), std::wstring(L"Журнал.csv"),
                                     std::wstring(L"Журнал_files\\test-1.html")})
        CopyFileW(folder.Program(file).c_str(), (kept + file).c_str(), FALSE);
}

}  // namespace

TEST(BankToJournal, AnImportedBankIsAnsweredAndTheJournalShowsTheClasssAnswers)
{
    const ClassFolder folder;
    const ConsoleOutcome import = RunConsoleProgramForText(
        folder.Program(L"Testpack.exe"), {L"import", WindowsPathOf(BANK_UNIX_PATH),
                                          folder.Programs().TestsPath() + L"nature.tst", L"--format", L"gift",
                                          L"--name", kTestName});
    ASSERT_EQ(import.status, 0u) << import.output << import.errors;

    ASSERT_NO_FATAL_FAILURE(TakeTest(folder, L"Андреева Катя", {Choose(1), Choose(1)}));
    ASSERT_NO_FATAL_FAILURE(TakeTest(folder, L"Борисов Дима", {Choose(2), Choose(2)}));
    ASSERT_NO_FATAL_FAILURE(TakeTest(folder, L"Волков Саша", {Choose(3), Choose(1)}));

    const ConsoleOutcome journal = RunConsoleProgramForText(folder.Program(L"Gradebook.exe"), {});
    ASSERT_EQ(journal.status, 0u) << journal.output << journal.errors;
    const std::wstring page = TextOf(folder.Program(L"Журнал_files\\test-1.html"));
    EXPECT_NE(page.find(L"<td>Какое из этих животных — млекопитающее?</td>"), std::wstring::npos);
    KeepJournal(folder);
}
