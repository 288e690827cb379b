#include "bench/Stopwatch.h"

#include <windows.h>

#include <algorithm>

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
    static const double frequency = CounterFrequency();
    LARGE_INTEGER start = {};
    LARGE_INTEGER stop = {};
    QueryPerformanceCounter(&start);
    action();
    QueryPerformanceCounter(&stop);
    return static_cast<double>(stop.QuadPart - start.QuadPart) * 1000.0 / frequency;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

double MedianMilliseconds(int repetitions, const std::function<double()>& run)
{
    run();
    std::vector<double> times;
    for (int repetition = 0; repetition < repetitions; ++repetition)
        times.push_back(run());
    return Median(times);
}

double MedianActionMilliseconds(const std::function<void()>& action)
{
    return MedianMilliseconds(Repetitions, [&action] { return TimeMilliseconds(action); });
}
