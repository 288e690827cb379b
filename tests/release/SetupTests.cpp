// The release as a school has it after the silent setup: setup-test.sh makes a Wine
// prefix for the run, installs the setup into a class folder and runs this program there,
// which works the installed programs and shortcuts and then the uninstaller. The system
// opens web pages in that prefix with a command that writes each page's path to a file.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "tests/examdesk/ExamdeskProcess.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/SignInDriver.h"
#include "tests/support/WindowText.h"
#include "ui/Resource.h"

namespace {

// Only a hang takes this long, on a busy machine too.
constexpr DWORD kPatienceMs = 120000;
constexpr DWORD kPollMs = 50;
constexpr DWORD kPressAgainMs = 5000;

const std::wstring kLearner = L"Иванова Анна";
const std::wstring kUninstaller = L"Удалить Examdesk.exe";

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? value : L"";
}

// The class folder the setup was told, ending in its separator.
std::wstring ClassFolder() { return Environment(L"EXAMDESK_CLASS_FOLDER") + L"\\"; }

std::wstring KnownFolder(int id)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path);
    return std::wstring(path) + L"\\";
}

std::wstring MenuFolder() { return KnownFolder(CSIDL_PROGRAMS) + L"Examdesk\\"; }
std::wstring DesktopShortcut() { return KnownFolder(CSIDL_DESKTOPDIRECTORY) + L"Examdesk.lnk"; }

// The paths the page opener was given, a file each (so that two openings never share
// one), written as the console writes, in the OEM code page, in the quotes they came in.
std::vector<std::wstring> OpenedPages()
{
    const std::wstring folder = Environment(L"EXAMDESK_OPENED_FOLDER") + L"\\";
    std::vector<std::wstring> pages;
    for (const std::wstring& name : FilesIn(folder)) {
        const std::string bytes = ReadBytes(folder + name);
        std::wstring line(bytes.size(), L'\0');
        line.resize(MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), line.data(),
                                        static_cast<int>(line.size())));
        line.erase(std::remove_if(line.begin(), line.end(), [](wchar_t c) { return c == L'"' || c == L'\r' || c == L'\n'; }),
                   line.end());
        while (!line.empty() && line.back() == L' ')
            line.pop_back();
        pages.push_back(line);
    }
    return pages;
}

std::wstring OpenedPagesText()
{
    std::wstring text = L"pages opened:";
    for (const std::wstring& page : OpenedPages())
        text += L"\n  " + page;
    return text;
}

bool WasOpened(const std::wstring& page)
{
    const std::vector<std::wstring> pages = OpenedPages();
    return std::any_of(pages.begin(), pages.end(),
                       [&](const std::wstring& opened) { return CompareStringOrdinal(opened.c_str(), -1, page.c_str(), -1, TRUE) == CSTR_EQUAL; });
}

bool WaitUntil(const std::function<bool()>& done)
{
    for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
        if (done())
            return true;
        Sleep(kPollMs);
    }
    return done();
}

// Opens a file as Explorer does on a double click.
bool OpenAsExplorerDoes(const std::wstring& path)
{
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.lpVerb = L"open";
    request.lpFile = path.c_str();
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request) != FALSE;
}

// The sign-in dialog once it shows: it shows after its controls are made.
HWND FindSignIn()
{
    const HWND dialog = FindWindowW(L"#32770", kSignInCaption.c_str());
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Cancels the sign-in dialog of an Examdesk a shortcut started; Examdesk then ends.
bool CancelSignIn(HWND dialog)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(dialog, &processId);
    const CFileHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));
    // Pressed again while the dialog is there, in case a busy machine lost the click.
    for (DWORD waited = 0; waited < kPatienceMs; waited += kPressAgainMs) {
        if (IsWindow(dialog))
            Press(IDCANCEL)(dialog);
        if (WaitForSingleObject(process.Get(), kPressAgainMs) == WAIT_OBJECT_0)
            return true;
    }
    TerminateProcess(process.Get(), 99);
    return false;
}

}  // namespace

TEST(InstalledRelease, HoldsTheFilesOfBothPartsAndTheirShortcuts)
{
    const std::wstring folder = ClassFolder();
    for (const wchar_t* name : {L"Examdesk.exe", L"Справка.html", L"Tests\\Арифметика.tst",
                                L"Tests\\Геометрические фигуры.tst", L"Tests\\pictures\\circle.bmp", L"Testmaker.exe", L"Testpack.exe",
                                L"Gradebook.exe", L"Scorepeek.exe", L"Руководство.html", kUninstaller.c_str()})
        EXPECT_TRUE(FileExists(folder + name)) << folder + name;
    EXPECT_TRUE(FileExists(DesktopShortcut()));
    for (const wchar_t* name : {L"Examdesk.lnk", L"Справка для учащихся.lnk", L"Журнал класса.lnk", L"Руководство.lnk",
                                L"Редактор тестов.lnk", L"Удалить Examdesk.lnk"})
        EXPECT_TRUE(FileExists(MenuFolder() + name)) << MenuFolder() + name;
}

TEST(InstalledRelease, ExamdeskSignsALearnerInRunsASampleTestAndSavesIt)
{
    const std::wstring folder = ClassFolder();
    ExamdeskRun run(folder);
    run.SignIn(kLearner);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    const UINT command = TestCommandIn(folder + L"Tests\\", L"Арифметика.tst");
    ASSERT_NE(command, 0u);
    ASSERT_TRUE(run.ChooseTest(command, L"Арифметика"));
    for (int question = 0; question < 9; ++question)
        run.Answer(1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(run.MainWindow(), IDC_ANSWER_BUTTON))) << "the run is over";
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0);

    const std::vector<std::wstring> lines = StatisticsLines(folder + kLearner + L".res");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], L"\t<Test Name=\"Арифметика\" QuestionNumber=\"9\">");
    EXPECT_EQ(lines[3].rfind(L"\t\t<Try RightAnswers=\"", 0), 0u) << lines[3];
}

