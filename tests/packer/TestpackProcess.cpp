/*
 * Both overloads end in the same captured run; the shorter one supplies the built Testpack's path,
 * converted from its Unix form.
 */
#include "tests/packer/TestpackProcess.h"

std::wstring TestpackPath() { return WindowsPathOf(TESTPACK_UNIX_PATH); }

ConsoleOutcome RunTestpackProcess(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    return RunConsoleProgramForText(program, arguments);
}

ConsoleOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments)
{
    return RunConsoleProgramForText(TestpackPath(), arguments);
}
