// The process-wide objects of Examdesk. They are defined in one file, so they are made
// in this order before wWinMain runs and destroyed in reverse after it returns: the
// results (and with them the statistics file) are written after the main window and
// COM are gone, on every way out.
#pragma once

#include <string>

#include "model/Results.h"
#include "model/RunClock.h"
#include "model/Test.h"
#include "model/TestsManager.h"

extern Test g_test;
extern TestsManager g_catalogue;
extern Results g_results;
// The system's clocks; a test may set its own.
extern RunClock g_clock;

// The two pieces of the catalogue's search pattern.
extern const std::wstring g_searchAll;
extern const std::wstring g_testExtension;
