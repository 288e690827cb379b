// Repainting a question and answering it in Examdesk's real main window, and what the
// process holds, counted by the system, before and after.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchPaint();
