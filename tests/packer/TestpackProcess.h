// Testpack.exe of the build, started as a process with its standard error captured.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ProcessOutcome {
    DWORD status;
    // What the program wrote on standard error, as text.
    std::wstring errors;
};

// Runs Testpack with the arguments, each one quoted, and waits for it to end.
ProcessOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments);
