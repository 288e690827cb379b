// The fixed texts of the test screen: four counter labels padded to one length, so that
// the numbers after them start in one column of the fixed-pitch font, and the caption of
// the answer button.
#pragma once

#include <string>

extern const std::wstring g_triesLabel;
extern const std::wstring g_questionsLabel;
extern const std::wstring g_rightLabel;
extern const std::wstring g_wrongLabel;
extern const std::wstring g_answerButtonText;
