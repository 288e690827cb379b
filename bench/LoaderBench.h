// Loading test files of growing size, against the bare DOM parse of the same text.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchLoader();
