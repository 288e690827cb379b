// The cipher of the data files against a plain copy of the same buffer.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchCipher();
