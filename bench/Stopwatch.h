// Timing of the benchmark's runs with the performance counter, in milliseconds.
#pragma once

#include <functional>

#include "bench/Rounds.h"

// The time the action takes, once.
double TimeMilliseconds(const std::function<void()>& action);

// A side of a round that is timed whole.
TimedRun Timed(std::function<void()> action);
