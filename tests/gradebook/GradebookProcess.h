// Gradebook.exe started as a process, its standard streams captured.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ConsoleProgram.h"

// The build's Gradebook.exe as the program sees it through Wine's Z: drive.
std::wstring GradebookPath();

// Runs the program at `program` with the arguments, each one quoted, and waits for it.
ConsoleOutcome RunGradebookProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);
