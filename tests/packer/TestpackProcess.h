// Testpack.exe of the build, started as a process with its standard streams captured.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ProcessOutcome {
    DWORD status;
    // What the program wrote on standard error and standard output, as text.
    std::wstring errors;
    std::wstring output;
};

// Runs Testpack with the arguments, each one quoted, and waits for it to end.
ProcessOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments);

// The same with another copy of the program, such as one placed in a folder of a test's.
ProcessOutcome RunTestpackProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);

// Testpack.exe of the build, as the program sees its path.
std::wstring TestpackPath();
