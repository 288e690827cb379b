#include "tests/support/ProcessState.h"

#include <windows.h>

#include "common/Folders.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "ui/PictureFailures.h"
#include "ui/WindowFailure.h"

void ResetProcessState()
{
    g_test.Reset();
    g_answerButton = nullptr;
    g_catalogue = TestsManager();
    // The name a new results object holds; without runs, it writes nothing as it goes.
    g_results.userName = Results().userName;
    g_results.tries.clear();
    g_results.questionNumbers.clear();
    g_results.newTries.clear();
    g_results.newQuestionNumbers.clear();
    g_clock = SystemClock();
    // A finished run is written at once: the default user's file of an earlier test would
    // be taken in by the next save.
    DeleteFileW((GetProgramFolder() + g_results.userName + L".res").c_str());
    TakePictureFailures();
    ForgetWindowFailure();
}
