#include "ui/MainWindow.h"

#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "model/TestLoader.h"
#include "ui/AboutDialog.h"
#include "ui/GuidePage.h"
#include "ui/PasswordDialog.h"
#include "ui/PictureFailures.h"
#include "ui/Resource.h"
#include "screen/ScreenDpi.h"
#include "ui/ScreenScroll.h"
#include "ui/RunTexts.h"
#include "ui/TestScreen.h"
#include "ui/StartScreen.h"
#include "ui/TestsMenu.h"
#include "ui/WindowFailure.h"

HINSTANCE g_hInstance = nullptr;
wchar_t g_windowTitle[100] = {};
wchar_t g_windowClass[100] = {};

namespace {

// A command handler can open a box of its own (the loader's, the save's) without an
// owner, so the window stays enabled and the box's message loop brings it further
// commands. Run there, a second handler would change the test under the first one; an
// Exit chosen meanwhile waits until the first has returned.
bool g_commandRunning = false;
bool g_exitWaiting = false;

class CCommandScope {
public:
    CCommandScope() { g_commandRunning = true; }
    ~CCommandScope() { g_commandRunning = false; }
    CCommandScope(const CCommandScope&) = delete;
    CCommandScope& operator=(const CCommandScope&) = delete;
};

// Until a test is chosen the window says who is signed in and where the tests are.
bool g_testChosen = false;

void Repaint(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Painting draws nothing for a test without questions, so what the last test left on the
// screen goes here: its title and its "Ответить" button.
void ShowTestWithoutQuestions(HWND window)
{
    CheckLastError(SetWindowTextW(window, g_test.Name.empty() ? g_windowTitle : g_test.Name.c_str()) != FALSE);
    if (g_answerButton)
        ShowWindow(g_answerButton, SW_HIDE);
}

// The clock of a run with a time limit: it ticks more often than once a second, so
// that the seconds shown never lag far behind the run clock.
constexpr UINT_PTR kRunTimer = 1;
constexpr UINT kRunTimerInterval = 200;
// The time left last shown, in whole seconds.
unsigned long long g_secondsShown = 0;

void StartRunTimer(HWND window)
{
    KillTimer(window, kRunTimer);
    if (const std::optional<ULONGLONG> left = g_test.TimeLeft()) {
        g_secondsShown = WholeSecondsLeft(*left);
        SetTimer(window, kRunTimer, kRunTimerInterval, nullptr);
    }
}

// Leaving a run under way ends it, so the learner is asked first. "Нет" is the
// default: a key pressed by mistake keeps the question on the screen as it was.
bool MayLeaveRun(HWND window)
{
    if (!g_test.HasCurrent())
        return true;
    return MessageBoxW(window, ComposeLeaveRunQuestion(g_test.Name, g_test.Options.keepLeftRuns).c_str(),
                       g_windowTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// A left run of a test that keeps them is written at once, as a finished one is.
void KeepLeftRun()
{
    if (g_test.KeepLeftRun())
        g_results.Save();
}

void LeaveProgram(HWND window)
{
    if (MayLeaveRun(window))
        DestroyWindow(window);
}

// A test may allow a learner a number of runs, and start only by a password.
bool MayStartRun(HWND window)
{
    const TestOptions& options = g_test.Options;
    if (options.attempts && g_results.GetTryCount(g_test.Name) >= static_cast<std::size_t>(*options.attempts)) {
        MessageBoxW(window, ComposeAttemptsUsedText(g_test.Name, *options.attempts).c_str(), g_windowTitle,
                    MB_ICONINFORMATION);
        return false;
    }
    if (!options.password)
        return true;
    const std::optional<std::wstring> typed = AskTestPassword(window, g_test.Name);
    if (!typed)
        return false;
    if (*typed == *options.password)
        return true;
    MessageBoxW(window, ComposeWrongPasswordText(g_test.Name).c_str(), g_windowTitle, MB_ICONWARNING);
    return false;
}

// The window repaints after a failed load too: it shows whatever the loader kept. A test
// that may not start now shows nothing of itself.
void ChooseTest(HWND window, std::size_t index)
{
    if (!MayLeaveRun(window))
        return;
    KeepLeftRun();
    g_testChosen = true;
    const std::wstring& name = g_catalogue.GetName(index);
    TestLoader::LoadTest(g_catalogue.GetPath(name), g_test);
    if (g_test.HasQuestions() && !MayStartRun(window))
        g_test.Reset();
    if (g_test.HasQuestions())
        g_test.Start();
    else
        ShowTestWithoutQuestions(window);
    StartRunTimer(window);
    Repaint(window);
}

// A finished run is written at once, not only at exit: a machine switched off at the end
// of a lesson keeps it.
void AnswerQuestion(HWND window)
{
    HideAnswersUnpainted(window, g_test);
    if (g_test.Answer() && !g_test.HasCurrent())
        g_results.Save();
    Repaint(window);
}

// A run whose time is up ends as a finished one does, written at once; until then only
// the line of the time left is drawn again, when its seconds change.
LRESULT OnTimer(HWND window, WPARAM timer)
{
    if (timer != kRunTimer || HasWindowFailure())
        return 0;
    if (g_test.EndWhenTimeIsUp()) {
        KillTimer(window, kRunTimer);
        g_results.Save();
        Repaint(window);
        return 0;
    }
    const std::optional<ULONGLONG> left = g_test.TimeLeft();
    if (!g_test.HasCurrent() || !left) {
        KillTimer(window, kRunTimer);
        return 0;
    }
    const unsigned long long seconds = WholeSecondsLeft(*left);
    if (seconds != g_secondsShown) {
        g_secondsShown = seconds;
        const RECT line = TimeLeftLineBounds(window);
        InvalidateRect(window, &line, TRUE);
    }
    return 0;
}

// The button goes with the click; the keyboard focus stays with the window.
void ShowMistakes(HWND window)
{
    g_test.MistakesShown = true;
    SetFocus(window);
    Repaint(window);
}

void ShowAboutBox(HWND window)
{
    DialogBoxParamW(g_hInstance, MAKEINTRESOURCEW(IDD_ABOUTBOX), window, AboutDialogProc, 0);
}

LRESULT OnCreate(HWND window)
{
    BuildTestsMenu(window);
    return 0;
}

// The caption's close button, Alt+F4 and the system menu come here.
LRESULT OnClose(HWND window)
{
    LeaveProgram(window);
    return 0;
}

// Every way out of the window comes here, also an Exit that did not wait for the
// question: a run still under way ends as a left one.
LRESULT OnDestroy()
{
    KeepLeftRun();
    PostQuitMessage(0);
    return 0;
}

// Windows ends the session (the learner logs off, the computer shuts down) without
// destroying the window: the process may end at any moment after this returns.
LRESULT OnEndSession(WPARAM ending)
{
    if (ending)
        KeepLeftRun();
    return 0;
}

// Posted after a paint that could not show a picture: a box opened inside the paint would
// have the window painted under it, half drawn.
constexpr UINT kShowPictureFailuresMessage = WM_APP + 1;

// The texts of the picture boxes still to be shown, oldest first.
std::vector<std::wstring> g_pictureFailureTexts;

void ReportPictureFailuresAfterPaint(HWND window)
{
    const std::vector<PictureFailure> failures = TakePictureFailures();
    if (failures.empty() || !g_test.HasCurrent())
        return;
    g_pictureFailureTexts.push_back(ComposePictureFailureText(g_test.Questions[g_test.Current].Text, failures));
    PostMessageW(window, kShowPictureFailuresMessage, 0, 0);
}

bool g_showingPictureFailures = false;

// Owned by the window, so that no answer is given while the learner reads it. A failure
// noted while a box is open is shown after it, not over it.
LRESULT OnShowPictureFailures(HWND window)
{
    if (g_showingPictureFailures)
        return 0;
    g_showingPictureFailures = true;
    while (!g_pictureFailureTexts.empty()) {
        const std::wstring text = g_pictureFailureTexts.front();
        g_pictureFailureTexts.erase(g_pictureFailureTexts.begin());
        MessageBoxW(window, text.c_str(), L"Ошибка", MB_ICONWARNING);
    }
    g_showingPictureFailures = false;
    return 0;
}

// Once a failure is held, painting only validates the window, so that the paints
// during the error box cannot fail again.
LRESULT OnPaint(HWND window)
{
    const CPaintScope paint(window);
    if (HasWindowFailure())
        return 0;
    if (g_test.HasQuestions())
        g_test.Paint(window, paint.Dc());
    else if (!g_testChosen)
        PaintStartScreen(window, paint.Dc(), g_results.userName);
    ReportPictureFailuresAfterPaint(window);
    return 0;
}

LRESULT RunCommand(HWND window, const CommandRequest& request, WPARAM wParam, LPARAM lParam)
{
    const CCommandScope running;
    switch (request.command) {
    case MainCommand::ChooseTest:
        ChooseTest(window, request.testIndex);
        return 0;
    case MainCommand::Answer:
        AnswerQuestion(window);
        return 0;
    case MainCommand::Scroll:
        ScrollScreen(window, request.scrollRequest);
        return 0;
    case MainCommand::ShowMistakes:
        ShowMistakes(window);
        return 0;
    case MainCommand::Guide:
        ShowGuide(window);
        return 0;
    case MainCommand::About:
        ShowAboutBox(window);
        return 0;
    case MainCommand::Exit:
        LeaveProgram(window);
        return 0;
    case MainCommand::Ignore:
        return 0;
    case MainCommand::Default:
        break;
    }
    return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
}

LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (HasWindowFailure())
        return 0;
    const CommandRequest request = ClassifyCommand(wParam);
    if (g_commandRunning) {
        g_exitWaiting = g_exitWaiting || request.command == MainCommand::Exit;
        return 0;
    }
    const LRESULT result = RunCommand(window, request, wParam, lParam);
    if (g_exitWaiting) {
        g_exitWaiting = false;
        DestroyWindow(window);
    }
    return result;
}

// A click on an answer's picture is a click on its radio button: the button takes the
// focus and the check, as under the mouse.
LRESULT OnLeftButtonDown(LPARAM lParam)
{
    // The coordinates are signed 16-bit halves of lParam.
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (const HWND button = g_test.PictureButtonAt(point))
        SendMessageW(button, BM_CLICK, 0, 0);
    return 0;
}

// The control with the keyboard focus is always on screen: a Tab to "Ответить" brings it
// into view. A picture answer shows the focus around its picture.
LRESULT OnFocusNotice(HWND window, FocusNotice notice, LPARAM lParam)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (notice == FocusNotice::Gained)
        ScrollIntoView(window, control);
    g_test.RepaintPictureFocus(window, control);
    return 0;
}

// The dialog keys of the message loop move the focus with this message where they do not
// set it themselves: the arrows from one check box to the next.
LRESULT OnNextControl(HWND window, WPARAM wParam, LPARAM lParam)
{
    const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
    if (next && IsChild(window, next))
        SetFocus(next);
    return 0;
}

// The dialog keys of the message loop ask for the default button: Enter anywhere on
// the test screen presses "Ответить" while it shows.
LRESULT OnGetDefaultId()
{
    return IsWindowVisible(g_answerButton) ? MAKELRESULT(IDC_ANSWER_BUTTON, DC_HASDEFID) : 0;
}

// The button that had the keyboard focus when a box or another window took it away.
HWND g_focusWhenLeft = nullptr;

// The focus comes back to the button the learner left it on, not to the window itself.
LRESULT OnActivate(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        g_focusWhenLeft = IsChild(window, focus) ? focus : nullptr;
        return 0;
    }
    if (HIWORD(wParam) == 0 && IsChild(window, g_focusWhenLeft) && IsWindowVisible(g_focusWhenLeft)) {
        SetFocus(g_focusWhenLeft);
        return 0;
    }
    return DefWindowProcW(window, WM_ACTIVATE, wParam, lParam);
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(window);
    case WM_CLOSE:
        return OnClose(window);
    case WM_DESTROY:
        return OnDestroy();
    case WM_ENDSESSION:
        return OnEndSession(wParam);
    case WM_SIZE:
        // The class styles repaint the whole client area on every resize.
        return 0;
    case WM_PAINT:
        return OnPaint(window);
    case WM_COMMAND:
        if (const FocusNotice notice = ClassifyFocusNotice(wParam); notice != FocusNotice::None)
            return OnFocusNotice(window, notice, lParam);
        return OnCommand(window, wParam, lParam);
    case WM_VSCROLL:
        ScrollScreen(window, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollScreenByWheel(window, static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
        return OnLeftButtonDown(lParam);
    case WM_TIMER:
        return OnTimer(window, wParam);
    case DM_GETDEFID:
        return OnGetDefaultId();
    case WM_NEXTDLGCTL:
        return OnNextControl(window, wParam, lParam);
    case WM_ACTIVATE:
        return OnActivate(window, wParam, lParam);
    case kShowPictureFailuresMessage:
        return OnShowPictureFailures(window);
    case WM_DPICHANGED:
        FollowDpiChange(window, lParam);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

CommandRequest ClassifyCommand(WPARAM wParam)
{
    const WORD id = LOWORD(wParam);
    if (id > IDM_TESTS && id <= IDM_LAST_TEST)
        return {MainCommand::ChooseTest, static_cast<std::size_t>(id - IDM_TESTS - 1)};
    if (id == IDC_ANSWER_BUTTON)
        return {HIWORD(wParam) == BN_CLICKED ? MainCommand::Answer : MainCommand::Ignore, 0};
    if (id == IDM_PAGE_UP)
        return {MainCommand::Scroll, 0, SB_PAGEUP};
    if (id == IDM_PAGE_DOWN)
        return {MainCommand::Scroll, 0, SB_PAGEDOWN};
    if (id == IDM_SCREEN_TOP)
        return {MainCommand::Scroll, 0, SB_TOP};
    if (id == IDM_SCREEN_BOTTOM)
        return {MainCommand::Scroll, 0, SB_BOTTOM};
    if (id == IDC_MISTAKES_BUTTON)
        return {HIWORD(wParam) == BN_CLICKED ? MainCommand::ShowMistakes : MainCommand::Ignore, 0};
    if (id == IDM_GUIDE)
        return {MainCommand::Guide, 0};
    if (id == IDM_ABOUT)
        return {MainCommand::About, 0};
    if (id == IDM_EXIT)
        return {MainCommand::Exit, 0};
    return {MainCommand::Default, 0};
}

FocusNotice ClassifyFocusNotice(WPARAM wParam)
{
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id >= IDC_FIRST_LIST && id <= IDC_LAST_LIST)
        return code == CBN_SETFOCUS ? FocusNotice::Gained : code == CBN_KILLFOCUS ? FocusNotice::Lost : FocusNotice::None;
    if (id == IDC_ANSWER_FIELD)
        return code == EN_SETFOCUS ? FocusNotice::Gained : code == EN_KILLFOCUS ? FocusNotice::Lost : FocusNotice::None;
    return code == BN_SETFOCUS ? FocusNotice::Gained : code == BN_KILLFOCUS ? FocusNotice::Lost : FocusNotice::None;
}

void RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_EXAMDESK));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDC_EXAMDESK);
    windowClass.lpszClassName = g_windowClass;
    windowClass.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(IDI_SMALL));
    RegisterClassExW(&windowClass);
}

bool CreateMainWindow(HINSTANCE instance, int showCommand)
{
    g_hInstance = instance;
    g_testChosen = false;
    g_pictureFailureTexts.clear();
    ForgetWindowFailure();
    g_exitWaiting = false;
    const HWND window = CreateWindowExW(0, g_windowClass, g_windowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                                        CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
    if (!window)
        return false;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return true;
}

// A failure of a handler is held here rather than unwound through the dispatch frames
// of the system; the message loop shows it and ends the program. Anything but a CError
// is a fault of the program itself, and noexcept ends the program on it at once.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (const CError& error) {
        RecordWindowFailure(error);
        return 0;
    }
}
