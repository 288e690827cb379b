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
#include "tests/support/KindControls.h"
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
bool WaitUntil(HWND window, const std::function<bool()>& condition, int patienceMs = kPatienceMs)
{
    for (int waited = 0; waited < patienceMs; waited += kPollMs) {
        if (condition() && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr) != 0 &&
            condition())
            return true;
        Sleep(kPollMs);
    }
    return false;
}

// How long a click is given to show its effect before it is taken as lost, and how often
// it is tried. Another program of the display taking the activation between the press and
// the release of the button takes the click with it, as it would on a desktop.
constexpr int kClickPatienceMs = 3000;
constexpr int kClickAttempts = 3;

// Clicks until the window shows the click's effect.
bool ClickUntil(HWND window, const std::function<bool()>& click, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < kClickAttempts; ++attempt) {
        // A click that found the window not yet as it expected is tried again too.
        click();
        if (WaitUntil(window, done, kClickPatienceMs))
            return true;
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

// A learner at the screen: radio buttons and check boxes clicked, words and numbers typed,
// entries chosen in drop-down lists, and "Ответить" clicked, each step waited for until
// the window shows what it did.
class Learner {
public:
    Learner(const ExamdeskRun& run) : m_run(run) {}

    HWND Window() const { return m_run.MainWindow(); }
    HWND Control(int id) const { return GetDlgItem(Window(), id); }

    // The radio button or check box of the question on the screen that shows the text.
    HWND AnswerShowing(const std::wstring& text) const
    {
        for (int id = IDC_FIRST_ANSWER; const HWND button = Control(id); ++id) {
            if (WindowText(button) == text)
                return button;
        }
        ADD_FAILURE() << "no answer shows " << text;
        return nullptr;
    }

    void Click(const std::wstring& answer) const
    {
        const HWND button = AnswerShowing(answer);
        ASSERT_NE(button, nullptr);
        ExpectChecked(button, answer, [&] { return ClickCentreOf(button); });
    }

    void Check(const std::wstring& answer) const
    {
        const HWND box = AnswerShowing(answer);
        ASSERT_NE(box, nullptr);
        ExpectChecked(box, answer, [&] { return ClickCheckMark(box, m_settle); });
    }

    void Type(const std::wstring& text) const
    {
        const HWND field = Control(IDC_ANSWER_FIELD);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(TypeIntoField(field, text, m_settle));
        EXPECT_TRUE(WaitUntil(Window(), [&] { return FieldTextOf(field) == text; })) << text;
    }

    // The entry showing the text chosen in the list of that row, from 0.
    void Choose(int row, const std::wstring& entry) const
    {
        const HWND list = Control(IDC_FIRST_LIST + row);
        ASSERT_NE(list, nullptr) << "row " << row;
        const int number = static_cast<int>(SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>(entry.c_str())));
        ASSERT_GT(number, 0) << entry;
        EXPECT_TRUE(ClickUntil(Window(), [&] { return ChooseWithMouse(list, number, m_settle); },
                               [&] { return ChosenEntryOf(list) == number; }))
            << entry;
    }

    // Waits for the next question, or for the end of the run after the last.
    void PressAnswer() const
    {
        const HWND asked = Control(IDC_ANSWER_BUTTON);
        const HWND first = FirstControl();
        const bool next = ClickUntil(Window(), [&] { return ClickCentreOf(asked); }, [&] {
            const HWND now = FirstControl();
            const bool buttonShown = IsWindowVisible(asked);
            return now == nullptr ? !buttonShown : now != first && buttonShown;
        });
        const HWND box = m_run.ShownBox();
        EXPECT_TRUE(next) << "the question after the one of " << WindowText(first) << "; a box says "
                          << (box ? MessageBoxText(box) : L"nothing");
    }

private:
    // The first control of the question's answers, whatever its kind.
    HWND FirstControl() const
    {
        for (const int id : {IDC_FIRST_ANSWER, IDC_ANSWER_FIELD, IDC_FIRST_LIST}) {
            if (const HWND control = Control(id))
                return control;
        }
        return nullptr;
    }

    void ExpectChecked(HWND button, const std::wstring& answer, const std::function<bool()>& click) const
    {
        EXPECT_TRUE(ClickUntil(Window(), click, [&] { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }))
            << answer << " checked by its click";
    }

    const ExamdeskRun& m_run;
    // Messages sent to the window return once it has taken what came before them: the
    // input is handled a message at a time between them.
    const Settle m_settle = [this] {
        for (int round = 0; round < 8; ++round)
            SendMessageTimeoutW(Window(), WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr);
    };
};

using Step = std::function<void(const Learner&)>;

// A question answered: its answers given, then "Ответить".
Step Answer(std::function<void(const Learner&)> give)
{
    return [give = std::move(give)](const Learner& learner) {
        ASSERT_NO_FATAL_FAILURE(give(learner));
        learner.PressAnswer();
    };
}

Step Choose(std::wstring answer)
{
    return Answer([answer](const Learner& learner) { learner.Click(answer); });
}

