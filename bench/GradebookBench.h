// The gradebook over a class of 1,000 learners with 100 tests each.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchGradebook();
