// Repainting a question of many answers in a real window, and what the owner types hold
// before and after.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchPaint();
