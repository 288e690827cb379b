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

std::wstring Throughput(double milliseconds) { return FormatFixed(MegabytesPerSecond(milliseconds), 0) + L" MB/s"; }

BenchRow AgainstCopy(const std::wstring& measure, double milliseconds, double copyMilliseconds, bool correct)
{
    const double factor = milliseconds / copyMilliseconds;
    return {Section,
            measure + L", 16 MB",
            Throughput(milliseconds),
            L"plain copy: " + Throughput(copyMilliseconds),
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

    const double copyMs = MedianActionMilliseconds([&] { std::copy(text.begin(), text.end(), copy.begin()); });
    // The same number of runs each way, so the text comes back whole.
    const double encipherMs = MedianActionMilliseconds([&] { EncipherText(text); });
    const double decipherMs = MedianActionMilliseconds([&] { DecipherText(text); });
    const bool correct = text == original && copy == original;

    return {{Section, L"plain copy, 16 MB", Throughput(copyMs), L"", L"", L"", L""},
            AgainstCopy(L"EncipherText", encipherMs, copyMs, correct),
            AgainstCopy(L"DecipherText", decipherMs, copyMs, correct)};
}
