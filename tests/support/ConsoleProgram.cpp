/*
 * Runs a program to its end with its two output streams sent to files, then returns the exit
 * status with what those files hold. The program and its arguments are quoted into one command
 * line, the files are opened as inheritable handles, and the wait has no time limit, so a program
 * that hangs holds up its caller. The text variant runs the byte variant and decodes its result.
 */
#include "tests/support/ConsoleProgram.h"

#include <algorithm>

#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "tests/support/DataFiles.h"
#include "tests/support/StartedProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// For the caller's holder at once: a file the started program inherits as a stream.
HANDLE CreateStreamFile(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

// Quoted so that the program receives it unchanged: backslashes that end the argument
// would otherwise escape the closing quote.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"" + argument;
    for (auto unit = argument.rbegin(); unit != argument.rend() && *unit == L'\\'; ++unit)
        quoted += L'\\';
    return quoted + L"\"";
}

std::wstring CommandLineOf(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    std::wstring line = Quoted(program);
    for (const std::wstring& argument : arguments)
        line += L" " + Quoted(argument);
    return line;
}

DWORD RunToEnd(std::wstring commandLine, HANDLE output, HANDLE errors)
{
    const StartedProcess process(std::move(commandLine), {.output = output, .errors = errors});
    WaitForSingleObject(process.Handle(), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.Handle(), &status);
    return status;
}

}  // namespace

std::wstring WindowsPathOf(std::string_view buildPath)
{
    std::wstring path = Utf8ToText(std::string(buildPath));
    std::replace(path.begin(), path.end(), L'/', L'\\');
    // So /tmp/a becomes Z:\tmp\a, while the relative bin/a becomes bin\a and gets no drive.
    return path.starts_with(L'\\') ? L"Z:" + path : path;
}

ConsoleRun RunConsoleProgram(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    const TempFolder streams;
    ConsoleRun run;
    {
        // The inner scope closes both handles before the files are read; the folder, declared
        // outside it, lasts until both reads are done.
        const CFileHandle output(CreateStreamFile(streams / L"out"));
        const CFileHandle errors(CreateStreamFile(streams / L"err"));
        run.status = RunToEnd(CommandLineOf(program, arguments), output.Get(), errors.Get());
    }
    run.output = ReadBytes(streams / L"out");
    run.errors = ReadBytes(streams / L"err");
    return run;
}

ConsoleOutcome RunConsoleProgramForText(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    const ConsoleRun run = RunConsoleProgram(program, arguments);
    return {run.status, Utf8ToText(run.output), Utf8ToText(run.errors)};
}
