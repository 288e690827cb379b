#include "tests/packer/TestpackProcess.h"

#include "common/TextEncoding.h"
#include "tests/support/ConsoleProgram.h"

std::wstring TestpackPath() { return WindowsPathOf(TESTPACK_UNIX_PATH); }

ProcessOutcome RunTestpackProcess(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    const ConsoleRun run = RunConsoleProgram(program, arguments);
    return {run.status, Utf8ToText(run.errors), Utf8ToText(run.output)};
}

ProcessOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments)
{
    return RunTestpackProcess(TestpackPath(), arguments);
}
