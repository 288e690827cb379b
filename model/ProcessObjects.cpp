/*
 * Holds the single definitions of the process-wide objects, constructed from top to bottom.
 */
#include "model/ProcessObjects.h"

#include "model/TestFileRules.h"

Test g_test;
TestsManager g_catalogue;
Results g_results;
RunClock g_clock = SystemClock();

const std::wstring g_anyNameWildcard = L"*";
const std::wstring g_testExtension = kTestFileExtension;
