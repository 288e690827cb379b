// Headless Chromium's time from the start of a page's load to its first paint, taken by
// page_paint.py beside this program's sources: a Linux program, started from under Wine,
// which reports through a file. Under Windows itself there is no such browser to start.
#pragma once

#include <string>
#include <vector>

#include "bench/Rounds.h"

// The pages' first paints in milliseconds, one series per page in the order given, one
// time per round, the pages taking turns in every round. Raises CError when the browser
// cannot be started or gives no answer.
std::vector<Series> FirstPaintTimes(const std::vector<std::wstring>& pages, int rounds);
