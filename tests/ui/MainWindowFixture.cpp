/*
 * Puts up the real main window for the tests and works it from the keyboard. SetUp loads the
 * window's title and class name and registers the class, MakeWindow creates the window and keeps
 * its handle, and Type and the methods built on it then act on that window, so they come after
 * MakeWindow. Title, class name and catalogue are process-wide, so TearDown resets the process
 * state between tests.
 */
#include "tests/ui/MainWindowFixture.h"

#include <iterator>

#include "common/Folders.h"
#include "model/ProcessObjects.h"
#include "tests/support/DataFiles.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/Resource.h"

// A folder that is there already is used as it stands, and the destructor still removes it whole.
ProgramTestsFolder::ProgramTestsFolder() { CreateDirectoryW(GetTestsFolder().c_str(), nullptr); }

ProgramTestsFolder::~ProgramTestsFolder() { RemoveTree(GetTestsFolder()); }

std::wstring ProgramTestsFolder::Add(const std::wstring& fileName, const std::wstring& xml) const
{
    WriteEncipheredFile(Path(fileName), xml);
    return Path(fileName);
}

std::wstring ProgramTestsFolder::Path(const std::wstring& fileName) const { return GetTestsFolder() + fileName; }

// Both strings go into the XML unescaped, so the caller escapes them. The first answer is the
// right one.
std::wstring OneQuestionTest(const std::wstring& name, const std::wstring& answers)
{
    return L"<Test Name=\"" + name + L"\"><Question Text=\"Что выбрать?\" RightAnswer=\"1\">" + answers +
           L"</Question></Test>";
}

void MainWindowTest::SetUp()
{
    m_instance = GetModuleHandleW(nullptr);
    LoadStringW(m_instance, IDS_APP_TITLE, g_windowTitle, static_cast<int>(std::size(g_windowTitle)));
    LoadStringW(m_instance, IDC_EXAMDESK, g_windowClass, static_cast<int>(std::size(g_windowClass)));
    RegisterMainWindowClass(m_instance);
}

void MainWindowTest::TearDown()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
    // The window's children went with it, the "Ответить" button too.
    ResetProcessState();
    MSG message;
    // Messages left over, a WM_QUIT among them, are dropped undispatched, or the next test on this
    // thread would receive them.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

HWND MainWindowTest::MakeWindow()
{
    EXPECT_TRUE(CreateMainWindow(m_instance, SW_SHOW));
    m_window = FindWindowW(g_windowClass, nullptr);
    EXPECT_NE(m_window, nullptr);
    return m_window;
}

void MainWindowTest::Type(const std::vector<Key>& keys)
{
    ASSERT_TRUE(SendKeys(keys));
    RunUntilIdle(LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK)));
}

void MainWindowTest::ChooseTestByKeys(const std::wstring& fileStem)
{
    // F10 and Down open the first menu and Right moves on to the next. Each name ahead of the
    // wanted one costs a Down: the third name takes two.
    std::vector<Key> keys = {{VK_F10}, {VK_DOWN}, {VK_RIGHT}};
    for (std::size_t index = 0; index < g_catalogue.Names.size() && g_catalogue.Names[index] != fileStem; ++index)
        keys.push_back({VK_DOWN});
    keys.push_back({VK_RETURN});
    Type(keys);
}

int MainWindowTest::CheckedNumber() const
{
    // The search ends at the first missing id, so the answers' ids must run without a gap.
    for (int number = 1; GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1); ++number)
        if (IsDlgButtonChecked(m_window, IDC_FIRST_ANSWER + number - 1) == BST_CHECKED)
            return number;
    return 0;
}

std::vector<MenuEntry> MenuEntries(HMENU menu)
{
    std::vector<MenuEntry> entries;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // The buffer and item start afresh each turn, since the call overwrites cch with the
        // text's length.
        wchar_t text[256] = {};
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = static_cast<UINT>(std::size(text));
        GetMenuItemInfoW(menu, position, TRUE, &item);
        entries.push_back({text, item.wID, (item.fType & MFT_SEPARATOR) != 0});
    }
    return entries;
}
