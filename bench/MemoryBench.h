// Memory from the system's side: the peak working set of a load and of the gradebook,
// each measured in a process of its own (the benchmark program started again for that
// one piece of work), beside the peak of the SAX walk alone over the same input.
#pragma once

#include <vector>

#include "bench/Report.h"

std::vector<BenchRow> BenchMemory();

// Whether the benchmark program was started for one piece of work whose peak it reports.
bool IsPeakRun(int argc, wchar_t** argv);

// Does that work and returns the process's peak working set in KiB, its exit status; 0
// when the work failed.
int RunPeak(int argc, wchar_t** argv);
