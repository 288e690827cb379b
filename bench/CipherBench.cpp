#include "bench/CipherBench.h"

#include <algorithm>
#include <string>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"
#include "common/CipherPaths.h"

namespace {

constexpr double Megabyte = 1024.0 * 1024.0;
constexpr std::size_t BufferBytes = 16 * 1024 * 1024;
// A text substitution may cost this many plain copies of its text.
constexpr double SmallFactor = 1.5;
const std::wstring Section = L"Cipher";

double MegabytesPerSecond(double milliseconds) { return BufferBytes / Megabyte / (milliseconds / 1000.0); }

std::wstring Throughput(const Series& times) { return FormatFixed(MegabytesPerSecond(Median(times)), 0) + L" MB/s"; }

// The plain path stands beside the one the cipher chose, without a goal: it is what a
// processor without AVX-512BW runs.
BenchRow AgainstCopy(const std::wstring& measure, const Series& times, const Series& copyTimes, bool correct,
                     bool held)
{
    const double factor = MedianRatio(times, copyTimes);
    const std::wstring verdict = held ? Verdict(factor <= SmallFactor) : L"";
    return {Section,
            measure + L", 16 MB",
            Throughput(times),
            L"plain copy: " + Throughput(copyTimes),
            FormatFixed(factor, 2) + L" x the copy's time",
            held ? L"<= " + FormatFixed(SmallFactor, 1) + L" x" : L"",
            correct ? verdict : L"FAILED: deciphering did not give the text back"};
}

void SubstitutePlainly(std::wstring& text, const CipherTable& table)
{
    SubstitutePlain(text.data(), text.size(), table.data(), table.size());
}

}  // namespace

std::vector<BenchRow> BenchCipher()
{
    const std::wstring original = MixedText(BufferBytes / sizeof(wchar_t));
    std::wstring text = original;
    std::wstring copy(text.size(), L'\0');

    // Enciphered and deciphered once in every round by each path, so the text comes back
    // whole whatever the order of the sides.
    const std::vector<Series> times = RunRounds(RoundCount, {
        Timed([&] { std::copy(text.begin(), text.end(), copy.begin()); }),
        Timed([&] { EncipherText(text); }),
        Timed([&] { DecipherText(text); }),
        Timed([&] { SubstitutePlainly(text, EncipheringTable); }),
        Timed([&] { SubstitutePlainly(text, DecipheringTable); }),
    });
    const Series& copyTimes = times[0];
    const bool correct = text == original && copy == original;
    const std::wstring chosen = WidePathRuns() ? L" (AVX-512BW path)" : L" (plain path)";

    return {{Section, L"plain copy, 16 MB", Throughput(copyTimes), L"", L"", L"", L""},
            AgainstCopy(L"EncipherText" + chosen, times[1], copyTimes, correct, true),
            AgainstCopy(L"DecipherText" + chosen, times[2], copyTimes, correct, true),
            AgainstCopy(L"plain path, enciphering", times[3], copyTimes, correct, false),
            AgainstCopy(L"plain path, deciphering", times[4], copyTimes, correct, false)};
}
