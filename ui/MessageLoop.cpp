/*
 * Pumps messages until quit or a held failure, which is then shown.
 */
#include "ui/MessageLoop.h"

#include "common/DialogKeys.h"
#include "common/ErrorBox.h"
#include "ui/WindowFailure.h"

int RunMessageLoop(HACCEL accelerators)
{
    MSG message = {};
    // The failure test comes first because GetMessageW could block; its error result, -1, also
    // ends the loop.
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
