/*
 * Counts the outcomes of robustness inputs by family and prints one line per family once the tests
 * are over. Record adds one to the slot numbered by the outcome, and a global GoogleTest
 * environment calls TallySummary from its TearDown. The shared map has no lock, so recording
 * belongs on one thread at a time.
 */
#include "tests/robustness/Tally.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>

namespace {

// DataLost must stay the last outcome: its value 5 gives six slots, which the summary prints in
// the order of the enum.
constexpr std::size_t kOutcomeCount = static_cast<std::size_t>(Outcome::DataLost) + 1;
using Counts = std::array<long, kOutcomeCount>;

std::map<std::string, Counts>& Families()
{
    static std::map<std::string, Counts> families;
    return families;
}

// Prints the figures after the last test, whatever the order the tests ran in.
class SummaryPrinter : public testing::Environment {
public:
    void TearDown() override { std::fputs(TallySummary().c_str(), stdout); }
};

// The initializer registers the printer before main runs; GoogleTest then owns and deletes it.
const testing::Environment* const g_printer = testing::AddGlobalTestEnvironment(new SummaryPrinter);

}  // namespace

void Record(const std::string& family, Outcome outcome)
{
    // A family seen for the first time starts with all its counts at zero.
    Families()[family][static_cast<std::size_t>(outcome)] += 1;
}

std::string TallySummary()
{
    std::string summary;
    for (const auto& [family, counts] : Families()) {
        long tried = 0;
        for (long count : counts)
            tried += count;
        char line[400];
        std::snprintf(line, sizeof line,
                      "robustness | %s | tried %ld | loaded %ld | reported %ld | crashed %ld | leaked %ld | "
                      "wrong report %ld | data lost %ld\n",
                      family.c_str(), tried, counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
        summary += line;
    }
    return summary;
}
