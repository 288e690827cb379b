#include "tests/packer/TestpackProcess.h"

#include <stdexcept>

#include "common/Handles.h"
#include "common/TextEncoding.h"

namespace {

std::wstring CommandLineOf(const std::vector<std::wstring>& arguments)
{
    std::wstring line = L"\"" + WinePathOf(TESTPACK_UNIX_PATH) + L"\"";
    for (const std::wstring& argument : arguments)
        line += L" \"" + argument + L"\"";
    return line;
}

std::string ReadToEnd(HANDLE pipe)
{
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &read, nullptr) && read != 0)
        bytes.append(chunk, read);
    return bytes;
}

}  // namespace

std::wstring WinePathOf(const std::string& unixPath)
{
    std::wstring path = L"Z:" + Utf8ToText(unixPath);
    for (wchar_t& unit : path)
        if (unit == L'/')
            unit = L'\\';
    return path;
}

ProcessOutcome RunTestpackProcess(const std::vector<std::wstring>& arguments)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        throw std::runtime_error("cannot make a pipe");
    const CFileHandle reader(readEnd);
    PROCESS_INFORMATION started = {};
    {
        const CFileHandle writer(writeEnd);
        SetHandleInformation(reader.Get(), HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = writer.Get();
        std::wstring line = CommandLineOf(arguments);
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
            throw std::runtime_error("cannot start Testpack.exe");
    }
    // The parent's copy of the write end is closed above, so the read ends with the program.
    const CFileHandle process(started.hProcess);
    const CFileHandle thread(started.hThread);
    const std::string errors = ReadToEnd(reader.Get());
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.Get(), &status);
    return {status, Utf8ToText(errors)};
}