Step Check(std::vector<std::wstring> answers)
{
    return Answer([answers](const Learner& learner) {
        for (const std::wstring& answer : answers)
            ASSERT_NO_FATAL_FAILURE(learner.Check(answer));
    });
}

Step Type(std::wstring text)
{
    return Answer([text](const Learner& learner) { learner.Type(text); });
}

// A matching's left items, in the file's order, each given the right item of that text.
Step Match(std::vector<std::wstring> rightItems)
{
    return Answer([rightItems](const Learner& learner) {
        for (std::size_t row = 0; row < rightItems.size(); ++row)
            ASSERT_NO_FATAL_FAILURE(learner.Choose(static_cast<int>(row), rightItems[row]));
    });
}

// An order's items put in the places they are shown in, from the top: never the right
// order, which the screen does not show.
Step PlaceAsShown(int items)
{
    return Answer([items](const Learner& learner) {
        for (int row = 0; row < items; ++row)
            ASSERT_NO_FATAL_FAILURE(learner.Choose(row, std::to_wstring(row + 1)));
    });
}

using AnswerSteps = std::vector<Step>;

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

// The bank of every kind (tests/packer/banks/gift-kinds.txt) as the class answers it: the
// test counts points (an order worth 2, answers worth half), so each run's are recorded
// and the journal shows them; its essay is skipped at import.
TEST(BankToJournal, AnImportedBankOfEveryKindIsAnsweredAndTheJournalShowsThePointsAndTheWrongAnswers)
{
    const ClassFolder folder;
    const ConsoleOutcome import = RunConsoleProgramForText(
        folder.Program(L"Testpack.exe"), {L"import", WindowsPathOf(BANK_UNIX_PATH),
                                          folder.Programs().TestsPath() + L"nature.tst", L"--format", L"gift",
                                          L"--name", kTestName});
    ASSERT_EQ(import.status, 0u) << import.output << import.errors;

    ASSERT_NO_FATAL_FAILURE(TakeTest(folder, L"Андреева Катя",
                                     {Choose(L"Дельфин"), Check({L"Окунь", L"Щука"}), Choose(L"Неверно"),
                                      Type(L"Москва"), Choose(L"прилетают"), Type(L"8"), Type(L"100,5"), Type(L"92"),
                                      Match({L"телёнок", L"жеребёнок", L"ягнёнок"}), PlaceAsShown(3)}));
    ASSERT_NO_FATAL_FAILURE(TakeTest(folder, L"Борисов Дима",
                                     {Choose(L"Окунь"), Check({L"Окунь", L"Дельфин"}), Choose(L"Верно"),
                                      Type(L"масква"), Choose(L"улетают"), Type(L"6"), Type(L"90"), Type(L"91"),
                                      Match({L"жеребёнок", L"телёнок", L"ягнёнок"}), PlaceAsShown(3)}));
    ASSERT_NO_FATAL_FAILURE(TakeTest(folder, L"Волков Саша",
                                     {Choose(L"Окунь"), Check({L"Дельфин", L"Окунь"}), Choose(L"Неверно"),
                                      Type(L"  МОСКВА "), Choose(L"прилетают"), Type(L"6,0"), Type(L"100"),
                                      Type(L"93"), Match({L"жеребёнок", L"телёнок", L"котёнок"}), PlaceAsShown(3)}));

    // Nobody put the order right: 9, 1 and 4.5 of the 11 points.
    const std::wstring statistics = StatisticsLines(folder.Program(L"Волков Саша.res"))[3];
    EXPECT_NE(statistics.find(L" Points=\"4.5\" MaxPoints=\"11\""), std::wstring::npos) << statistics;
    EXPECT_NE(statistics.find(L" Responses=\"|1,3||  МОСКВА ||6,0|100|93|2,1,4|"), std::wstring::npos) << statistics;

    const ConsoleOutcome journal = RunConsoleProgramForText(folder.Program(L"Gradebook.exe"), {});
    ASSERT_EQ(journal.status, 0u) << journal.output << journal.errors;
    const std::wstring page = TextOf(folder.Program(L"Журнал_files\\test-1.html"));
    const std::wstring expected[] = {
        L"<tr><td>Андреева Катя</td><td>1</td><td>Баллы: 9 из 11",
        L"<tr><td>Борисов Дима</td><td>1</td><td>Баллы: 1 из 11",
        L"<tr><td>Волков Саша</td><td>1</td><td>Баллы: 4,5 из 11",
        L"<td>Какое животное — млекопитающее?</td>",
        L"<td>«Окунь»: 2 из 3</td>",
        L"<td>«Окунь; Дельфин»: 2 из 3</td>",
        L"<td>«масква»: 1 из 3</td>",
        L"<td>«6»: 2 из 3</td>",
        L"<td>«корова → жеребёнок»: 2 из 3<br>«лошадь → телёнок»: 2 из 3<br>«овца → котёнок»: 1 из 3</td>",
        L"<div>9. Сопоставьте животных и их детёнышей. — «корова → жеребёнок; лошадь → телёнок; овца → котёнок»</div>",
    };
    for (const std::wstring& piece : expected)
        EXPECT_NE(page.find(piece), std::wstring::npos) << piece;
    KeepJournal(folder);
}
