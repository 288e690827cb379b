// Figures taken in rounds: in each round every side of a comparison runs once, one after
// the other, so that a change of the machine's load between rounds moves every side
// alike. A ratio or a difference is taken within each round, and its median reported;
// never one side's median against another's, which come from different moments.
#pragma once

#include <functional>
#include <vector>

// At least seven, so that one slow round cannot move a median.
constexpr int RoundCount = 7;

// One side's milliseconds, one per round.
using Series = std::vector<double>;

// A side's run returns the milliseconds it measured itself, so that it can leave its
// preparation out.
using TimedRun = std::function<double()>;

// One untimed warm-up round, then `rounds` rounds in each of which every side runs once,
// in the order given. One series per side, in that order.
std::vector<Series> RunRounds(int rounds, const std::vector<TimedRun>& sides);

// The middle value; for an even count the mean of the two middle ones; 0 for none.
double Median(Series values);

// The median of the per-round ratios; rounds with a denominator of 0 are left out.
double MedianRatio(const Series& numerators, const Series& denominators);

// The median of the per-round differences.
double MedianDifference(const Series& minuends, const Series& subtrahends);

// The per-round sums of two sides, as one side that did both.
Series SumPerRound(const Series& first, const Series& second);
