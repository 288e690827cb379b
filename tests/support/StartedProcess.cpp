/*
 * Starts a program in three steps: it is created suspended, put into a job shared by all processes
 * started here, and only then resumed. The job is set to kill its processes when its last handle
 * closes, which ties their lives to the test program's. Creation is retried for passing errors;
 * other failures, and those of the job, are thrown as std::runtime_error.
 */
#include "tests/support/StartedProcess.h"

#include <stdexcept>

#include "common/Error.h"
#include "common/TextEncoding.h"

namespace {

constexpr int kStartAttempts = 5;
constexpr DWORD kFirstRetryWaitMs = 100;

std::string ErrorText(DWORD error)
{
    return "error " + std::to_string(error) + " (" + TextToUtf8(CError(error, L"").Message(), false) + ")";
}

// The job of the test program, made at the first start. Its handle is closed as the test
// program ends, by the system when nothing of the program's own exit runs.
HANDLE TestProgramJob()
{
    static const CFileHandle job(CreateJobObjectW(nullptr, nullptr));
    if (!job.IsValid())
        throw std::runtime_error("cannot make the job of the test program: " + ErrorText(GetLastError()));
    // Set once, at the first call; later calls reuse the stored result.
    static const bool endsItsProcesses = [] {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        return SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits) != FALSE;
    }();
    if (!endsItsProcesses)
        throw std::runtime_error("cannot make the job of the test program end its processes");
    return job.Get();
}

// Started suspended, so that it runs nothing before it is in the job; the job is made
// first, so that a job that cannot be made leaves no process behind.
PROCESS_INFORMATION StartSuspended(std::wstring commandLine, const ProcessStart& how)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // One given handle is enough to turn on inheritance for the whole start, and the other then
    // stays null. The handles must themselves be inheritable for the program to use them.
    const bool inherits = how.output || how.errors;
    if (inherits) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = how.output;
        startup.hStdError = how.errors;
    }
    TestProgramJob();
    PROCESS_INFORMATION started = {};
    const DWORD result = StartWithRetries(
        [&] {
            // CreateProcessW may write into the command line, so it gets this function's own copy
            // and the caller's text stays whole for its error message.
            return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inherits, CREATE_SUSPENDED, nullptr,
                                  how.folder.empty() ? nullptr : how.folder.c_str(), &startup, &started)
                       ? ERROR_SUCCESS
                       : GetLastError();
        },
        kStartAttempts);
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("cannot start " + TextToUtf8(commandLine, false) + ": " + ErrorText(result));
    return started;
}

}  // namespace

bool IsPassingStartError(DWORD error)
{
    return error == ERROR_INTERNAL_ERROR || error == ERROR_NO_SYSTEM_RESOURCES || error == ERROR_NOT_ENOUGH_MEMORY ||
           error == ERROR_OUTOFMEMORY;
}

DWORD StartWithRetries(const std::function<DWORD()>& start, int attempts)
{
    DWORD result = start();
    // The first call is made whatever `attempts` is. With 5 attempts the waits are 100, 200, 300
    // and 400 ms, one second in all before the last error is returned.
    for (int attempt = 1; attempt < attempts && IsPassingStartError(result); ++attempt) {
        Sleep(kFirstRetryWaitMs * attempt);
        result = start();
    }
    return result;
}

// The private constructor has finished before this body runs, so the object counts as made and a
// throw below still destroys both handle members.
StartedProcess::StartedProcess(std::wstring commandLine, const ProcessStart& how)
    : StartedProcess(StartSuspended(commandLine, how))
{
    if (!AssignProcessToJobObject(TestProgramJob(), m_process.Get())) {
        // Read before TerminateProcess, which may replace the thread's last error.
        const DWORD error = GetLastError();
        // Outside the job nothing else would end this process, and it would stay suspended after
        // the test program is gone.
        TerminateProcess(m_process.Get(), 99);
        throw std::runtime_error("cannot put " + TextToUtf8(commandLine, false) + " into the job of the test program: " +
                                 ErrorText(error));
    }
    ResumeThread(m_thread.Get());
}

StartedProcess::StartedProcess(const PROCESS_INFORMATION& started)
    : m_process(started.hProcess), m_thread(started.hThread), m_id(started.dwProcessId)
{
}
