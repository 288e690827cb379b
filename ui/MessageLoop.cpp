#include "ui/MessageLoop.h"

#include "common/ErrorBox.h"
#include "ui/WindowFailure.h"

namespace {

// The accelerators and the dialog keys belong to the main window, whichever of its
// buttons has the focus: they are offered to the top-level window a message is for.
bool TakenByTopLevelWindow(HACCEL accelerators, MSG& message)
{
    const HWND topLevel = GetAncestor(message.hwnd, GA_ROOT);
    if (!topLevel)
        return false;
    return TranslateAcceleratorW(topLevel, accelerators, &message) != 0 || IsDialogMessageW(topLevel, &message) != 0;
}

}  // namespace

int RunMessageLoop(HACCEL accelerators)
{
    MSG message = {};
    while (!HasWindowFailure() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TakenByTopLevelWindow(accelerators, message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (const CError* failure = RecordedWindowFailure())
        ShowErrorBox(failure->GetFullText());
    return static_cast<int>(message.wParam);
}
