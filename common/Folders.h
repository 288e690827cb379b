// The folders every data file is found from, worked out anew on each call.
#pragma once

#include <string>

// The folder part of a command line, up to and with its last separator; a leading
// double quote is not part of it. Empty when the line holds no separator.
std::wstring ProgramFolderFromCommandLine(const std::wstring& commandLine);

// The folder of the running program, ending in its separator, or empty.
std::wstring GetProgramFolder();

// The tests folder of a program folder: that folder followed by "Tests\".
std::wstring TestsFolderIn(const std::wstring& programFolder);

// The program folder followed by "Tests\".
std::wstring GetTestsFolder();

// The folder of the running program's file as the system knows it, ending in its
// separator, whatever the command line holds: for programs that take arguments, in which
// GetProgramFolder would find the separators of the arguments.
std::wstring GetExecutableFolder();
