#include "bench/Rounds.h"

#include <algorithm>

namespace {

// The two series side by side, round by round, combined.
template <class Combine>
Series PerRound(const Series& first, const Series& second, Combine combine)
{
    Series combined;
    // The shorter series sets the length; rounds without a partner are ignored.
    const std::size_t rounds = std::min(first.size(), second.size());
    for (std::size_t round = 0; round < rounds; ++round)
        combined.push_back(combine(first[round], second[round]));
    return combined;
}

// The warm-up round (given round -1, its times dropped), then the rounds that count,
// each followed by afterEachRound. A round's run gives one time per side.
std::vector<Series> InRounds(int rounds, std::size_t sides, const std::function<void()>& afterEachRound,
                             const std::function<std::vector<double>(int round)>& runRound)
{
    // Indexed by side first, then by round. With no rounds asked for, the warm-up still runs and
    // each side gets an empty series.
    std::vector<Series> times(sides);
    for (int round = -1; round < rounds; ++round) {
        const std::vector<double> roundTimes = runRound(round);
        // The default argument is an empty function, and calling one would throw.
        if (afterEachRound)
            afterEachRound();
        if (round < 0)
            continue;
        for (std::size_t side = 0; side < sides; ++side)
            times[side].push_back(roundTimes[side]);
    }
    return times;
}

// Each side's summed milliseconds as milliseconds per step.
std::vector<double> PerStep(std::vector<double> times, int steps)
{
    // With no steps the sum is 0 and is divided by 1, giving 0 rather than NaN.
    for (double& time : times)
        time /= std::max(steps, 1);
    return times;
}

// The bound sides' own parts run as `run` runs them, and each series put in its place.
template <class Bound, class Side, class Run>
void RunBound(const std::vector<Bound>& bound, Side Bound::*side, Run run)
{
    std::vector<Side> sides;
    for (const Bound& each : bound)
        sides.push_back(each.*side);
    std::vector<Series> times = run(sides);
    for (std::size_t index = 0; index < bound.size(); ++index)
        *bound[index].times = std::move(times[index]);
}

}  // namespace

std::vector<std::size_t> SideOrder(std::size_t sides, int round)
{
    std::vector<std::size_t> order(sides);
    // Three sides run as 0, 1, 2 in round 0, as 1, 2, 0 in round 1 and as 2, 0, 1 in round 2. The
    // round must not be negative, since the cast would make it a huge number; the callers raise
    // the warm-up's -1 to 0.
    for (std::size_t place = 0; place < sides; ++place)
        order[place] = (place + static_cast<std::size_t>(round)) % sides;
    return order;
}

std::vector<Series> RunRounds(int rounds, const std::vector<TimedRun>& sides, const std::function<void()>& afterEachRound)
{
    return InRounds(rounds, sides.size(), afterEachRound, [&sides](int round) {
        std::vector<double> times(sides.size());
        for (const std::size_t side : SideOrder(sides.size(), std::max(round, 0)))
            times[side] = sides[side]();
        return times;
    });
}

std::vector<Series> RunInterleavedSteps(int rounds, int steps, const std::vector<SteppedSide>& sides,
                                        const std::function<void()>& afterEachRound)
{
    return InRounds(rounds, sides.size(), afterEachRound, [&sides, steps](int round) {
        // Every side is prepared before the first step, so the prepared states of all sides exist
        // together while the steps alternate.
        for (const SteppedSide& side : sides)
            side.prepare();
        std::vector<double> times(sides.size());
        for (int step = 0; step < steps; ++step) {
            // With two sides, round 0 starts with side 0 at step 0 and with side 1 at step 1;
            // round 1 begins the other way round.
            for (const std::size_t side : SideOrder(sides.size(), std::max(round, 0) + step))
                times[side] += sides[side].step();
        }
        return PerStep(times, steps);
    });
}

std::vector<Series> RunStepsInTurn(int rounds, int steps, const std::vector<SteppedSide>& sides,
                                   const std::function<void()>& afterEachRound)
{
    return InRounds(rounds, sides.size(), afterEachRound, [&sides, steps](int round) {
        std::vector<double> times(sides.size());
        for (const std::size_t side : SideOrder(sides.size(), std::max(round, 0))) {
            // Prepared only when its turn comes, after the earlier sides have finished their
            // steps.
            sides[side].prepare();
            for (int step = 0; step < steps; ++step)
                times[side] += sides[side].step();
        }
        return PerStep(times, steps);
    });
}

void RunRoundsInto(int rounds, const std::vector<BoundRun>& sides, const std::function<void()>& afterEachRound)
{
    RunBound(sides, &BoundRun::run,
             [&](const std::vector<TimedRun>& runs) { return RunRounds(rounds, runs, afterEachRound); });
}

void RunInterleavedStepsInto(int rounds, int steps, const std::vector<BoundSteps>& sides,
                             const std::function<void()>& afterEachRound)
{
    RunBound(sides, &BoundSteps::side, [&](const std::vector<SteppedSide>& stepped) {
        return RunInterleavedSteps(rounds, steps, stepped, afterEachRound);
    });
}

void RunStepsInTurnInto(int rounds, int steps, const std::vector<BoundSteps>& sides,
                        const std::function<void()>& afterEachRound)
{
    RunBound(sides, &BoundSteps::side, [&](const std::vector<SteppedSide>& stepped) {
        return RunStepsInTurn(rounds, steps, stepped, afterEachRound);
    });
}

double Median(Series values)
{
    if (values.empty())
        return 0.0;
    // Sorts the function's own copy; the caller's series keeps its round order, on which the
    // per-round functions depend.
    std::sort(values.begin(), values.end());
    // Seven values give index 3, the middle one; four give 2, and the mean is taken of indexes 1
    // and 2.
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

Series RatiosPerRound(const Series& numerators, const Series& denominators)
{
    Series ratios;
    const std::size_t rounds = std::min(numerators.size(), denominators.size());
    for (std::size_t round = 0; round < rounds; ++round) {
        // After a skipped round the indexes no longer match the rounds, so the result suits a
        // median but not further pairing by round.
        if (denominators[round] != 0.0)
            ratios.push_back(numerators[round] / denominators[round]);
    }
    return ratios;
}

double MedianRatio(const Series& numerators, const Series& denominators)
{
    return Median(RatiosPerRound(numerators, denominators));
}

Extremes ExtremesOf(const Series& values)
{
    if (values.empty())
        return {};
    // Yields iterators, which for an empty series would point at nothing readable; hence the
    // return above.
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return {*lowest, *highest};
}

Series SumPerRound(const Series& first, const Series& second)
{
    return PerRound(first, second, [](double one, double other) { return one + other; });
}
