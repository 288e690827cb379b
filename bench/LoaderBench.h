// Loading test files of growing size, against the bare DOM parse of the same text.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchLoader();

// Loading a test whose prolog holds many comments with no white space between them,
// against the bare parse of the same text: the cost must grow with the prolog's length.
std::vector<BenchRow> BenchProlog();
