/*
 * Derives the program and tests folders from the command line, and the executable's folder from
 * the module path the system reports.
 */
#include "common/Folders.h"

#include <windows.h>

#include "common/Error.h"
#include "common/Files.h"

std::wstring ProgramFolderFromCommandLine(const std::wstring& commandLine)
{
    std::size_t separator = commandLine.rfind(L'\\');
    if (separator == std::wstring::npos)
        separator = commandLine.rfind(L'/');
    if (separator == std::wstring::npos)
        return std::wstring();
    // The leading quote shifts positions by one: in "C:\A\b.exe" the separator at 5 is also the
    // length of C:\A\.
    if (commandLine.front() == L'"')
        return commandLine.substr(1, separator);
    return commandLine.substr(0, separator + 1);
}

std::wstring GetProgramFolder() { return ProgramFolderFromCommandLine(GetCommandLineW()); }

std::wstring TestsFolderIn(const std::wstring& programFolder) { return programFolder + L"Tests\\"; }

std::wstring GetTestsFolder() { return TestsFolderIn(GetProgramFolder()); }

std::wstring GetExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        CheckLastError(length != 0);
        // A truncated path fills the buffer and returns its full size, so equality means another
        // try, 260 then 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FolderOfPath(path);
}
