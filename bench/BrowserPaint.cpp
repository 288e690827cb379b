/*
 * Times page loads in a Linux browser by starting a Python script from under Wine and reading back
 * its result file. FirstPaintTimes turns the paths into Unix ones, starts the script, polls for
 * the file and parses one line of numbers per page. The process handle plays no part in the
 * waiting.
 */
#include "bench/BrowserPaint.h"

#include <windows.h>

#include <sstream>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// How long the browser may take for all its rounds.
constexpr ULONGLONG kPatienceMs = 600000;

using UnixFileName = char*(__cdecl*)(const wchar_t*);

// The Unix path Wine maps a Windows path to.
std::wstring UnixPathOf(const std::wstring& path)
{
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Only Wine's kernel32 exports this function, so a null address means plain Windows.
    if (unixFileName == nullptr)
        Refuse(L"the browser is measured only under Wine");
    char* unixPath = unixFileName(path.c_str());
    CheckState(unixPath != nullptr);
    const std::wstring converted = Utf8ToText(unixPath);
    // The string comes from the process heap and is the caller's to free, once its text has been
    // converted.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return converted;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// Wine starts a Unix program but gives no handle to wait on: the script's result file,
// renamed into place when whole, is waited for instead.
void WaitForFile(const std::wstring& path)
{
    // Ten minutes for the whole run, looked at every 100 ms. The file is tested before the clock,
    // so a result that is already there is taken even late.
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    while (!IsExistingFile(path)) {
        if (GetTickCount64() > deadline)
            Refuse(L"the browser gave no first paint");
        Sleep(100);
    }
}

// Reads numbers up to the first thing that is not one: "12.5 13" gives two times, an empty line an
// empty series.
Series SeriesOfLine(const std::string& line)
{
    std::istringstream numbers(line);
    Series times;
    for (double time = 0.0; numbers >> time;)
        times.push_back(time);
    return times;
}

}  // namespace

std::vector<Series> FirstPaintTimes(const std::vector<std::wstring>& pages, int rounds)
{
    const TempFolder folder;
    const std::wstring result = folder / L"first-paint.txt";
    // The script's arguments in order: the number of rounds, the result file, then the pages.
    std::wstring command = L"/usr/bin/python3 " + Quoted(Utf8ToText(BENCH_PAINT_SCRIPT)) + L" " +
                           std::to_wstring(rounds) + L" " + Quoted(UnixPathOf(result));
    for (const std::wstring& page : pages)
        command += L" " + Quoted(UnixPathOf(page));
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    // CreateProcessW may write into the command line it is given, so it gets the string's own
    // mutable buffer.
    CheckLastError(CreateProcessW(L"/usr/bin/python3", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &started) != FALSE);
    const CFileHandle process(started.hProcess);
    const CFileHandle thread(started.hThread);
    WaitForFile(result);

    std::istringstream lines(ReadBytes(result));
    std::vector<Series> times;
    for (std::string line; std::getline(lines, line);)
        times.push_back(SeriesOfLine(line));
    // Series are matched to pages by position alone, so a missing or extra line must stop the run.
    CheckState(times.size() == pages.size());
    return times;
}
