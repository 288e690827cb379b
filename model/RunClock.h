// The clocks a run is timed and dated by: the system's, or ones a test sets.
#pragma once

#include <windows.h>

#include <functional>

struct RunClock {
    // A count of milliseconds that only moves forward.
    std::function<ULONGLONG()> milliseconds;
    std::function<SYSTEMTIME()> localTime;
};

RunClock SystemClock();
