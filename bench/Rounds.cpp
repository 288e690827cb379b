#include "bench/Rounds.h"

#include <algorithm>

namespace {

// The two series side by side, round by round, combined.
template <class Combine>
Series PerRound(const Series& first, const Series& second, Combine combine)
{
    Series combined;
    const std::size_t rounds = std::min(first.size(), second.size());
    for (std::size_t round = 0; round < rounds; ++round)
        combined.push_back(combine(first[round], second[round]));
    return combined;
}

}  // namespace

std::vector<Series> RunRounds(int rounds, const std::vector<TimedRun>& sides)
{
    for (const TimedRun& side : sides)
        side();
    std::vector<Series> times(sides.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t side = 0; side < sides.size(); ++side)
            times[side].push_back(sides[side]());
    }
    return times;
}

double Median(Series values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

double MedianRatio(const Series& numerators, const Series& denominators)
{
    Series ratios;
    const std::size_t rounds = std::min(numerators.size(), denominators.size());
    for (std::size_t round = 0; round < rounds; ++round) {
        if (denominators[round] != 0.0)
            ratios.push_back(numerators[round] / denominators[round]);
    }
    return Median(ratios);
}

double MedianDifference(const Series& minuends, const Series& subtrahends)
{
    return Median(PerRound(minuends, subtrahends, [](double minuend, double subtrahend) { return minuend - subtrahend; }));
}

Series SumPerRound(const Series& first, const Series& second)
{
    return PerRound(first, second, [](double one, double other) { return one + other; });
}
