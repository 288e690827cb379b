#include "tests/gradebook/GradebookProcess.h"

#include "common/TextEncoding.h"
#include "tests/support/ConsoleProgram.h"

std::wstring GradebookPath() { return WindowsPathOf(GRADEBOOK_UNIX_PATH); }

GradebookOutcome RunGradebookProcess(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    const ConsoleRun run = RunConsoleProgram(program, arguments);
    return {run.status, Utf8ToText(run.output), Utf8ToText(run.errors)};
}
