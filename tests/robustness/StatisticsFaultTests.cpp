// Faults around the user's statistics file while a session reads and writes it: after
// each one the earlier statistics are still whole (in place or set aside), or the
// newest whole version is in place; the file is never a cut document.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "model/Results.h"
#include "model/StatisticsText.h"
#include "tests/robustness/InputRun.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/StartedProcess.h"
#include "tests/support/StatisticsUser.h"
#include "tests/support/TempFolder.h"

namespace {

// Carries the request to the helper process as "path|process id of the starter".
constexpr const wchar_t* kHoldVariable = L"EXAMDESK_ROBUSTNESS_HOLD";
// In milliseconds, one minute. It bounds the waits on both sides, so that neither process hangs
// for good when the other one fails.
constexpr DWORD kPatience = 60000;

// The id is always that of the starting process. The helper receives it in the request and so
// arrives at the same two names, while other test runs get names of their own.
std::wstring EventName(const wchar_t* what, DWORD processId)
{
    return std::wstring(L"Local\\examdesk-robustness-") + what + L"-" + IntToText(static_cast<int>(processId), 10);
}

// This test program started again, running only the helper below, which holds the file
// open without sharing until it is told to let go.
class FileHeldByAnotherProcess {
public:
    // Both events exist before the helper starts, because the helper only opens them and would
    // fail if they were not there. They are manual-reset and start unset, so a signal given before
    // the other side waits is not lost.
    explicit FileHeldByAnotherProcess(const std::wstring& path)
        : m_held(CreateEventW(nullptr, TRUE, FALSE, EventName(L"held", GetCurrentProcessId()).c_str())),
          m_release(CreateEventW(nullptr, TRUE, FALSE, EventName(L"release", GetCurrentProcessId()).c_str()))
    {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        // The helper test is disabled so that an ordinary run passes it by; the filter and the
        // switch for disabled tests together run it alone. The quotes keep a program path with
        // spaces in one piece.
        std::wstring commandLine = L"\"" + std::wstring(program) +
                                   L"\" --gtest_brief=1 --gtest_also_run_disabled_tests "
                                   L"--gtest_filter=FileHolder.DISABLED_HoldsTheNamedFileUntilReleased";
        // A child gets a copy of the environment when it is created. The variable is therefore set
        // just before the start and removed right after, so that processes started later do not
        // take themselves for holders.
        SetEnvironmentVariableW(kHoldVariable, (path + L"|" + IntToText(static_cast<int>(GetCurrentProcessId()), 10)).c_str());
        m_process = std::make_unique<StartedProcess>(commandLine);
        SetEnvironmentVariableW(kHoldVariable, nullptr);
        const HANDLE waits[] = {m_held.Get(), m_process->Handle()};
        // Index 0 is the event, so this is true only when the helper has reported that it holds
        // the file. If the helper ends first or the wait times out, it is false.
        m_holding = WaitForMultipleObjects(2, waits, FALSE, kPatience) == WAIT_OBJECT_0;
    }

    ~FileHeldByAnotherProcess()
    {
        // Waiting for the helper to end, and not just signalling it, means that its handle to the
        // file is closed when the destructor returns. A case can then count on the file being free
        // at once.
        SetEvent(m_release.Get());
        if (m_process)
            WaitForSingleObject(m_process->Handle(), kPatience);
    }

    FileHeldByAnotherProcess(const FileHeldByAnotherProcess&) = delete;
    FileHeldByAnotherProcess& operator=(const FileHeldByAnotherProcess&) = delete;

    // The constructor does not throw when the helper fails to get the file, so a case has to check
    // this before relying on the fault.
    bool Holding() const { return m_holding; }

private:
    CFileHandle m_held;
    CFileHandle m_release;
    std::unique_ptr<StartedProcess> m_process;
    bool m_holding = false;
};

// The other process's side: runs only when started by FileHeldByAnotherProcess.
TEST(FileHolder, DISABLED_HoldsTheNamedFileUntilReleased)
{
    wchar_t value[2048] = {};
    if (GetEnvironmentVariableW(kHoldVariable, value, 2048) == 0)
        GTEST_SKIP() << "started without a file to hold";
    const std::wstring request = value;
    // The last bar is the separator, since the process id after it consists of digits only.
    const std::size_t bar = request.rfind(L'|');
    const std::wstring path = request.substr(0, bar);
    const DWORD parent = static_cast<DWORD>(TextToInt(request.substr(bar + 1)));
    CFileHandle held(OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(L"held", parent).c_str()));
    CFileHandle release(OpenEventW(SYNCHRONIZE, FALSE, EventName(L"release", parent).c_str()));
    // Share mode 0 makes any other attempt to open the file fail until this handle is closed.
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // Checked before the signal is given: if something could not be opened, this process ends
    // unsignalled, and the starter sees that through the process handle instead of waiting its
    // full minute.
    ASSERT_TRUE(file.IsValid() && held.IsValid() && release.IsValid());
    SetEvent(held.Get());
    WaitForSingleObject(release.Get(), kPatience);
}

