/*
 * Writes text to the standard streams and reads keys from the console. All output passes through
 * WriteStandardText, which tests its stream anew at each call, so one stream may be a console
 * while the other is a pipe. GetConsoleMode serves as that test, since it fails on files and
 * pipes.
 */
#include "common/ConsoleText.h"

#include <string_view>

#include "common/TextEncoding.h"
#include "common/Version.h"

void WriteStandardText(DWORD stream, const std::wstring& text)
{
    // The standard handle belongs to the process, not to this function: it is not closed.
    const HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const std::string bytes = TextToUtf8(text, false);
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void WriteStandardLine(DWORD stream, const std::wstring& line) { WriteStandardText(stream, line + L"\r\n"); }

bool AnswerVersionRequest(const wchar_t* program, int argc, const wchar_t* const* argv)
{
    if (argc != 2 || std::wstring_view(argv[1]) != L"--version")
        return false;
    WriteStandardLine(STD_OUTPUT_HANDLE, std::wstring(program) + L" " + L"" EXAMDESK_VERSION_TEXT);
    return true;
}

bool HasConsoleOfItsOwn()
{
    DWORD processes[2] = {};
    DWORD mode = 0;
    // Room for two ids is enough: with a command prompt attached as well, the call returns 2 or
    // more.
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

void WaitForKeyPress(const std::wstring& prompt)
{
    WriteStandardText(STD_OUTPUT_HANDLE, prompt);
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // Keys typed before this point are dropped, so they cannot end the wait.
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record = {};
    DWORD read = 0;
    // Key releases and mouse events are read and passed over; a failed read ends the wait.
    while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
    }
}
