#include "bench/CipherBench.h"

#include <algorithm>
#include <string>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"

namespace {

constexpr double Megabyte = 1024.0 * 1024.0;
constexpr std::size_t BufferBytes = 16 * 1024 * 1024;
// A text substitution may cost this many plain copies of its text.
constexpr double SmallFactor = 8.0;
const std::wstring Section = L"Cipher";

double MegabytesPerSecond(double milliseconds) { return BufferBytes / Megabyte / (milliseconds / 1000.0); }

std::wstring Throughput(const Series& times) { return FormatFixed(MegabytesPerSecond(Median(times)), 0) + L" MB/s"; }

BenchRow AgainstCopy(const std::wstring& measure, const Series& times, const Series& copyTimes, bool correct)
{
    const double factor = MedianRatio(times, copyTimes);
    return {Section,
            measure + L", 16 MB",
            Throughput(times),
            L"plain copy: " + Throughput(copyTimes),
            FormatFixed(factor, 2) + L" x the copy's time",
            L"<= " + FormatFixed(SmallFactor, 0) + L" x",
            correct ? Verdict(factor <= SmallFactor) : L"FAILED: deciphering did not give the text back"};
}

}  // namespace

std::vector<BenchRow> BenchCipher()
{
    const std::wstring original = MixedText(BufferBytes / sizeof(wchar_t));
    std::wstring text = original;
    std::wstring copy(text.size(), L'\0');

    // Enciphered and deciphered once in every round, so the text comes back whole.
    const std::vector<Series> times = RunRounds(RoundCount, {
        Timed([&] { std::copy(text.begin(), text.end(), copy.begin()); }),
        Timed([&] { EncipherText(text); }),
        Timed([&] { DecipherText(text); }),
    });
    const Series& copyTimes = times[0];
    const bool correct = text == original && copy == original;

    return {{Section, L"plain copy, 16 MB", Throughput(copyTimes), L"", L"", L"", L""},
            AgainstCopy(L"EncipherText", times[1], copyTimes, correct),
            AgainstCopy(L"DecipherText", times[2], copyTimes, correct)};
}