std::wstring ProgramFile(const std::wstring& name) { return GetProgramFolder() + name; }

// A missing file and a folder of that name both give nullopt, while an empty file gives an empty
// string.
std::optional<std::string> BytesIfAny(const std::wstring& path)
{
    if (!FileExists(path) || (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return ReadBytes(path);
}

std::wstring Composed(const TriesMap& tries, const QuestionNumbersMap& numbers)
{
    return ComposeStatisticsText(tries, numbers);
}

const TriesMap kOldTries = {{L"Старый тест", {{3}, {1}}}};
const QuestionNumbersMap kOldNumbers = {{L"Старый тест", 5}};

// What one session did, and the texts the file may hold after it.
struct Session {
    std::wstring user;
    std::wstring path;
    // The bytes that must survive. Empty when the case starts without a file, and replaced by a
    // case that damages the file itself.
    std::optional<std::string> oldBytes;
};

// One run of the program as its objects do it: sign in, one finished run, exit.
void RunSession(const std::wstring& user, const std::wstring& test, std::int32_t right,
                const std::function<void(Results&)>& beforeExit = {})
{
    // Lives until the function returns, so beforeExit runs with the run already added and the
    // object's destructor still to come. That is the point where a case can start or lift a fault.
    Results results;
    results.SignIn(user);
    results.AddTry(test, right, 4);
    if (beforeExit)
        beforeExit(results);
}

struct FaultCase {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* title;
    // Sets up the fault and runs the session(s); the old file is written before.
    std::function<void(Session&)> run;
    // The statistics (beyond the old ones) that some whole version in place may hold.
    std::vector<TriesMap> newRuns;
    // The rows below fill the fields by position, so the order from here on matters: a row that
    // sets the refusal must also give the two fields before it.
    bool oldFile = true;
    std::wstring userSuffix;
    // The session is refused at sign-in, which is its report.
    bool refusedAtSignIn = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the title; otherwise it would
// print the row as raw bytes.
void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.title; }

// Works on a copy and adds the run at the end, as a later session would, creating the entry for a
// test not seen before.
TriesMap With(TriesMap tries, const std::wstring& test, std::int32_t right)
{
    tries[test].push_back({right});
    return tries;
}

// 4 is the number of questions RunSession passes for each new test. The old test's number is
// always included, even when the tries lack it, which does no harm: a number without tries is not
// written to the document.
QuestionNumbersMap NumbersOf(const TriesMap& tries)
{
    QuestionNumbersMap numbers = kOldNumbers;
    for (const auto& [name, runs] : tries) {
        if (!numbers.count(name))
            numbers[name] = 4;
    }
    return numbers;
}

std::vector<FaultCase> FaultCases()
{
    const TriesMap newRun = {{L"Новый тест", {{2}}}};
    return {
        {"ReadOnlyFile",
         [](Session& s) {
             // The attribute is taken off again afterwards, because Windows does not delete a
             // read-only file.
             SetFileAttributesW(s.path.c_str(), FILE_ATTRIBUTE_READONLY);
             RunSession(s.user, L"Новый тест", 2);
             SetFileAttributesW(s.path.c_str(), FILE_ATTRIBUTE_NORMAL);
         },
         {newRun}},
        {"FileHeldByAnotherProcessThroughoutTheSession",
         [](Session& s) {
             // The holder outlives RunSession, so the file is closed to the session from sign-in
             // to the end of its Results.
             FileHeldByAnotherProcess holder(s.path);
             ASSERT_TRUE(holder.Holding());
             RunSession(s.user, L"Новый тест", 2);
         },
         {newRun}},
        {"FileHeldByAnotherProcessAtSignInOnly",
         [](Session& s) {
             // Resetting the holder waits for the helper to end, so the file is free again before
             // the session's Results is destroyed.
             auto holder = std::make_unique<FileHeldByAnotherProcess>(s.path);
             ASSERT_TRUE(holder->Holding());
             RunSession(s.user, L"Новый тест", 2, [&](Results&) { holder.reset(); });
         },
         {newRun}},
        {"FileHeldByAnotherProcessAtExitOnly",
         [](Session& s) {
             // Declared outside the callback so that it is still holding the file when RunSession
             // destroys its Results. A holder local to the callback would let go before that.
             std::unique_ptr<FileHeldByAnotherProcess> holder;
             RunSession(s.user, L"Новый тест", 2, [&](Results&) {
                 holder = std::make_unique<FileHeldByAnotherProcess>(s.path);
                 EXPECT_TRUE(holder->Holding());
             });
         },
         {newRun}},
        {"LeftoverTemporaryFilesOfACutSave",
         [](Session& s) {
             // Both names match the "~*" that the test looks for at the end, so the case removes
             // them itself; only files left by the session would then be found.
             const std::wstring leftovers[] = {ProgramFile(L"~1"), ProgramFile(L"~a0b1")};
             for (const std::wstring& leftover : leftovers)
                 WriteBytes(leftover, ReadBytes(s.path).substr(0, 37));
             RunSession(s.user, L"Новый тест", 2);
             for (const std::wstring& leftover : leftovers)
                 DeleteFileW(leftover.c_str());
         },
         {newRun}},
        {"OldFileIsACutDocument",
         [](Session& s) {
             // From here on the damaged bytes count as the old statistics. They cannot be merged
             // with the new run, so they must turn up unchanged in one of the user's files.
             s.oldBytes = s.oldBytes->substr(0, s.oldBytes->size() / 3);
             WriteBytes(s.path, *s.oldBytes);
             RunSession(s.user, L"Новый тест", 2);
         },
         {newRun}},
        {"TwoProcessesOfOneUserEndingOneAfterTheOther",
         [](Session& s) {
             // Both sign in before either adds a run, so both start from the same old file. The
             // three entries below allow for the first run, the second, or both together, each
             // with or without the old statistics.
             auto first = std::make_unique<Results>();
             first->SignIn(s.user);
             auto second = std::make_unique<Results>();
             second->SignIn(s.user);
             first->AddTry(L"Новый тест", 2, 4);
             second->AddTry(L"Другой тест", 1, 4);
             first.reset();
             second.reset();
         },
         {newRun, {{L"Другой тест", {{1}}}}, {{L"Новый тест", {{2}}}, {L"Другой тест", {{1}}}}}},
        // A name whose file the file system could not hold is refused at sign-in, before
        // a run could be lost: nothing is written.
        {"UserNameLongerThanAFileNameMayBe",
         [](Session& s) { EXPECT_THROW(RunSession(s.user, L"Новый тест", 2), CError); }, {}, false,
         std::wstring(300, L'ж'), true},
        {"UserNameOfTheLongestTheDialogTakes",
         [](Session& s) { EXPECT_THROW(RunSession(s.user, L"Новый тест", 2), CError); }, {}, false,
         std::wstring(1000, L'x'), true},
    };
}

class StatisticsFaults : public testing::TestWithParam<FaultCase> {
protected:
    // Must stay above the two references, which are bound to its members when the fixture is
    // constructed.
    const StatisticsUser m_owner{L"robust-", GetParam().userSuffix};
    const std::wstring& m_user = m_owner.name;
    const std::wstring& m_path = m_owner.path;
};

// Survived: the file in place, if any, is one whole version; and the old statistics
// are in it, or their bytes were kept (in place or set aside).
std::string SurvivalFault(const Session& session, const std::vector<TriesMap>& newRuns)
{
    // Two lists are built: whole has every text that may stand in place, merged only those that
    // include the old statistics. For one new run, whole is old, old + new, and new alone; the
    // last is missing from merged, so finding it in place means that the old bytes must lie
    // elsewhere.
    const std::optional<std::string> current = BytesIfAny(session.path);
    std::vector<std::wstring> whole = {Composed(kOldTries, kOldNumbers)};
    std::vector<std::wstring> merged = whole;
    for (const TriesMap& runs : newRuns) {
        TriesMap all = kOldTries;
        for (const auto& [name, records] : runs)
            for (const TryRecord& record : records)
                all = With(all, name, record.rightAnswers);
        merged.push_back(Composed(all, NumbersOf(all)));
        whole.push_back(merged.back());
        whole.push_back(Composed(runs, NumbersOf(runs)));
    }
    std::wstring text;
    if (current) {
        text = ReadEncipheredFile(session.path);
        if (std::find(whole.begin(), whole.end(), text) == whole.end())
            return "the file in place is not a whole version: " + Narrow(text);
    }
    // Nothing more to prove when there was no old file, or when the one in place already includes
    // the old statistics.
    if (!session.oldBytes || (current && std::find(merged.begin(), merged.end(), text) != merged.end()))
        return std::string();
    // The pattern matches the .res file itself as well as the names set aside from it. Bytes are
    // compared and not text, so that a file that cannot be read as a document also counts as kept.
    for (const std::wstring& name : FilesIn(GetProgramFolder(), session.user + L".res*")) {
        if (BytesIfAny(ProgramFile(name)) == session.oldBytes)
            return std::string();
    }
    return "the earlier statistics are gone";
}

TEST_P(StatisticsFaults, EarlierOrNewestStatisticsSurviveWhole)
{
    const FaultCase& row = GetParam();
    Session session{m_user, m_path, std::nullopt};
    if (row.oldFile) {
        {
            // The inner block ends the writer before the file is checked and its bytes are read.
            Results writer;
            writer.userName = m_user;
            for (const auto& [name, runs] : kOldTries)
                for (const TryRecord& run : runs)
                    writer.AddTry(name, run.rightAnswers, kOldNumbers.at(name));
        }
        ASSERT_TRUE(FileExists(m_path));
        session.oldBytes = ReadBytes(m_path);
    }
    // Taken after the old file is written, so that only what the case itself leaves behind counts.
    const HeldResources before = TakeHeldResources();
    std::vector<CaughtBox> boxes;
    {
        // As in RunInput, the catcher is gone before the second count. An ASSERT that fails inside
        // a case leaves only its lambda, and the checks below still run.
        MessageBoxCatcher catcher;
        row.run(session);
        boxes = catcher.Boxes();
    }
    const std::string leaks = DescribeLeaks(before, TakeHeldResources());
    const std::string lost = SurvivalFault(session, row.newRuns);
    bool boxesExpected = true;
    for (const CaughtBox& box : boxes) {
        const bool reading = box.text.starts_with(L"Не удается загрузить данные пользователя из файла: \"" + m_path);
        const bool writing = box.text.starts_with(L"Не удается сохранить данные пользователя в файл: \"" + m_path);
        // One flag for all boxes: a single box with another caption, or about something other than
        // loading or saving this very file, clears it for good.
        boxesExpected = boxesExpected && box.caption == L"Ошибка" && (reading || writing);
    }
    // Later checks overwrite earlier ones, so lost data outranks a leak and a leak outranks a
    // wrong report. A refusal at sign-in counts as reported although it comes as an exception and
    // may show no box.
    Outcome outcome = boxes.empty() && !row.refusedAtSignIn ? Outcome::Loaded : Outcome::Reported;
    if (!boxesExpected)
        outcome = Outcome::WrongReport;
    if (!leaks.empty())
        outcome = Outcome::Leaked;
    if (!lost.empty())
        outcome = Outcome::DataLost;
    // Recorded before the expectations, so the tally has the outcome of failing cases too.
    Record("statistics faults", outcome);
    EXPECT_EQ(lost, "");
    EXPECT_EQ(leaks, "");
    // If one box was unexpected, the texts of all of them are printed, which shows it in its
    // context.
    for (const CaughtBox& box : boxes)
        EXPECT_TRUE(boxesExpected) << Narrow(box.text);
    EXPECT_TRUE(FilesIn(GetProgramFolder(), L"~*").empty()) << "a temporary file was left behind";
}

// Uses the title in place of a running index, so a case can be picked by name with the test
// filter.
INSTANTIATE_TEST_SUITE_P(Cases, StatisticsFaults, testing::ValuesIn(FaultCases()),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.title; });

}  // namespace
