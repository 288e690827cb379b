/*
 * Holds the single instances the whole process shares; g_results is destroyed while g_test and
 * g_catalogue still exist.
 */
#include "model/ProcessObjects.h"

Test g_test;
TestsManager g_catalogue;
Results g_results;
RunClock g_clock = SystemClock();

const std::wstring g_searchAll = L"*";
const std::wstring g_testExtension = L".tst";
