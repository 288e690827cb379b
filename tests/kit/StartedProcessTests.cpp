#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/Handles.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/StartedProcess.h"

namespace {

// Set for the copies of this program that the tests below start, so that their sides
// run only there.
constexpr const wchar_t* kHelperVariable = L"EXAMDESK_KIT_HELPER";

bool IsHelper() { return GetEnvironmentVariableW(kHelperVariable, nullptr, 0) != 0; }

std::wstring ThisProgram()
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return program;
}

std::wstring OnlyTheTest(const wchar_t* test) { return std::wstring(L"--gtest_filter=") + test; }

const wchar_t* const kRunsLong = L"StartedProcessSide.DISABLED_RunsForMinutes";
const wchar_t* const kDiesOfAThread = L"StartedProcessSide.DISABLED_StartsALongRunAndDiesOfAThreadsException";

// A program that would run far longer than any test.
TEST(StartedProcessSide, DISABLED_RunsForMinutes)
{
    if (!IsHelper())
        GTEST_SKIP() << "started by hand";
    Sleep(300000);
}

// A test program that starts a long run and then ends as a test program ended on a busy
// machine: an exception thrown inside a thread of a test, std::terminate.
TEST(StartedProcessSide, DISABLED_StartsALongRunAndDiesOfAThreadsException)
{
    if (!IsHelper())
        GTEST_SKIP() << "started by hand";
    const StartedProcess longRun(L"\"" + ThisProgram() + L"\" --gtest_also_run_disabled_tests " + OnlyTheTest(kRunsLong));
    std::printf("long run %lu\n", longRun.Id());
    std::fflush(stdout);
    std::thread([] { throw std::runtime_error("a console program did not start"); }).join();
}

DWORD LongRunIn(const std::string& output)
{
    const std::string mark = "long run ";
    const std::size_t at = output.find(mark);
    return at == std::string::npos ? 0 : static_cast<DWORD>(std::stoul(output.substr(at + mark.size())));
}

// The processes a test program started end when it ends, even when nothing of its own
// exit runs.
TEST(StartedProcess, EndsWhenTheTestProgramEndsThroughTerminate)
{
    SetEnvironmentVariableW(kHelperVariable, L"1");
    const ConsoleRun helper = RunConsoleProgram(ThisProgram(), {L"--gtest_also_run_disabled_tests", OnlyTheTest(kDiesOfAThread)});
    SetEnvironmentVariableW(kHelperVariable, nullptr);
    EXPECT_NE(helper.status, 0u) << "the helper did not die";
    const DWORD longRun = LongRunIn(helper.output);
    ASSERT_NE(longRun, 0u) << helper.output << helper.errors;

    const CFileHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, longRun));
    // A process that has ended and been released cannot be opened any more.
    if (!process.IsValid())
        return;
    const bool ended = WaitForSingleObject(process.Get(), 10000) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended) << "the long run outlived the program that started it";
    if (!ended)
        TerminateProcess(process.Get(), 99);
}

TEST(StartedProcess, NamesTheProgramThatCannotStart)
{
    try {
        const StartedProcess missing(L"\"Z:\\no such folder\\Nothing.exe\"");
        FAIL() << "a missing program started";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("cannot start \"Z:\\no such folder\\Nothing.exe\": error ", 0), 0u) << message;
    }
}

// A start that fails for a passing reason is tried again; one refused for good is not.
TEST(StartWithRetries, TriesAgainOnlyWhatMayPass)
{
    struct Case {
        std::vector<DWORD> results;
        DWORD outcome;
        std::size_t tries;
    };
    const Case cases[] = {
        {{0}, 0, 1},
        {{ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR, 0}, 0, 3},
        {{ERROR_NO_SYSTEM_RESOURCES, 0}, 0, 2},
        {{ERROR_FILE_NOT_FOUND, 0}, ERROR_FILE_NOT_FOUND, 1},
        {{ERROR_ACCESS_DENIED, 0}, ERROR_ACCESS_DENIED, 1},
        {{ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR, ERROR_INTERNAL_ERROR, 0}, ERROR_INTERNAL_ERROR, 3},
    };
    for (const Case& item : cases) {
        std::size_t tries = 0;
        const DWORD outcome = StartWithRetries([&] { return item.results[tries++]; }, 3);
        EXPECT_EQ(outcome, item.outcome) << "after " << item.results.front();
        EXPECT_EQ(tries, item.tries) << "after " << item.results.front();
    }
}

}  // namespace
