#include "tests/packer/TestpackProcess.h"

#include "common/TextEncoding.h"
#include "tests/support/ConsoleProgram.h"

ProcessOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments)
{
    const ConsoleRun run = RunConsoleProgram(WindowsPathOf(TESTPACK_UNIX_PATH), arguments);
    return {run.status, Utf8ToText(run.errors)};
}
