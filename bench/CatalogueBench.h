// Refreshing the catalogue over tests folders of growing size.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchCatalogue();
