// Figures taken in rounds: in each round every side of a comparison runs once, one after
// the other, so that a change of the machine's load between rounds moves every side
// alike; the order turns from round to round, so that no side always runs in the same
// place (a fixed order showed a bias of about 5 % by place). A ratio is taken within each
// round, and its median reported; never one side's median against another's, which come
// from different moments.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// At least seven, so that one slow round cannot move a median.
constexpr int kRoundCount = 7;

// One side's milliseconds, one per round.
using Series = std::vector<double>;

// A side's run returns the milliseconds it measured itself, so that it can leave its
// preparation out.
using TimedRun = std::function<double()>;

// The order of `sides` sides in a round: the order given, turned by a place a round (the
// side that went first goes last), so each side takes each place as often as the others.
std::vector<std::size_t> SideOrder(std::size_t sides, int round);

// One untimed warm-up round, then `rounds` rounds in each of which every side runs once,
// in the round's SideOrder; `afterEachRound`, when given, after every round, the warm-up
// too. One series per side, in the order given.
std::vector<Series> RunRounds(int rounds, const std::vector<TimedRun>& sides,
                              const std::function<void()>& afterEachRound = {});

// Sides that take turns step by step: `prepare` readies a side for a round with the clock
// stopped, `step` times one step of it.
struct SteppedSide {
    std::function<void()> prepare;
    TimedRun step;
};

// One untimed warm-up round, then `rounds` rounds; in each, every side is prepared, then
// runs `steps` steps, the sides taking turns at every step in SideOrder(sides, round +
// step), so the side that goes first changes from step to step and from round to round.
// One series per side of its milliseconds per step, one a round.
std::vector<Series> RunInterleavedSteps(int rounds, int steps, const std::vector<SteppedSide>& sides,
                                        const std::function<void()>& afterEachRound = {});

// As RunInterleavedSteps, but in each round the sides take turns in SideOrder(sides,
// round) side by side: each is prepared and runs all its steps before the next begins.
std::vector<Series> RunStepsInTurn(int rounds, int steps, const std::vector<SteppedSide>& sides,
                                   const std::function<void()>& afterEachRound = {});

// A side beside the series its times go to, so that a series is filled by its own side
// whatever the order the sides are listed in.
struct BoundRun {
    Series* times;
    TimedRun run;
};
struct BoundSteps {
    Series* times;
    SteppedSide side;
};

// RunRounds, RunInterleavedSteps and RunStepsInTurn of the sides given, each side's
// series put where it is bound.
void RunRoundsInto(int rounds, const std::vector<BoundRun>& sides, const std::function<void()>& afterEachRound = {});
void RunInterleavedStepsInto(int rounds, int steps, const std::vector<BoundSteps>& sides,
                             const std::function<void()>& afterEachRound = {});
void RunStepsInTurnInto(int rounds, int steps, const std::vector<BoundSteps>& sides,
                        const std::function<void()>& afterEachRound = {});

// The middle value; for an even count the mean of the two middle ones; 0 for none.
double Median(Series values);

// The per-round ratios; rounds with a denominator of 0 are left out.
Series RatiosPerRound(const Series& numerators, const Series& denominators);

// The median of the per-round ratios.
double MedianRatio(const Series& numerators, const Series& denominators);

// The lowest and the highest value, both 0 for none: how far one side, or one ratio, moved
// from round to round within a run.
struct Extremes {
    double lowest = 0.0;
    double highest = 0.0;
    bool operator==(const Extremes&) const = default;
};
Extremes ExtremesOf(const Series& values);

// The per-round sums of two sides, as one side that did both.
Series SumPerRound(const Series& first, const Series& second);
