// Searches over long texts that look at several code units at a time.
#pragma once

#include <cstddef>
#include <string_view>

// The place of the first of the given code units in the text at or after `from`, or
// npos: what std::wstring_view::find_first_of gives, eight units of the text at a time.
std::size_t FindFirstOfUnits(std::wstring_view text, std::size_t from, std::wstring_view units);
