// Gradebook.exe started as a process, its standard streams captured.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The build's Gradebook.exe as the program sees it through Wine's Z: drive.
std::wstring GradebookPath();

struct GradebookOutcome {
    DWORD status = 0;
    std::wstring output;
    std::wstring errors;
};

// Runs the program at `program` with the arguments, each one quoted, and waits for it.
GradebookOutcome RunGradebookProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);
