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

// What the owner types hold (their live counts) and what the system counts for the
// process; the system answers 0 where it keeps no count (Wine does).
struct HeldResources {
    std::array<long, 5> owned{};
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    DWORD handles = 0;
};

HeldResources TakeHeldResources();

// One line per difference; the system's counts are compared only where they are kept.
std::string DescribeLeaks(const HeldResources& before, const HeldResources& after);

struct InputRun {
    Outcome outcome = Outcome::Loaded;
    std::vector<CaughtBox> boxes;
    // What went wrong, for a fault.
    std::string detail;
};

// The action is expected to end without a box or with exactly one "Ошибка" box whose
// text starts with expectedText. Anything it made must be gone when it returns.
InputRun RunInput(const std::wstring& expectedText, const std::function<void()>& action);

// The box texts of a run, for failure messages.
std::string BoxTexts(const InputRun& run);

// A wide text as UTF-8, for failure messages.
std::string Narrow(const std::wstring& text);
