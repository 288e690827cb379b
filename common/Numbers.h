// Numbers to text and back, in the forms the data files and messages use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value read as unsigned 32 bits, in the radix (2 to 36): small letters, no sign,
// no leading zeros.
std::wstring IntToText(std::int32_t value, int radix);

// Leading white space, an optional sign, then decimal digits up to the first other
// character; 0 when no digit comes; clamped to the 32-bit limits.
std::int32_t TextToInt(const std::wstring& text);

// A whole number written in ASCII digits alone (no sign, no space), within 0 to
// 2147483647; none otherwise.
std::optional<std::int32_t> ParseDigits(std::wstring_view text);
