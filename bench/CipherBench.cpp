#include "bench/CipherBench.h"

#include <algorithm>
#include <string>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"
#include "common/CipherPaths.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr std::size_t kBufferBytes = 16 * 1024 * 1024;
// A text substitution may cost this many plain copies of its text.
constexpr double kSmallFactor = 1.5;

struct CipherTimes {
    Series copy;
    Series encipher;
    Series decipher;
    Series plainEncipher;
    Series plainDecipher;
};

double MegabytesPerSecond(double milliseconds) { return kBufferBytes / kMegabyte / (milliseconds / 1000.0); }

std::wstring Throughput(const Series& times) { return FormatFixed(MegabytesPerSecond(Median(times)), 0) + L" MB/s"; }

// The plain path stands beside the one the cipher chose, without a goal: it is what a
// processor without AVX-512BW runs.
BenchRow AgainstCopy(const std::wstring& measure, const Series& times, const Series& copyTimes, bool correct,
                     bool held)
{
    const double factor = MedianRatio(times, copyTimes);
    const std::wstring verdict = held ? Verdict(factor <= kSmallFactor) : L"";
    return {
        .measure = measure + L", 16 MB",
        .figure = Throughput(times),
        .reference = L"plain copy: " + Throughput(copyTimes),
        .relation = FormatFixed(factor, 2) + L" x the copy's time",
        .goal = held ? L"<= " + FormatFixed(kSmallFactor, 1) + L" x" : L"",
        .verdict = correct ? verdict : L"FAILED: deciphering did not give the text back",
    };
}

void SubstitutePlainly(std::wstring& text, const CipherTable& table)
{
    SubstitutePlain(text.data(), text.size(), table.data(), table.size());
}

}  // namespace

std::vector<BenchRow> BenchCipher()
{
    const std::wstring original = MixedText(kBufferBytes / sizeof(wchar_t));
    std::wstring text = original;
    std::wstring copy(text.size(), L'\0');

    // Enciphered and deciphered once in every round by each path, so the text comes back
    // whole whatever the order of the sides.
    CipherTimes times;
    RunRoundsInto(kRoundCount, {
        {&times.copy, Timed([&] { std::copy(text.begin(), text.end(), copy.begin()); })},
        {&times.encipher, Timed([&] { EncipherText(text); })},
        {&times.decipher, Timed([&] { DecipherText(text); })},
        {&times.plainEncipher, Timed([&] { SubstitutePlainly(text, EncipheringTable); })},
        {&times.plainDecipher, Timed([&] { SubstitutePlainly(text, DecipheringTable); })},
    });
    const bool correct = text == original && copy == original;
    const std::wstring chosen = WidePathRuns() ? L" (AVX-512BW path)" : L" (plain path)";

    return {{.measure = L"plain copy, 16 MB", .figure = Throughput(times.copy)},
            AgainstCopy(L"EncipherText" + chosen, times.encipher, times.copy, correct, true),
            AgainstCopy(L"DecipherText" + chosen, times.decipher, times.copy, correct, true),
            AgainstCopy(L"plain path, enciphering", times.plainEncipher, times.copy, correct, false),
            AgainstCopy(L"plain path, deciphering", times.plainDecipher, times.copy, correct, false)};
}
