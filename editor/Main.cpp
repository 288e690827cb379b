// Testmaker: the window in which a teacher makes and edits a test of Examdesk.
#include <windows.h>

#include <cstdlib>

#include "common/ComInitScope.h"
#include "editor/EditorResource.h"
#include "editor/EditorWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    const ComInitScope com;
    RegisterEditorClass(instance);
    // A test dropped on the program, or opened with it from Explorer, is its one argument.
    const HWND window = CreateEditorWindow(instance, __argc > 1 ? __wargv[1] : L"", showCommand);
    if (!window)
        return 1;
    return RunEditorLoop(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_TESTMAKER_KEYS)));
}
