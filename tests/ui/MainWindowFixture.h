// The real main window of Examdesk inside the test program, with a Tests folder beside
// the program for the catalogue to find.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RealInput.h"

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

    // Puts the keys into the input queue and runs the program's message loop, with its
    // accelerators, until they and all they caused are handled.
    void Type(const std::vector<Key>& keys);
    // Chooses the test of that file from "Тесты" with F10 and the arrows, as the guide tells.
    void ChooseTestByKeys(const std::wstring& fileStem);
    // The number of the answer on the screen whose radio button is checked; 0 for none.
    int CheckedNumber() const;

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
