// Examdesk's process-wide state, put back as it is at start-up between tests that use it.
#pragma once

// No current test (its answers' buttons destroyed), no "Ответить" button, an empty
// catalogue, nobody signed in with no runs, and no window failure held; so that no test
// sees what another left, and no statistics file is written when the program ends.
// The "Ответить" button is forgotten, not destroyed: it is a child of a window of the
// test and goes with it.
void ResetProcessState();