TEST(InstalledRelease, F1InExamdeskOpensTheLearnersGuide)
{
    ExamdeskRun run(ClassFolder());
    run.SignIn(kLearner);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    PostMessageW(run.MainWindow(), WM_KEYDOWN, VK_F1, 0);
    PostMessageW(run.MainWindow(), WM_KEYUP, VK_F1, 0xC0000000);
    EXPECT_TRUE(WaitUntil([] { return WasOpened(ClassFolder() + L"Справка.html"); })) << OpenedPagesText();
    const HWND box = run.ShownBox();
    EXPECT_EQ(box, nullptr) << WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageW(run.MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0);
}

TEST(InstalledRelease, ExamdeskShortcutsStartExamdesk)
{
    for (const std::wstring& shortcut : {DesktopShortcut(), MenuFolder() + L"Examdesk.lnk"}) {
        SCOPED_TRACE(shortcut);
        ASSERT_EQ(FindSignIn(), nullptr);
        ASSERT_TRUE(OpenAsExplorerDoes(shortcut));
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (dialog = FindSignIn()) != nullptr; }));
        EXPECT_TRUE(CancelSignIn(dialog));
    }
}

TEST(InstalledRelease, TheJournalsShortcutWritesTheClassJournalAndOpensIt)
{
    const std::wstring journal = ClassFolder() + L"Журнал.html";
    ASSERT_FALSE(FileExists(journal));
    ASSERT_TRUE(OpenAsExplorerDoes(MenuFolder() + L"Журнал класса.lnk"));
    EXPECT_TRUE(WaitUntil([&] { return WasOpened(journal); })) << OpenedPagesText();
    EXPECT_NE(ReadBytes(journal).find("Иванова Анна"), std::string::npos) << "the learner of the sample run";
}

TEST(InstalledRelease, TheGuidesShortcutsOpenTheirPages)
{
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"Справка для учащихся.lnk", L"Справка.html"}, {L"Руководство.lnk", L"Руководство.html"}};
    for (const auto& [shortcut, page] : cases) {
        SCOPED_TRACE(shortcut);
        ASSERT_TRUE(OpenAsExplorerDoes(MenuFolder() + shortcut));
        EXPECT_TRUE(WaitUntil([&] { return WasOpened(ClassFolder() + page); })) << OpenedPagesText();
    }
}

TEST(InstalledRelease, TheEditorsShortcutOpensTheEditorsWindow)
{
    ASSERT_TRUE(OpenAsExplorerDoes(MenuFolder() + L"Редактор тестов.lnk"));
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = FindWindowW(L"ExamdeskTestmaker", nullptr)) != nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(editor) == L"Новый тест — Редактор тестов"; })) << WindowText(editor);
    DWORD processId = 0;
    GetWindowThreadProcessId(editor, &processId);
    const CFileHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));
    // A new test untouched closes without a question.
    PostMessageW(editor, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.Get(), kPatienceMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.Get(), 99);
        ADD_FAILURE() << "the editor did not end";
    }
}

// Run last: it takes the programs away.
TEST(Uninstaller, RemovesWhatTheSetupPutAndLeavesTheLearnersAndTheTeachersFiles)
{
    const std::wstring folder = ClassFolder();
    WriteBytes(folder + L"Ученики.txt", "Иванова Анна\r\nПетров Пётр\r\n");
    WriteEncipheredFile(folder + L"Петров Пётр.res", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n</Statistics>\r\n");
    WriteEncipheredFile(folder + L"Tests\\Дроби.tst", L"<Test Name=\"Дроби\"></Test>");
    WriteBytes(folder + L"Tests\\pictures\\drob.bmp", "BM");

    // As an administrator starts it: it hands the work to a copy of itself and ends, and
    // the copy removes it after everything else of the programs.
    std::wstring commandLine = L"\"" + folder + kUninstaller + L"\" /S";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &started));
    const CFileHandle process(started.hProcess);
    const CFileHandle thread(started.hThread);
    ASSERT_EQ(WaitForSingleObject(process.Get(), kPatienceMs), WAIT_OBJECT_0);
    DWORD status = 99;
    GetExitCodeProcess(process.Get(), &status);
    EXPECT_EQ(status, 0u);
    ASSERT_TRUE(WaitUntil([&] { return !FileExists(folder + kUninstaller); }));

    for (const wchar_t* name : {L"Examdesk.exe", L"Справка.html", L"Testmaker.exe", L"Testpack.exe", L"Gradebook.exe",
                                L"Scorepeek.exe", L"Руководство.html"})
        EXPECT_FALSE(FileExists(folder + name)) << name;
    EXPECT_FALSE(FileExists(DesktopShortcut()));
    EXPECT_FALSE(FileExists(MenuFolder()));
    for (const wchar_t* name :
         {L"Иванова Анна.res", L"Петров Пётр.res", L"Ученики.txt", L"Журнал.html", L"Журнал.csv", L"Tests\\Дроби.tst",
          L"Tests\\pictures\\drob.bmp", L"Tests\\Арифметика.tst", L"Tests\\Столицы государств.tst",
          L"Tests\\pictures\\circle.bmp"})
        EXPECT_TRUE(FileExists(folder + name)) << name;
}
