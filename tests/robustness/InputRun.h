// Runs one input through the code under test with its message boxes caught, and tells
// what it came to: loaded, reported by the one expected box, or a fault.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/robustness/Tally.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/SystemCounts.h"

// What the process holds as the system counts it, and beside it what the owner types
// hold by their own live counts.
struct HeldResources {
    SystemCounts system;
    std::array<long, 5> owned{};
};

HeldResources TakeHeldResources();

// One piece per count that differs, the system's and the owners'.
std::string DescribeLeaks(const HeldResources& before, const HeldResources& after);

struct InputRun {
    Outcome outcome = Outcome::Loaded;
    std::vector<CaughtBox> boxes;
    // What went wrong, for a fault.
    std::string detail;
};

// The action is expected to end without a box or with exactly one "Ошибка" box without
// owner, with the warning icon, whose text starts with expectedText. Anything it made
// must be gone when it returns.
InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action);

// The same for one input of a series: `held` is what the process held before the action
// (after the previous input, so that each input costs one count), and holds what it
// holds after it on return.
InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action, HeldResources& held);

// The box texts of a run, for failure messages.
std::string BoxTexts(const InputRun& run);

// A wide text as UTF-8, for failure messages.
std::string Narrow(const std::wstring& text);
