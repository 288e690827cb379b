/*
 * Finds the guide beside the program and hands it to the shell, turning a failed launch into an
 * error box.
 */
#include "ui/GuidePage.h"

#include <shellapi.h>

#include "common/Error.h"
#include "common/ErrorBox.h"
#include "common/Folders.h"

std::wstring GuidePath() { return GetProgramFolder() + L"Справка.html"; }

void ShowGuide(HWND window)
{
    // Kept in a local because the request holds only a pointer to its characters.
    const std::wstring path = GuidePath();
    SHELLEXECUTEINFOW request = {};
    request.cbSize = sizeof request;
    // The failure is told in the program's own box, not in the shell's.
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.hwnd = window;
    request.lpVerb = L"open";
    request.lpFile = path.c_str();
    request.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&request))
        ShowErrorBox(ComposeFileFailureText(L"Не удается открыть справку", path, CError(GetLastError())));
}
