// Testpack.exe of the build, started as a process with its standard streams captured.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ConsoleProgram.h"

// Runs Testpack with the arguments, each one quoted, and waits for it to end.
ConsoleOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments);

// The same with another copy of the program, such as one placed in a folder of a test's.
ConsoleOutcome RunTestpackProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);

// Testpack.exe of the build, as the program sees its path.
std::wstring TestpackPath();
