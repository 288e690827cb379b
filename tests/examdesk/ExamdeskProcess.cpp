/*
 * Copies the built program into a temporary folder, starts it there and works it from outside
 * through window messages. Windows are found by enumerating the top-level ones and keeping those
 * of the started process; the waits repeat that look until a window shows, the process ends or the
 * patience runs out. WaitForMainWindow must come before ChooseTest, WaitForTest and Answer,
 * because they use the handle it stores.
 */
#include "tests/examdesk/ExamdeskProcess.h"

#include <algorithm>
#include <stdexcept>

#include "common/Cipher.h"
#include "common/Folders.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/SignInDriver.h"
#include "tests/support/WindowText.h"
#include "ui/Resource.h"

namespace {

// How long a window or the end of the program is waited for before the test gives up;
// only a hang ever takes this long.
constexpr int kPatienceMs = 30000;
constexpr int kPollMs = 10;

// The build names it relative to the test program.
std::wstring BuiltExamdesk() { return GetProgramFolder() + WindowsPathOf(EXAMDESK_FROM_TESTS); }

// Carried through EnumWindows as its LPARAM. The strings are borrowed, so they must outlive the
// enumeration; a null caption accepts any.
struct WindowSearch {
    DWORD processId;
    const std::wstring* className;
    const std::wstring* caption;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // A window is found once it shows: a dialog shows after its controls are made.
    if (owner != search->processId || ClassName(window) != *search->className || !IsWindowVisible(window))
        return TRUE;
    if (search->caption && WindowText(window) != *search->caption)
        return TRUE;
    // Returning FALSE ends the enumeration at the first match and makes EnumWindows itself return
    // FALSE, so callers judge by found, not by its result.
    search->found = window;
    return FALSE;
}

}  // namespace

ProgramFolder::ProgramFolder()
{
    if (!CopyFileW(BuiltExamdesk().c_str(), (m_folder.Path() + L"Examdesk.exe").c_str(), FALSE))
        throw std::runtime_error("cannot copy Examdesk.exe into the program folder");
    CreateDirectoryW(TestsPath().c_str(), nullptr);
}

void ProgramFolder::AddTest(const std::wstring& fileName, const std::wstring& xml) const
{
    WriteEncipheredFile(TestsPath() + fileName, xml);
}

UINT ProgramFolder::TestCommand(const std::wstring& fileName) const { return TestCommandIn(TestsPath(), fileName); }

// Commands count from IDM_TESTS + 1 in search order: the third file gets IDM_TESTS + 3. A file
// added later can shift the others, so ask once the folder is complete.
UINT TestCommandIn(const std::wstring& testsFolder, const std::wstring& fileName)
{
    const std::vector<std::wstring> files = FilesInSearchOrder(testsFolder, L"*.tst");
    const auto found = std::find(files.begin(), files.end(), fileName);
    return found == files.end() ? 0 : IDM_TESTS + 1 + static_cast<UINT>(found - files.begin());
}

ExamdeskRun::ExamdeskRun(const std::wstring& programFolder)
    : m_process(L"\"" + programFolder + L"Examdesk.exe\"", {.folder = programFolder})
{
}

ExamdeskRun::~ExamdeskRun()
{
    if (WaitForSingleObject(m_process.Handle(), 0) == WAIT_TIMEOUT)
        TerminateProcess(m_process.Handle(), 99);
}

HWND ExamdeskRun::WaitForWindow(const std::wstring& className, const std::wstring* caption) const
{
    for (int waited = 0; waited < kPatienceMs; waited += kPollMs) {
        WindowSearch search{m_process.Id(), &className, caption, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        // This is also the pause between looks: it lasts kPollMs while the program runs, but
        // returns at once when it has ended and no window can come.
        if (WaitForSingleObject(m_process.Handle(), kPollMs) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// Looks once without waiting. The class is the system's for dialogs, so the sign-in dialog counts
// as well as a message box.
HWND ExamdeskRun::ShownBox() const
{
    const std::wstring className = L"#32770";
    WindowSearch search{m_process.Id(), &className, nullptr, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ExamdeskRun::IsRunning() const { return WaitForSingleObject(m_process.Handle(), 0) == WAIT_TIMEOUT; }

HWND ExamdeskRun::WaitForSignIn() const { return WaitForWindow(L"#32770", &kSignInCaption); }

HWND ExamdeskRun::WaitForMainWindow() const
{
    m_mainWindow = WaitForWindow(L"EXAMDESK", nullptr);
    return m_mainWindow;
}

HWND ExamdeskRun::WaitForErrorBox() const
{
    const std::wstring caption = L"Ошибка";
    return WaitForWindow(L"#32770", &caption);
}

void ExamdeskRun::SignIn(const std::wstring& name) const
{
    const HWND dialog = WaitForSignIn();
    if (!dialog)
        throw std::runtime_error("the sign-in dialog did not show");
    TypeName(name)(dialog);
    Press(IDOK)(dialog);
}

// Posted, not sent, so a question box opened by the command cannot block the caller. Before the
// same test is chosen again its last run must be over and the button hidden, or WaitForTest would
// accept the old screen.
bool ExamdeskRun::ChooseTest(UINT command, const std::wstring& testName) const
{
    PostMessageW(m_mainWindow, WM_COMMAND, command, 0);
    return WaitForTest(testName);
}

bool ExamdeskRun::WaitForTest(const std::wstring& testName) const
{
    for (int waited = 0; waited < kPatienceMs; waited += kPollMs) {
        // A message sent to the window is taken only between its handlers, so a question
        // being painted is painted whole before the window is looked at. The "Ответить"
        // button is shown last, when the whole question is on the screen.
        SendMessageTimeoutW(m_mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr);
        if (WindowText(m_mainWindow) == testName && IsWindowVisible(GetDlgItem(m_mainWindow, IDC_ANSWER_BUTTON)))
            return true;
        Sleep(kPollMs);
    }
    return false;
}

// Answers count from 1: number 2 clicks IDC_FIRST_ANSWER + 1. Both clicks are sent, so the choice
// is handled before the button is pressed, and a modal box opened by the press holds this call
// until it is closed.
void ExamdeskRun::Answer(int number) const
{
    SendMessageW(GetDlgItem(m_mainWindow, IDC_FIRST_ANSWER + number - 1), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(m_mainWindow, IDC_ANSWER_BUTTON), BM_CLICK, 0, 0);
}

int ExamdeskRun::WaitForExit() const
{
    if (WaitForSingleObject(m_process.Handle(), kPatienceMs) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(m_process.Handle(), &code);
    return static_cast<int>(code);
}

void ExamdeskRun::Terminate() const
{
    TerminateProcess(m_process.Handle(), 99);
    // TerminateProcess returns before the process is gone; the wait lets callers go on after its
    // end.
    WaitForSingleObject(m_process.Handle(), kPatienceMs);
}

std::vector<std::wstring> StatisticsLines(const std::wstring& path)
{
    const std::wstring text = ReadEncipheredFile(path);
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(L"\r\n"); end != std::wstring::npos; end = text.find(L"\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // Text after the last line end is marked, so a comparison shows the missing end: "a\r\nb"
    // gives "a" and "b <- no line end", while "a\r\n" gives just "a".
    if (start < text.size())
        lines.push_back(text.substr(start) + L" <- no line end");
    return lines;
}
