#include "common/Folders.h"

#include <windows.h>

std::wstring ProgramFolderFromCommandLine(const std::wstring& commandLine)
{
    std::size_t separator = commandLine.rfind(L'\\');
    if (separator == std::wstring::npos)
        separator = commandLine.rfind(L'/');
    if (separator == std::wstring::npos)
        return std::wstring();
    if (commandLine.front() == L'"')
        return commandLine.substr(1, separator);
    return commandLine.substr(0, separator + 1);
}

std::wstring GetProgramFolder() { return ProgramFolderFromCommandLine(GetCommandLineW()); }

std::wstring GetTestsFolder() { return GetProgramFolder() + L"Tests\\"; }
