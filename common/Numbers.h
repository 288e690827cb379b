// Numbers to text and back, in the forms the data files and messages use.
#pragma once

#include <cstdint>
#include <string>

// The value read as unsigned 32 bits, in the radix (2 to 36): small letters, no sign,
// no leading zeros.
std::wstring IntToText(std::int32_t value, int radix);

// The value in decimal digits, led by "-" when it is negative.
std::wstring DecimalText(std::int64_t value);

// Leading white space, an optional sign, then decimal digits up to the first other
// character; 0 when no digit comes; clamped to the 32-bit limits.
std::int32_t TextToInt(const std::wstring& text);
