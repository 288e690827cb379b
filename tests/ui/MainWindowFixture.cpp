#include "tests/ui/MainWindowFixture.h"

#include <iterator>

#include "common/Folders.h"
#include "model/ProcessObjects.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/Resource.h"

ProgramTestsFolder::ProgramTestsFolder() { CreateDirectoryW(GetTestsFolder().c_str(), nullptr); }

ProgramTestsFolder::~ProgramTestsFolder() { RemoveTree(GetTestsFolder()); }

std::wstring ProgramTestsFolder::Add(const std::wstring& fileName, const std::wstring& xml) const
{
    WriteEncipheredFile(Path(fileName), xml);
    return Path(fileName);
}

std::wstring ProgramTestsFolder::Path(const std::wstring& fileName) const { return GetTestsFolder() + fileName; }

std::wstring OneQuestionTest(const std::wstring& name, const std::wstring& answers)
{
    return L"<Test Name=\"" + name + L"\"><Question Text=\"Что выбрать?\" RightAnswer=\"1\">" + answers +
           L"</Question></Test>";
}

void WriteBitmapFile(const std::wstring& path)
{
    // 2 by 2 pixels, 24 bits, rows padded to 8 bytes.
    const unsigned char bytes[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                   40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
                                   0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    WriteBytes(path, std::string(std::begin(bytes), std::end(bytes)));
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
    g_answerButton = nullptr;
    g_test.Reset();
    // No run of these tests may reach a statistics file at exit.
    g_results.tries.clear();
    MSG message;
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

std::vector<MenuEntry> MenuEntries(HMENU menu)
{
    std::vector<MenuEntry> entries;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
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
