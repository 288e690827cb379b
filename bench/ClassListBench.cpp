/*
 * Measures how the time to parse a class list grows from 5000 to 50000 names. The lists are built
 * as UTF-8 bytes before the rounds, so only ParseClassList is timed. Each run also checks the
 * number of names read, and a wrong count marks the measure as not measured.
 */
#include "bench/ClassListBench.h"

#include <array>
#include <string>

#include "bench/Stopwatch.h"
#include "common/Numbers.h"
#include "common/TextEncoding.h"
#include "model/ClassList.h"

namespace {

constexpr std::array<int, 2> kNameCounts = {5000, 50000};

// A school's list: every name differs, so each is checked against all before it, as
// a name that comes again would be.
struct ListInput {
    int names = 0;
    std::string bytes;
    std::wstring failure;
};

ListInput PrepareList(int names)
{
    std::wstring text;
    // The index alone makes the names differ.
    for (int index = 0; index < names; ++index)
        text += L"Ученица Номер " + IntToText(index, 10) + L" Фамилия\r\n";
    return {names, TextToUtf8(text, true), L""};
}

double TimeParseClassList(ListInput& input)
{
    std::size_t read = 0;
    // The parsed list is a temporary that dies inside the timed call, so the time includes
    // releasing it.
    const double milliseconds = TimeMilliseconds([&] { read = ParseClassList(input.bytes).names.size(); });
    if (input.failure.empty() && read != static_cast<std::size_t>(input.names))
        input.failure = L"the list gave " + FormatCount(static_cast<long long>(read)) + L" names";
    return milliseconds;
}

}  // namespace

std::vector<BenchRow> BenchClassList()
{
    std::vector<ListInput> inputs;
    for (const int names : kNameCounts)
        inputs.push_back(PrepareList(names));
    // Not resized after this, as the sides point into it.
    std::vector<Series> times(inputs.size());
    std::vector<BoundRun> sides;
    for (std::size_t size = 0; size < inputs.size(); ++size)
        sides.push_back({&times[size], [&input = inputs[size]] { return TimeParseClassList(input); }});
    RunRoundsInto(kRoundCount, sides);

    std::vector<GrowthSize> sizes;
    GrowthMeasure read{L"ParseClassList", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        sizes.push_back({static_cast<double>(inputs[size].names), FormatCount(inputs[size].names) + L" names"});
        read.bySize.push_back(times[size]);
        // A failure at either size holds for the whole measure.
        read.measured = read.measured && inputs[size].failure.empty();
    }
    return GrowthRows(sizes, {read});
}
