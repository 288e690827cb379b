/*
 * Times an action as the difference of two performance counter readings; a side made by Timed
 * measures anew at each call.
 */
#include "bench/Stopwatch.h"

#include <windows.h>

namespace {

double CounterFrequency()
{
    LARGE_INTEGER frequency = {};
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

}  // namespace

double TimeMilliseconds(const std::function<void()>& action)
{
    // Fixed while the system runs, so asked once. At 10,000,000 counts a second, 25,000 counts
    // make 2.5 ms.
    static const double frequency = CounterFrequency();
    LARGE_INTEGER start = {};
    LARGE_INTEGER stop = {};
    QueryPerformanceCounter(&start);
    action();
    QueryPerformanceCounter(&stop);
    return static_cast<double>(stop.QuadPart - start.QuadPart) * 1000.0 / frequency;
}

TimedRun Timed(std::function<void()> action)
{
    return [action = std::move(action)] { return TimeMilliseconds(action); };
}
