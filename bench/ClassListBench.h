// Reading class lists of growing length, as the sign-in dialog reads one when it opens.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchClassList();
