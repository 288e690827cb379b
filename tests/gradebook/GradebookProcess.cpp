/*
 * Binds the shared console helpers to Gradebook.exe, whose Unix build path becomes a Windows one.
 */
#include "tests/gradebook/GradebookProcess.h"

std::wstring GradebookPath() { return WindowsPathOf(GRADEBOOK_UNIX_PATH); }

ConsoleOutcome RunGradebookProcess(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    return RunConsoleProgramForText(program, arguments);
}
