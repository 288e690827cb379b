// Writing and reading the statistics file of a user with many tests.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchResults();
