// A console program of the build started as a process, as a user starts it from a
// command prompt, with what it writes on its standard streams captured.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// A path as the build names it (forward slashes) as a program here sees it: backslashes,
// and a Unix absolute path on Wine's drive Z:.
std::wstring WindowsPathOf(std::string_view buildPath);

struct ConsoleRun {
    DWORD status = 0;
    // The bytes the program wrote on standard output and on standard error.
    std::string output;
    std::string errors;
};

// Runs the program with the arguments, each one quoted, and waits for it to end. Its
// standard streams are files of a temporary folder of their own, read when it has ended.
ConsoleRun RunConsoleProgram(const std::wstring& program, const std::vector<std::wstring>& arguments);

// A run of a program that writes text, its streams read as the UTF-8 it writes to files.
struct ConsoleOutcome {
    DWORD status = 0;
    std::wstring output;
    std::wstring errors;
};

ConsoleOutcome RunConsoleProgramForText(const std::wstring& program, const std::vector<std::wstring>& arguments);
