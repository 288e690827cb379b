// The radio buttons of a question's answers, as the test screen gives them, for tests of
// the model that paint nothing.
#pragma once

#include <windows.h>

#include <vector>

#include "model/Test.h"

// What the test screen does on the first paint of a question: one radio button per
// answer, made in place with the screen's control ids and the answer's text, one below
// the other, and counted as the painter counts it.
std::vector<HWND> GiveRadioButtons(HWND parent, Question& question);
