// Examdesk.exe started from a program folder of its own, and the ways a user works it,
// done from outside the process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/StartedProcess.h"
#include "tests/support/TempFolder.h"

// A temporary program folder: a copy of the built Examdesk.exe and a Tests folder.
class ProgramFolder {
public:
    ProgramFolder();

    const std::wstring& Path() const { return m_folder.Path(); }
    std::wstring TestsPath() const { return m_folder.Path() + L"Tests\\"; }
    // Writes a test file as the program reads it.
    void AddTest(const std::wstring& fileName, const std::wstring& xml) const;
    UINT TestCommand(const std::wstring& fileName) const;

private:
    TempFolder m_folder;
};

// The command of the "Тесты" item for a file of a tests folder: the items follow the
// directory search. 0 when the file is not there.
UINT TestCommandIn(const std::wstring& testsFolder, const std::wstring& fileName);

class ExamdeskRun {
public:
    explicit ExamdeskRun(const ProgramFolder& folder) : ExamdeskRun(folder.Path()) {}
    // Starts the Examdesk.exe of a program folder (ending in its separator).
    explicit ExamdeskRun(const std::wstring& programFolder);
    // Ends a program that a failed test left running; the test program's job ends it when
    // the test program ends first.
    ~ExamdeskRun();
    ExamdeskRun(const ExamdeskRun&) = delete;
    ExamdeskRun& operator=(const ExamdeskRun&) = delete;

    // A visible top-level window of the program of that class and, when given, that
    // caption; null when none shows.
    HWND WaitForWindow(const std::wstring& className, const std::wstring* caption) const;
    HWND WaitForSignIn() const;
    HWND WaitForMainWindow() const;
    HWND WaitForErrorBox() const;
    // A message box or dialog of the program showing now, or null.
    HWND ShownBox() const;
    bool IsRunning() const;

    void SignIn(const std::wstring& name) const;
    // Picks the item and waits until the test's first question is on the screen; false when
    // it does not come.
    bool ChooseTest(UINT command, const std::wstring& testName) const;
    // Waits until the test's first question is on the screen.
    bool WaitForTest(const std::wstring& testName) const;
    // Checks the radio button of the answer and presses "Ответить".
    void Answer(int number) const;

    // The exit code, or -1 when the program did not end.
    int WaitForExit() const;
    // Ends the program at once, as a power cut would: nothing of its own exit runs.
    void Terminate() const;

    HWND MainWindow() const { return m_mainWindow; }

private:
    StartedProcess m_process;
    mutable HWND m_mainWindow = nullptr;
};

// The lines of a deciphered statistics file, without their line ends.
std::vector<std::wstring> StatisticsLines(const std::wstring& path);
