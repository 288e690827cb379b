// The entry of Examdesk: sign-in, then the main window and its message loop.
#include <windows.h>

#include <iterator>

#include "common/ComInitScope.h"
#include "ui/MainWindow.h"
#include "ui/MessageLoop.h"
#include "ui/Resource.h"
#include "ui/SignInDialog.h"

// The statistics file is written after this returns, when the process-wide results are
// destroyed: on every way out, COM already uninitialised.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    const ComInitScope com;
    if (DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SIGNIN), nullptr, SignInDialogProc, 0) != IDOK)
        return 0;
    LoadStringW(instance, IDS_APP_TITLE, g_windowTitle, static_cast<int>(std::size(g_windowTitle)));
    LoadStringW(instance, IDC_EXAMDESK, g_windowClass, static_cast<int>(std::size(g_windowClass)));
    RegisterMainWindowClass(instance);
    if (!CreateMainWindow(instance, showCommand))
        return 0;
    return RunMessageLoop(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDC_EXAMDESK)));
}
