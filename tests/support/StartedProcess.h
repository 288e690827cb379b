// A process a test starts. Each one is put into the test program's job before it runs
// its first instruction, and the system closes that job when the test program ends,
// however it ends: after its last test, through std::terminate, or killed by CTest at
// its timeout. The job then ends every process in it, so that no started program
// outlives the test program and keeps CTest waiting on its output pipe.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "common/Handles.h"

struct ProcessStart {
    // The started program's current folder; empty for the test program's own.
    std::wstring folder;
    // Files the program inherits as its standard output and error; none when null.
    HANDLE output = nullptr;
    HANDLE errors = nullptr;
};

class StartedProcess {
public:
    // Starts the command line; a start that the system refuses for a passing reason is
    // tried again a few times. Throws std::runtime_error, naming the error, when the
    // program cannot be started.
    explicit StartedProcess(std::wstring commandLine, const ProcessStart& how = {});
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    HANDLE Handle() const { return m_process.Get(); }
    DWORD Id() const { return m_id; }

private:
    explicit StartedProcess(const PROCESS_INFORMATION& started);

    CFileHandle m_process;
    CFileHandle m_thread;
    DWORD m_id;
};

// Whether a failed start may succeed when tried again: the system was short of
// something for a moment (error 1359 comes under load on Wine), not refusing the program.
bool IsPassingStartError(DWORD error);

// Calls `start` until it succeeds, fails with an error that is not a passing one, or has
// failed `attempts` times, waiting a little longer after each passing failure; `start`
// returns 0 on success or the error. Returns the last result.
DWORD StartWithRetries(const std::function<DWORD()>& start, int attempts);
