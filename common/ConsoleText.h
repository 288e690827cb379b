// Text of the console programs on their standard streams.
#pragma once

#include <windows.h>

#include <string>

// Writes the text to STD_OUTPUT_HANDLE or STD_ERROR_HANDLE: as wide text when the
// stream is a console (whatever its code page), as UTF-8 when it is a file or a pipe.
// A stream that takes nothing is left at that: there is nowhere to report it.
void WriteStandardText(DWORD stream, const std::wstring& text);
// The same with the line's end, CR LF, after the text.
void WriteStandardLine(DWORD stream, const std::wstring& line);

// True when the program's only argument is "--version" (argv[0] being its own name); the
// line "<program> <version>" is then written on standard output, and the program ends
// with status 0.
bool AnswerVersionRequest(const wchar_t* program, int argc, const wchar_t* const* argv);

// True when the console was made for this process alone and the output goes to it, as
// when the program was started from Explorer rather than from a command prompt or by a
// program that reads its output: the window closes with it.
bool HasConsoleOfItsOwn();

// Shows the prompt and waits until a key is pressed in the console.
void WaitForKeyPress(const std::wstring& prompt);
