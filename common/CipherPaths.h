// The two ways the cipher runs over a text: a plain loop of one look-up per code unit,
// right on any x86-64 processor, and an AVX-512BW loop of 32 code units a step, for the
// processors that have it. Both give the mapping of the alphabets in common/Cipher.h;
// the cipher picks the wide one where the processor and its system run it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A substitution as a table indexed by code unit: an entry for every unit below its size,
// and every unit from there on passes unchanged.
template <std::size_t Size>
constexpr void FillSubstitutionTable(std::array<wchar_t, Size>& table, std::wstring_view from, std::wstring_view to)
{
    for (std::size_t unit = 0; unit < Size; ++unit)
        table[unit] = static_cast<wchar_t>(unit);
    for (std::size_t k = 0; k < from.size() && k < to.size(); ++k)
        table[static_cast<unsigned short>(from[k])] = to[k];
}

template <std::size_t Size>
constexpr std::array<wchar_t, Size> MakeSubstitutionTable(std::wstring_view from, std::wstring_view to)
{
    std::array<wchar_t, Size> table = {};
    FillSubstitutionTable(table, from, to);
    return table;
}

// The alphabets hold symbols, digits and Latin letters below 0x80 and Russian letters in
// 0x400-0x45F; every unit between and above passes the cipher unchanged, so the tables
// end at 0x460 and the wide loop looks into two windows of them.
constexpr std::size_t CipherTableSize = 0x460;
constexpr std::size_t LatinWindowEnd = 0x80;
constexpr std::size_t CyrillicWindowStart = 0x400;
using CipherTable = std::array<wchar_t, CipherTableSize>;

extern const CipherTable EncipheringTable;
extern const CipherTable DecipheringTable;

// The text and the table must not overlap.
void SubstitutePlain(wchar_t* units, std::size_t count, const wchar_t* table, std::size_t tableSize);

// The processor has AVX-512BW and its system keeps the wide registers.
bool WidePathRuns();
// Only where WidePathRuns().
void SubstituteWide(wchar_t* units, std::size_t count, const CipherTable& table);
