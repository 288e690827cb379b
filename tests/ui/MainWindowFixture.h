// The real main window of Examdesk inside the test program, with a Tests folder beside
// the program for the catalogue to find.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The Tests folder beside the test program, removed with its content.
class ProgramTestsFolder {
public:
    ProgramTestsFolder();
    ~ProgramTestsFolder();
    ProgramTestsFolder(const ProgramTestsFolder&) = delete;
    ProgramTestsFolder& operator=(const ProgramTestsFolder&) = delete;

    // Writes a test file, enciphered as the program reads it; returns its path.
    std::wstring Add(const std::wstring& fileName, const std::wstring& xml) const;
    std::wstring Path(const std::wstring& fileName) const;
};

// A test file's text: a test of one question with the given answer elements.
std::wstring OneQuestionTest(const std::wstring& name, const std::wstring& answers);

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window as the program does; fails the test when it cannot.
    HWND MakeWindow();

    // Makes the window, brings it to the front and chooses the first test of its menu, as
    // a learner does; gives the program's accelerators, for its message loop.
    HACCEL OpenFirstTest();

    // The number of the checked answer among the first `answers`, 0 for none.
    int CheckedAnswer(int answers) const;

    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
};

struct MenuEntry {
    std::wstring text;
    UINT id;
    bool separator;
    bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> MenuEntries(HMENU menu);
