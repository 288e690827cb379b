/*
 * Finds the root window above the message's target; a message without a window is left to the
 * loop.
 */
#include "common/DialogKeys.h"

bool TakenByTopLevelWindow(HACCEL accelerators, MSG& message)
{
    const HWND topLevel = GetAncestor(message.hwnd, GA_ROOT);
    if (!topLevel)
        return false;
    return TranslateAcceleratorW(topLevel, accelerators, &message) != 0 || IsDialogMessageW(topLevel, &message) != 0;
}
