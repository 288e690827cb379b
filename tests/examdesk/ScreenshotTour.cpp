// Walks Examdesk.exe of the current folder through the screens the user guide shows.
// Before each screen is left it writes "SHOT <name> <left> <top> <width> <height>" and
// waits for a line on its input, so that the caller can take the picture.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/TextEncoding.h"
#include "tests/examdesk/ExamdeskProcess.h"
#include "tests/support/DataFiles.h"
#include "tests/support/RealInput.h"
#include "tests/support/SignInDriver.h"
#include "tests/support/TourShot.h"
#include "ui/Resource.h"

namespace {

using ::Shot;

// A box stands where the system puts it, not always inside its owner.
void Shot(const char* name, HWND window, HWND box)
{
    RECT windowBounds = {};
    RECT boxBounds = {};
    GetWindowRect(window, &windowBounds);
    GetWindowRect(box, &boxBounds);
    RECT both = {};
    UnionRect(&both, &windowBounds, &boxBounds);
    Shot(name, both);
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

// A class list beside the program: the sign-in dialog completes the two letters typed and
// shows the class in its drop-down list.
int ShowClassList(const std::wstring& folder)
{
    WriteBytes(folder + L"Ученики.txt",
               TextToUtf8(L"Аксёнов Дмитрий\r\nБелова Мария\r\nИванова Анна\r\nИванов Пётр\r\nСмирнова Ольга\r\n", true));
    ExamdeskRun run(folder);
    const HWND dialog = run.WaitForSignIn();
    if (!dialog)
        return 1;
    SetForegroundWindow(dialog);
    SendText(L"Ив");
    SendKeys({{VK_DOWN, false, true}});
    const HWND list = run.WaitForWindow(L"ComboLBox", nullptr);
    if (!list)
        return 1;
    Shot("signin-class-list", dialog, list);
    Press(IDCANCEL)(dialog);
    return run.WaitForExit();
}

// Wine 8 moves a window of another process that is aware of a DPI above 96 to the rectangle
// asked scaled by 96 / DPI: asked for more, it comes where it should.
void PlaceAtDisplayPixels(HWND window, RECT bounds)
{
    const CWindowDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    const auto scaled = [dpi](long value) { return MulDiv(static_cast<int>(value), dpi, 96); };
    SetWindowPos(window, nullptr, scaled(bounds.left), scaled(bounds.top), scaled(bounds.right - bounds.left),
                 scaled(bounds.bottom - bounds.top), SWP_NOZORDER);
}

// Run on a display of 144 DPI: the picture question, in a window of the same share of the
// screen as the tour's others.
int ShowHighDpiScreen(const std::wstring& folder)
{
    ExamdeskRun run(folder);
    const HWND dialog = run.WaitForSignIn();
    if (!dialog)
        return 1;
    TypeName(L"Иванова Анна")(dialog);
    Press(IDOK)(dialog);
    const HWND window = run.WaitForMainWindow();
    if (!window)
        return 1;
    PlaceAtDisplayPixels(window, {40, 40, 40 + 1080, 40 + 840});
    if (!Choose(run, folder + L"Tests\\", L"Геометрические фигуры"))
        return 1;
    Shot("high-dpi", window);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (const HWND leave = run.WaitForWindow(L"#32770", nullptr))
        SendMessageW(GetDlgItem(leave, IDYES), BM_CLICK, 0, 0);
    return run.WaitForExit();
}

}  // namespace

// With the argument high-dpi, only the screen of a display of high DPI.
int wmain(int argc, wchar_t** argv)
{
    const std::wstring folder = CurrentFolder();
    if (argc > 1 && std::wstring(argv[1]) == L"high-dpi")
        return ShowHighDpiScreen(folder);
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
    Shot("start", window);
    if (!Choose(run, tests, L"Арифметика"))
        return 1;
    Shot("text-question", window);
    // Seven of the nine answered right: the sixth and the last are wrong.
    for (const int answer : {2, 2, 1, 2, 3, 1, 3, 2, 1})
        run.Answer(answer);
    Shot("finished-run", window);
    // The arithmetic test offers the review of its mistakes.
    SendMessageW(GetDlgItem(window, IDC_MISTAKES_BUTTON), BM_CLICK, 0, 0);
    Shot("mistakes-review", window);
    if (!Choose(run, tests, L"Геометрические фигуры"))
        return 1;
    Shot("picture-question", window);
    // On a low window the picture question is scrolled: a page down shows its last answers
    // and "Ответить".
    SetWindowPos(window, nullptr, 40, 40, 720, 400, SWP_NOZORDER);
    PostMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
    Sleep(500);
    Shot("scrolled-question", window);
    SetWindowPos(window, nullptr, 40, 40, 720, 560, SWP_NOZORDER);
    // Another test in the middle of a run: the program asks first.
    PostMessageW(window, WM_COMMAND, TestCommandIn(tests, L"Русская литература.tst"), 0);
    const HWND question = run.WaitForWindow(L"#32770", nullptr);
    if (!question)
        return 1;
    Shot("leave-run", window, question);
    SendMessageW(GetDlgItem(question, IDYES), BM_CLICK, 0, 0);
    if (!run.WaitForTest(L"Русская литература"))
        return 1;
    // The last question of the literature test is wider than the window, and so is its right
    // answer, which holds an "&"; the five before it are answered right.
    for (const int right : {2, 3, 1, 4, 3})
        run.Answer(right);
    Shot("long-texts", window);
    // The capitals test has a time limit; the learner leaves the literature test for it.
    PostMessageW(window, WM_COMMAND, TestCommandIn(tests, L"Столицы государств.tst"), 0);
    if (const HWND leave = run.WaitForWindow(L"#32770", nullptr))
        SendMessageW(GetDlgItem(leave, IDYES), BM_CLICK, 0, 0);
    if (!run.WaitForTest(L"Столицы государств"))
        return 1;
    Shot("timed-question", window);

    PostMessageW(window, WM_CLOSE, 0, 0);
    if (const HWND leave = run.WaitForWindow(L"#32770", nullptr))
        SendMessageW(GetDlgItem(leave, IDYES), BM_CLICK, 0, 0);
    if (run.WaitForExit() != 0)
        return 1;
    return ShowClassList(folder);
}
