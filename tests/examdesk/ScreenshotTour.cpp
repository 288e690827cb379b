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
    // The third question of the literature test has a long question and long answers.
    if (!Choose(run, tests, L"Русская литература"))
        return 1;
    run.Answer(2);
    run.Answer(3);
    Shot("long-texts", window);
    if (!Choose(run, tests, L"Арифметика"))
        return 1;
    while (GetDlgItem(window, IDC_FIRST_ANSWER))
        run.Answer(1);
    Shot("finished-run", window);

    PostMessageW(window, WM_CLOSE, 0, 0);
    return run.WaitForExit();
}
