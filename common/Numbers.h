// Numbers to text and back, in the forms the data files and messages use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value read as unsigned 32 bits, in the radix (2 to 36): small letters, no sign,
// no leading zeros.
// The value held at the limits of int: sizes summed from files and measures.
int ClampToInt(long long value);

std::wstring IntToText(std::int32_t value, int radix);

// The value in decimal digits, led by "-" when it is negative.
std::wstring DecimalText(std::int64_t value);

// The count in decimal with its noun in the form Russian gives it after that number:
// `one` after 1, 21, 101 ("точка"), `few` after 2 to 4, 22 to 24 ("точки"), `many` after
// 0, 5 to 20, 25 to 30 ("точек").
std::wstring CountWithNoun(std::int64_t count, const wchar_t* one, const wchar_t* few, const wchar_t* many);

// Leading white space, an optional sign, then decimal digits up to the first other
// character; 0 when no digit comes; clamped to the 32-bit limits.
std::int32_t TextToInt(const std::wstring& text);

// A whole number written in ASCII digits alone (no sign, no space), within 0 to
// 2147483647; none otherwise.
std::optional<std::int32_t> ParseDigits(std::wstring_view text);
