// The editor's real window inside the test program, driven by real keys and clicks
// through the message loop, with its boxes caught and its file dialogs answered by
// typing, as a teacher would.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/TestFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestThread.h"

class EditorWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window with a new test, or with the file; it has the focus.
    void Start(const std::wstring& path = L"");

    void Type(const std::vector<Key>& keys);
    void TypeText(const std::wstring& text);
    // Tab until the control has the focus; fails the test when it never gets it.
    void TabTo(int id);
    // Answers the next dialog captioned so, once it shows, by typing the text and Enter.
    void AnswerDialogWith(const std::wstring& caption, const std::wstring& text);

    HWND Control(int id) const { return GetDlgItem(m_window, id); }
    int FocusedId() const;
    std::wstring TextOf(int id) const;
    std::vector<std::wstring> ListLines(int id) const;
    std::wstring Caption() const;

    // The file at path as the editor reads it again.
    static TestNode Saved(const std::wstring& path) { return OpenTest(path).tree; }

    HINSTANCE m_instance = nullptr;
    HACCEL m_keys = nullptr;
    HWND m_window = nullptr;
    std::optional<MessageBoxCatcher> m_boxes;
    std::vector<TestThread> m_replies;
};

Key Ctrl(WORD code, bool shift = false);
