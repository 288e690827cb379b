// Counts of what a family of robustness inputs came to, printed as one summary line per
// family when the program ends, so that the figures come from a real run.
#pragma once

#include <string>

// What one input came to. Loaded: accepted without a message; reported: refused with
// the one expected message box. The rest are faults: an exception other than CError
// leaving the code under test, something left behind (a handle, a COM reference, a
// graphics object, a window), an unexpected number or text of boxes, and statistics
// that did not survive whole.
enum class Outcome { Loaded, Reported, Crashed, Leaked, WrongReport, DataLost };

// Adds one input of the family with its outcome.
void Record(const std::string& family, Outcome outcome);

// The summary lines of every family recorded so far.
std::string TallySummary();
