// A class on one program folder: many Examdesk sessions of one learner at once, with
// the teacher's Gradebook and Scorepeek reading the statistics file meanwhile, all real
// processes driven from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "tests/examdesk/ExamdeskProcess.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/ImmutableEntry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestThread.h"
#include "tests/support/WindowText.h"
#include "ui/Resource.h"

namespace {

const std::wstring kLearner = L"Петров Иван";

// One question; answer 1 is right.
const wchar_t kOneQuestion[] =
    L"<Test Name=\"Вопрос\"><Question Text=\"2 + 2 = ?\" RightAnswer=\"1\">"
    L"<Answer Text=\"4\"/><Answer Text=\"5\"/></Question></Test>";

constexpr UINT kPatienceMs = 60000;

std::wstring StatisticsOf(const ProgramFolder& folder) { return folder.Path() + kLearner + L".res"; }

// The right answers of the runs of a statistics file, in its order; a run's other
// attributes (its date, its answers) are not looked at.
std::vector<std::wstring> RightAnswersIn(const std::wstring& statistics)
{
    const std::wstring start = L"\t\t<Try RightAnswers=\"";
    std::vector<std::wstring> rights;
    for (const std::wstring& line : StatisticsLines(statistics)) {
        if (line.rfind(start, 0) == 0)
            rights.push_back(line.substr(start.size(), line.find(L'"', start.size()) - start.size()));
    }
    return rights;
}

using Sessions = std::vector<const ExamdeskRun*>;

// Sessions of the learner, each signed in and showing its main window.
std::vector<std::unique_ptr<ExamdeskRun>> StartSessions(const ProgramFolder& folder, int count)
{
    std::vector<std::unique_ptr<ExamdeskRun>> sessions;
    for (int index = 0; index < count; ++index)
        sessions.push_back(std::make_unique<ExamdeskRun>(folder));
    for (const auto& session : sessions) {
        session->SignIn(kLearner);
        if (!session->WaitForMainWindow())
            ADD_FAILURE() << "a main window did not show";
    }
    return sessions;
}

Sessions Pointers(const std::vector<std::unique_ptr<ExamdeskRun>>& started)
{
    Sessions sessions;
    for (const auto& session : started)
        sessions.push_back(session.get());
    return sessions;
}

// The texts of the boxes the sessions show now; each is closed, so that its session goes on.
std::vector<std::wstring> CloseBoxes(const Sessions& sessions)
{
    std::vector<std::wstring> texts;
    for (const ExamdeskRun* session : sessions) {
        if (const HWND box = session->ShownBox()) {
            texts.push_back(MessageBoxText(box));
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    return texts;
}

// Presses each session's "Ответить" from a thread of its own, all released at once, and
// waits until every press is handled: the sessions then save at one moment. A box shown
// meanwhile is closed and its text added to `boxes`.
void AnswerAtOnce(const Sessions& sessions, std::vector<std::wstring>& boxes)
{
    std::atomic<int> ready{0};
    std::atomic<int> done{0};
    std::vector<TestThread> presses;
    for (const ExamdeskRun* session : sessions) {
        const HWND button = GetDlgItem(session->MainWindow(), IDC_ANSWER_BUTTON);
        presses.emplace_back([&, button] {
            ++ready;
            while (ready.load() < static_cast<int>(sessions.size()))
                Sleep(0);
            SendMessageW(button, BM_CLICK, 0, 0);
            ++done;
        });
    }
    while (done.load() < static_cast<int>(sessions.size())) {
        for (std::wstring& text : CloseBoxes(sessions))
            boxes.push_back(std::move(text));
        Sleep(10);
    }
    for (TestThread& press : presses)
        press.Join();
}

// Gradebook and Scorepeek run again and again on the folder until stopped; each run that
// does not end as it should is written down.
class Readers {
public:
    Readers(const std::wstring& folder, const std::wstring& statistics)
        : m_thread([this, folder, statistics] { Run(folder, statistics); })
    {
    }
    ~Readers() { Stop(); }

    void Stop()
    {
        m_stop = true;
        m_thread.Join();
    }
    int Rounds() const { return m_rounds; }
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    void Run(const std::wstring& folder, const std::wstring& statistics)
    {
        const std::wstring gradebook = WindowsPathOf(GRADEBOOK_EXE);
        const std::wstring scorepeek = WindowsPathOf(SCOREPEEK_EXE);
        while (!m_stop) {
            const ConsoleRun journal = RunConsoleProgram(gradebook, {folder, m_output / L"Журнал.html"});
            if (journal.status != 0)
                m_failures.push_back("Gradebook " + std::to_string(journal.status) + ": " + journal.errors);
            const ConsoleRun peek = RunConsoleProgram(scorepeek, {statistics, m_output / L"peek.xml"});
            if (peek.status != 0)
                m_failures.push_back("Scorepeek " + std::to_string(peek.status) + ": " + peek.errors);
            ++m_rounds;
        }
    }

    TempFolder m_output;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_rounds{0};
    std::vector<std::string> m_failures;
    TestThread m_thread;
};

// Eight sessions of one learner finish a run at the same moment, 25 times over, while
// the teacher's programs read the file: every run is in the file, no save is refused,
// no reader fails and every session ends well.
TEST(SharedFolder, SessionsSavingAtOnceLoseNoRun)
{
    constexpr int kSessions = 8;
    constexpr int kRuns = 25;
    ProgramFolder folder;
    folder.AddTest(L"question.tst", kOneQuestion);
    const UINT command = folder.TestCommand(L"question.tst");
    const auto started = StartSessions(folder, kSessions);
    ASSERT_FALSE(HasFailure());
    const Sessions sessions = Pointers(started);

    std::unique_ptr<Readers> readers;
    std::vector<std::wstring> refused;
    for (int run = 0; run < kRuns; ++run) {
        for (const ExamdeskRun* session : sessions)
            ASSERT_TRUE(session->ChooseTest(command, L"Вопрос")) << "run " << run;
        // Every third session answers wrong, so the runs are not all alike.
        for (std::size_t index = 0; index < sessions.size(); ++index)
            SendMessageW(GetDlgItem(sessions[index]->MainWindow(), IDC_FIRST_ANSWER + (index % 3 == 0 ? 1 : 0)),
                         BM_CLICK, 0, 0);
        AnswerAtOnce(sessions, refused);
        if (!readers)
            readers = std::make_unique<Readers>(folder.Path(), StatisticsOf(folder));
    }
    readers->Stop();
    for (const ExamdeskRun* session : sessions) {
        PostMessageW(session->MainWindow(), WM_CLOSE, 0, 0);
        EXPECT_EQ(session->WaitForExit(), 0);
    }

    const std::vector<std::wstring> rights = RightAnswersIn(StatisticsOf(folder));
    const std::size_t wrongPerRound = (kSessions + 2) / 3;
    EXPECT_EQ(static_cast<std::size_t>(std::count(rights.begin(), rights.end(), L"1")), (kSessions - wrongPerRound) * kRuns);
    EXPECT_EQ(static_cast<std::size_t>(std::count(rights.begin(), rights.end(), L"0")), wrongPerRound * kRuns);
    EXPECT_EQ(refused, std::vector<std::wstring>());
    EXPECT_EQ(readers->Failures(), std::vector<std::string>());
    EXPECT_GT(readers->Rounds(), 0);
}

// Two sessions show the same picture question and repaint it a thousand times each:
// both read the picture at once, and neither may fail.
TEST(SharedFolder, SessionsPaintingOnePictureAtOnceGoOn)
{
    constexpr int kRepaints = 1000;
    ProgramFolder folder;
    WriteBytes(folder.TestsPath() + L"дом.bmp", BitmapBytes(64, 48, RGB(200, 40, 40)));
    folder.AddTest(L"picture.tst", L"<Test Name=\"Картинка\"><Question Text=\"Что это?\" RightAnswer=\"2\">"
                                   L"<Answer Text=\"Кот\"/><Answer Image=\"дом.bmp\"/></Question></Test>");
    const auto started = StartSessions(folder, 2);
    ASSERT_FALSE(HasFailure());
    const Sessions sessions = Pointers(started);
    for (const ExamdeskRun* session : sessions)
        ASSERT_TRUE(session->ChooseTest(folder.TestCommand(L"picture.tst"), L"Картинка"));

    std::vector<TestThread> painters;
    for (const ExamdeskRun* session : sessions) {
        const HWND window = session->MainWindow();
        painters.emplace_back([window] {
            for (int repaint = 0; repaint < kRepaints; ++repaint) {
                InvalidateRect(window, nullptr, FALSE);
                DWORD_PTR result = 0;
                if (!SendMessageTimeoutW(window, WM_PAINT, 0, 0, SMTO_NORMAL, kPatienceMs, &result))
                    return;
            }
        });
    }
    for (TestThread& painter : painters)
        painter.Join();

    EXPECT_EQ(CloseBoxes(sessions), std::vector<std::wstring>());
    for (const ExamdeskRun* session : sessions) {
        EXPECT_TRUE(session->IsRunning());
        // A finished run ends the session without the question about leaving it.
        session->Answer(2);
        PostMessageW(session->MainWindow(), WM_CLOSE, 0, 0);
        EXPECT_EQ(session->WaitForExit(), 0);
    }
}

// One run of the one-question test, answered right; the run is saved when it ends,
// and no box may show.
void FinishRun(const ExamdeskRun& session, const ProgramFolder& folder)
{
    ASSERT_TRUE(session.ChooseTest(folder.TestCommand(L"question.tst"), L"Вопрос"));
    SendMessageW(GetDlgItem(session.MainWindow(), IDC_FIRST_ANSWER), BM_CLICK, 0, 0);
    std::vector<std::wstring> boxes;
    AnswerAtOnce({&session}, boxes);
    EXPECT_EQ(boxes, std::vector<std::wstring>());
}

const std::wstring kOneRun = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Statistics>"
                             L"<Test Name=\"Вопрос\" QuestionNumber=\"1\"><Try RightAnswers=\"0\"/></Test></Statistics>";

class OneSession : public testing::Test {
protected:
    OneSession()
    {
        folder.AddTest(L"question.tst", kOneQuestion);
        WriteEncipheredFile(statistics, kOneRun);
        session.SignIn(kLearner);
        if (!session.WaitForMainWindow())
            ADD_FAILURE() << "the main window did not show";
    }
    void Close() const
    {
        PostMessageW(session.MainWindow(), WM_CLOSE, 0, 0);
        EXPECT_EQ(session.WaitForExit(), 0);
    }

    ProgramFolder folder;
    const std::wstring statistics = StatisticsOf(folder);
    ExamdeskRun session{folder};
};

// A session that finished nothing writes nothing at exit: what another session wrote
// after its sign-in stays byte for byte.
TEST_F(OneSession, ExitWithoutNewRunsLeavesTheFileAsAnotherLeftIt)
{
    WriteEncipheredFile(statistics, L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Statistics>"
                                    L"<Test Name=\"Вопрос\" QuestionNumber=\"1\"><Try RightAnswers=\"0\"/>"
                                    L"<Try RightAnswers=\"1\"/></Test></Statistics>");
    const std::string written = ReadBytes(statistics);
    Close();
    EXPECT_EQ(ReadBytes(statistics), written);
}

// A reader that opened the file without sharing its replacement (an older tool) holds
// it while the run ends: the replace waits for it and no box shows.
TEST_F(OneSession, SaveWaitsForAReaderThatHoldsTheFile)
{
    TestThread reader([this] {
        const CFileHandle held(
            CreateFileW(statistics.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(held.IsValid());
        Sleep(700);
    });
    Sleep(100);
    FinishRun(session, folder);
    reader.Join();
    EXPECT_EQ(RightAnswersIn(statistics), (std::vector<std::wstring>{L"0", L"1"}));
    Close();
}

// Damaged by another program after sign-in, the file is set aside at the next save and
// its history read at sign-in is kept.
TEST_F(OneSession, FileDamagedAfterSignInIsSetAsideAtTheSave)
{
    const std::string damaged = ReadBytes(statistics).substr(0, 60);
    WriteBytes(statistics, damaged);
    FinishRun(session, folder);
    EXPECT_EQ(ReadBytes(statistics + L".unreadable"), damaged);
    EXPECT_EQ(RightAnswersIn(statistics), (std::vector<std::wstring>{L"0", L"1"}));
    Close();
}

// Deleted under the session, or deleted and made anew by another session of the
// learner: either way the history the session read stays in the file.
TEST_F(OneSession, DeletedFileKeepsTheHistoryTheSessionRead)
{
    ASSERT_TRUE(DeleteFileW(statistics.c_str()));
    FinishRun(session, folder);
    EXPECT_EQ(RightAnswersIn(statistics), (std::vector<std::wstring>{L"0", L"1"}));

    ASSERT_TRUE(DeleteFileW(statistics.c_str()));
    {
        ExamdeskRun other(folder);
        other.SignIn(kLearner);
        ASSERT_NE(other.WaitForMainWindow(), nullptr);
        ASSERT_TRUE(other.ChooseTest(folder.TestCommand(L"question.tst"), L"Вопрос"));
        other.Answer(1);
        PostMessageW(other.MainWindow(), WM_CLOSE, 0, 0);
        EXPECT_EQ(other.WaitForExit(), 0);
    }
    EXPECT_EQ(RightAnswersIn(statistics), (std::vector<std::wstring>{L"1"}));
    FinishRun(session, folder);
    EXPECT_EQ(RightAnswersIn(statistics), (std::vector<std::wstring>{L"0", L"1", L"1", L"1"}));
    Close();
}

// "Выход" chosen while a save's box is open is not lost: the program ends once the box
// is closed, and its exit save then writes the run the failed save could not, after the
// history it read.
TEST_F(OneSession, ExitChosenWhileASaveBoxIsOpenEndsTheProgram)
{
    ASSERT_TRUE(DeleteFileW(statistics.c_str()));
    ASSERT_TRUE(CreateDirectoryW(statistics.c_str(), nullptr));
    ASSERT_TRUE(session.ChooseTest(folder.TestCommand(L"question.tst"), L"Вопрос"));
    PostMessageW(GetDlgItem(session.MainWindow(), IDC_FIRST_ANSWER), BM_CLICK, 0, 0);
    PostMessageW(GetDlgItem(session.MainWindow(), IDC_ANSWER_BUTTON), BM_CLICK, 0, 0);
    const HWND box = session.WaitForErrorBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box).rfind(L"Не удается сохранить данные пользователя в файл: \"" + statistics, 0), 0u);
    PostMessageW(session.MainWindow(), WM_COMMAND, IDM_EXIT, 0);
    ASSERT_TRUE(RemoveDirectoryW(statistics.c_str()));
    Sleep(100);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(RightAnswersIn(statistics), (std::vector<std::wstring>{L"0", L"1"}));
}

// What keeps every save of the learner from taking its lock, made for real before the
// session starts: said at sign-in and at the save that fails, with where it is; the
// session keeps its runs, and the first save after the obstacle is gone writes them all.
struct SaveObstacle {
    const char* title;
    bool folderAtTheLock;
};

void PrintTo(const SaveObstacle& obstacle, std::ostream* out) { *out << obstacle.title; }

class SaveObstacles : public testing::TestWithParam<SaveObstacle> {};

TEST_P(SaveObstacles, AreToldAtSignInAndTheRunsAreSavedOnceTheyAreGone)
{
    ProgramFolder folder;
    folder.AddTest(L"question.tst", kOneQuestion);
    const std::wstring lock = folder.Path() + kLearner + L".lck";
    std::unique_ptr<ImmutableEntry> protection;
    std::wstring cause;
    if (GetParam().folderAtTheLock) {
        ASSERT_TRUE(CreateDirectoryW(lock.c_str(), nullptr));
        cause = L"на месте файла блокировки \"" + lock + L"\" стоит папка";
    } else {
        protection = std::make_unique<ImmutableEntry>(folder.Path());
        ASSERT_TRUE(protection->Holds()) << "the folder cannot be kept from writing here";
        cause = L"в папку программы \"" + folder.Path() + L"\" нельзя записывать";
    }
    ExamdeskRun session(folder);
    session.SignIn(kLearner);
    const HWND warning = session.WaitForErrorBox();
    ASSERT_NE(warning, nullptr) << "nothing was said at sign-in";
    EXPECT_EQ(MessageBoxText(warning).rfind(L"Результаты тестов не удастся сохранить: " + cause, 0), 0u)
        << TextToUtf8(MessageBoxText(warning), false);
    PostMessageW(warning, WM_COMMAND, IDOK, 0);
    ASSERT_NE(session.WaitForMainWindow(), nullptr);

    ASSERT_TRUE(session.ChooseTest(folder.TestCommand(L"question.tst"), L"Вопрос"));
    PostMessageW(GetDlgItem(session.MainWindow(), IDC_FIRST_ANSWER), BM_CLICK, 0, 0);
    PostMessageW(GetDlgItem(session.MainWindow(), IDC_ANSWER_BUTTON), BM_CLICK, 0, 0);
    const HWND box = session.WaitForErrorBox();
    ASSERT_NE(box, nullptr) << "the failed save said nothing";
    EXPECT_EQ(MessageBoxText(box).rfind(L"Не удается сохранить результаты: " + cause, 0), 0u)
        << TextToUtf8(MessageBoxText(box), false);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The run ends once the box is closed, and its "Ответить" goes; the next run starts
    // only then.
    for (int waited = 0; waited < static_cast<int>(kPatienceMs) &&
                         (session.ShownBox() || IsWindowVisible(GetDlgItem(session.MainWindow(), IDC_ANSWER_BUTTON)));
         waited += 10)
        Sleep(10);

    protection.reset();
    RemoveDirectoryW(lock.c_str());
    FinishRun(session, folder);
    EXPECT_EQ(RightAnswersIn(StatisticsOf(folder)), (std::vector<std::wstring>{L"1", L"1"}));
    PostMessageW(session.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(session.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveObstacles,
                         testing::Values(SaveObstacle{"FolderAtTheLocksPath", true},
                                         SaveObstacle{"FolderThatRefusesNewFiles", false}),
                         [](const testing::TestParamInfo<SaveObstacle>& info) { return info.param.title; });

}  // namespace
