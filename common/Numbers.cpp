#include "common/Numbers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cwchar>

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::wstring IntToText(std::int32_t value, int radix)
{
    // Radix 2 needs up to 32 digits. The cast to unsigned drops the sign: -1 in radix 16 gives
    // ffffffff.
    char digits[33];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value), radix);
    return std::wstring(digits, result.ptr);
}

std::wstring DecimalText(std::int64_t value)
{
    char digits[21];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::wstring(digits, result.ptr);
}

std::wstring CountWithNoun(std::int64_t count, const wchar_t* one, const wchar_t* few, const wchar_t* many)
{
    // The remainders of the magnitude; INT64_MIN has the remainders of its own magnitude.
    const std::int64_t lastTwo = count % 100 < 0 ? -(count % 100) : count % 100;
    const std::int64_t last = lastTwo % 10;
    const wchar_t* noun = lastTwo >= 11 && lastTwo <= 14 ? many : last == 1 ? one : last >= 2 && last <= 4 ? few : many;
    return DecimalText(count) + L" " + noun;
}

std::int32_t TextToInt(const std::wstring& text)
{
    // Plain digits, as every number a program writes, without the runtime's conversion,
    // which asks the locale for every character.
    if (const std::optional<std::int32_t> digits = ParseDigits(text))
        return *digits;
    // long long keeps the clamping independent of the width of long.
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDigits(std::wstring_view text)
{
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (const wchar_t digit : text) {
        if (digit < L'0' || digit > L'9')
            return std::nullopt;
        value = value * 10 + (digit - L'0');
        // Checked after each digit, so value stays below 2147483648 * 10 and cannot overflow on a
        // long text.
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}
