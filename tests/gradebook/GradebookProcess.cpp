#include "tests/gradebook/GradebookProcess.h"

#include <stdexcept>

#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "tests/support/DataFiles.h"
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

}  // namespace

std::wstring GradebookPath()
{
    std::wstring path = L"Z:" + Utf8ToText(GRADEBOOK_UNIX_PATH);
    for (wchar_t& unit : path) {
        if (unit == L'/')
            unit = L'\\';
    }
    return path;
}

GradebookOutcome RunGradebookProcess(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    TempFolder streams;
    std::wstring commandLine = Quoted(program);
    for (const std::wstring& argument : arguments)
        commandLine += L" " + Quoted(argument);
    GradebookOutcome outcome;
    {
        const CFileHandle output(CreateStreamFile(streams / L"out"));
        const CFileHandle errors(CreateStreamFile(streams / L"err"));
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output.Get();
        startup.hStdError = errors.Get();
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process))
            throw std::runtime_error("Gradebook.exe did not start");
        const CFileHandle processHandle(process.hProcess);
        const CFileHandle threadHandle(process.hThread);
        WaitForSingleObject(processHandle.Get(), INFINITE);
        GetExitCodeProcess(processHandle.Get(), &outcome.status);
    }
    outcome.output = Utf8ToText(ReadBytes(streams / L"out"));
    outcome.errors = Utf8ToText(ReadBytes(streams / L"err"));
    return outcome;
}
