// Walks Examdesk.exe of the current folder through the screens the user guide shows.
// Before each screen is left it writes "SHOT <name> <left> <top> <width> <height>" and
// waits for a line on its input, so that the caller can take the picture.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "tests/examdesk/ExamdeskProcess.h"
#include "tests/support/SignInDriver.h"
#include "ui/Resource.h"

namespace {

void Shot(const char* name, HWND window)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    std::printf("SHOT %s %ld %ld %ld %ld\n", name, bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top);
    std::fflush(stdout);
    std::string reply;
    std::getline(std::cin, reply);
}

std::wstring CurrentFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    return std::wstring(folder) + L"\\";
}

// Typed by hand, a name leaves the caret after its last letter, not over its first. The
// dialog is the active window, but without a window manager Wine leaves its caption drawn
// inactive, as no learner sees it; its frame is told what it is.
void AsTyped(HWND dialog)
{
    const HWND field = GetDlgItem(dialog, IDC_USERNAME);
    // GetWindowTextLength would not ask a control of another process for its text.
    const auto length = SendMessageW(field, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(field, EM_SETSEL, length, length);
    SendMessageW(dialog, WM_NCACTIVATE, TRUE, 0);
}

bool Choose(const ExamdeskRun& run, const std::wstring& tests, const std::wstring& name)
{
    return run.ChooseTest(TestCommandIn(tests, name + L".tst"), name);
}

}  // namespace

int wmain()
{
    const std::wstring folder = CurrentFolder();
    const std::wstring tests = folder + L"Tests\\";
    ExamdeskRun run(folder);

    const HWND dialog = run.WaitForSignIn();
    if (!dialog)
        return 1;
    TypeName(L"Иванова Анна")(dialog);
    AsTyped(dialog);
    Shot("signin", dialog);
    Press(IDOK)(dialog);

    const HWND window = run.WaitForMainWindow();
    if (!window)
        return 1;
    SetWindowPos(window, nullptr, 40, 40, 720, 560, SWP_NOZORDER);
    if (!Choose(run, tests, L"Арифметика"))
        return 1;
    Shot("text-question", window);
    if (!Choose(run, tests, L"Геометрические фигуры"))
        return 1;
    Shot("picture-question", window);
    // The last question of the literature test is wider than the window, and so is its right
    // answer, which holds an "&"; the five before it are answered right.
    if (!Choose(run, tests, L"Русская литература"))
        return 1;
    for (const int right : {2, 3, 1, 4, 3})
        run.Answer(right);
    Shot("long-texts", window);
    if (!Choose(run, tests, L"Арифметика"))
        return 1;
    while (GetDlgItem(window, IDC_FIRST_ANSWER))
        run.Answer(1);
    Shot("finished-run", window);

    PostMessageW(window, WM_CLOSE, 0, 0);
    return run.WaitForExit();
}
