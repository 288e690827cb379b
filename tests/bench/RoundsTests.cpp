// A ratio of two sides must come from the same rounds, never from two medians of
// different moments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/Rounds.h"

TEST(RunRounds, RunsEverySideOnceARoundAfterAWarmUpRoundLeftOutTurningTheOrder)
{
    std::string calls;
    double clock = 0.0;
    auto side = [&](char name) {
        return [&calls, &clock, name] {
            calls += name;
            return ++clock;
        };
    };
    const std::vector<Series> times = RunRounds(3, {side('A'), side('B'), side('C')}, [&calls] { calls += '|'; });

    EXPECT_EQ(calls, "ABC|ABC|BCA|CAB|");
    const std::vector<Series> expected = {{4.0, 9.0, 11.0}, {5.0, 7.0, 12.0}, {6.0, 8.0, 10.0}};
    EXPECT_EQ(times, expected);
}

// Each series lands where its own side is bound, however the places are listed.
TEST(RunRoundsInto, FillsEachBoundSeriesWithItsOwnSidesTimes)
{
    struct Times {
        Series first;
        Series second;
        Series third;
    } times;
    RunRoundsInto(2, {{&times.third, [] { return 3.0; }}, {&times.first, [] { return 1.0; }},
                      {&times.second, [] { return 2.0; }}});

    EXPECT_EQ(times.first, (Series{1.0, 1.0}));
    EXPECT_EQ(times.second, (Series{2.0, 2.0}));
    EXPECT_EQ(times.third, (Series{3.0, 3.0}));
}

namespace {

// A side that notes its preparation by its small letter and each step by its capital.
SteppedSide NotingSide(std::string& calls, char name, double milliseconds)
{
    return SteppedSide{[&calls, name] { calls += static_cast<char>(name - 'A' + 'a'); },
                       [&calls, name, milliseconds] {
                           calls += name;
                           return milliseconds;
                       }};
}

}  // namespace

// Two sides answer by answer: the one that goes first changes at every step and at every
// round, and each series holds a side's time per step.
TEST(RunInterleavedSteps, PreparesEachSideThenAlternatesItsStepsTurningTheOrderEachRound)
{
    std::string calls;
    const std::vector<Series> times = RunInterleavedSteps(
        2, 3, {NotingSide(calls, 'A', 1.0), NotingSide(calls, 'B', 4.0)}, [&calls] { calls += '|'; });

    EXPECT_EQ(calls, "abABBAAB|abABBAAB|abBAABBA|");
    const std::vector<Series> expected = {{1.0, 1.0}, {4.0, 4.0}};
    EXPECT_EQ(times, expected);
}

// Two sides a whole run each: a side is prepared and takes all its steps before the
// other begins, and the one that goes first changes from round to round.
TEST(RunStepsInTurn, PreparesAndRunsEachSideWholeTurningTheOrderEachRound)
{
    std::string calls;
    const std::vector<Series> times = RunStepsInTurn(
        2, 3, {NotingSide(calls, 'A', 1.0), NotingSide(calls, 'B', 4.0)}, [&calls] { calls += '|'; });

    EXPECT_EQ(calls, "aAAAbBBB|aAAAbBBB|bBBBaAAA|");
    const std::vector<Series> expected = {{1.0, 1.0}, {4.0, 4.0}};
    EXPECT_EQ(times, expected);
}

TEST(RunStepsInto, FillEachBoundSeriesWithItsOwnSidesTimePerStep)
{
    std::string calls;
    Series first;
    Series second;
    RunInterleavedStepsInto(1, 2, {{&second, NotingSide(calls, 'B', 4.0)}, {&first, NotingSide(calls, 'A', 1.0)}});
    EXPECT_EQ(first, (Series{1.0}));
    EXPECT_EQ(second, (Series{4.0}));
    RunStepsInTurnInto(1, 2, {{&first, NotingSide(calls, 'A', 2.0)}, {&second, NotingSide(calls, 'B', 3.0)}});
    EXPECT_EQ(first, (Series{2.0}));
    EXPECT_EQ(second, (Series{3.0}));
}

TEST(Median, TakesTheMiddleOfTheSortedValues)
{
    struct Case {
        Series values;
        double median;
    };
    const Case cases[] = {
        {{}, 0.0},
        {{4.0}, 4.0},
        {{9.0, 1.0, 5.0}, 5.0},
        {{7.0, 1.0, 3.0, 100.0}, 5.0},
        {{2.0, 2.0, 1.0, 50.0, 2.0, 3.0, 90.0}, 2.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Median(c.values), c.median);
}

// In the second round the machine slowed down the subtrahend alone, and in the first
// the minuend alone: the medians of the sides, taken apart, lie 37 apart the wrong way.
TEST(MedianRatio, IsTheMedianOfTheRoundsRatiosWithoutEmptyDenominators)
{
    struct Case {
        const char* label;
        Series numerators;
        Series denominators;
        double ratio;
    };
    const Case cases[] = {
        // The medians apart would give 250 / 20 = 12.5.
        {"one round slowed", {100.0, 300.0, 250.0}, {10.0, 20.0, 30.0}, 10.0},
        {"a denominator of 0 left out", {8.0, 9.0, 30.0}, {4.0, 0.0, 10.0}, 2.5},
        {"rounds beyond the shorter side left out", {6.0, 6.0, 1000.0}, {2.0, 3.0}, 2.5},
        {"no rounds", {}, {}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MedianRatio(c.numerators, c.denominators), c.ratio) << c.label;
}

TEST(ExtremesOf, TakesTheLowestAndTheHighestWhereverTheyStand)
{
    struct Case {
        Series values;
        Extremes extremes;
    };
    const Case cases[] = {
        {{}, {0.0, 0.0}},
        {{3.0}, {3.0, 3.0}},
        {{5.0, 1.5, 9.0, 2.0}, {1.5, 9.0}},
        {{9.0, 4.0, 4.0, 1.0}, {1.0, 9.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtremesOf(c.values), c.extremes);
}

TEST(SumPerRound, AddsTheSidesRoundByRound)
{
    EXPECT_EQ(SumPerRound({1.0, 2.0, 3.0}, {10.0, 20.0, 30.0}), (Series{11.0, 22.0, 33.0}));
}
