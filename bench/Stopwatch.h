// Timing of the benchmark's runs with the performance counter, in milliseconds.
#pragma once

#include <functional>
#include <vector>

// At least seven, so that one slow run cannot move a median.
constexpr int Repetitions = 7;

// The time the action takes, once.
double TimeMilliseconds(const std::function<void()>& action);

// The middle value; for an even count the mean of the two middle ones; 0 for none.
double Median(std::vector<double> values);

// One untimed warm-up run, then the median of `repetitions` runs. Each run returns the
// milliseconds it measured itself, so that it can leave its preparation out.
double MedianMilliseconds(int repetitions, const std::function<double()>& run);

// The same, Repetitions times, for an action timed whole.
double MedianActionMilliseconds(const std::function<void()>& action);
