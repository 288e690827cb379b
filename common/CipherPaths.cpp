#include "common/CipherPaths.h"

#include <immintrin.h>

#include "common/Cipher.h"

namespace {

constexpr bool PassesOutsideTheWindows(const CipherTable& table)
{
    for (std::size_t unit = LatinWindowEnd; unit < CyrillicWindowStart; ++unit) {
        if (table[unit] != static_cast<wchar_t>(unit))
            return false;
    }
    return true;
}

constexpr bool AlphabetFitsTheTable(std::wstring_view alphabet)
{
    for (wchar_t unit : alphabet) {
        if (static_cast<unsigned short>(unit) >= CipherTableSize)
            return false;
    }
    return true;
}

constexpr CipherTable EncipherEntries = MakeSubstitutionTable<CipherTableSize>(PlainAlphabet, CipherAlphabet);
constexpr CipherTable DecipherEntries = MakeSubstitutionTable<CipherTableSize>(CipherAlphabet, PlainAlphabet);
static_assert(AlphabetFitsTheTable(PlainAlphabet) && AlphabetFitsTheTable(CipherAlphabet));
static_assert(PassesOutsideTheWindows(EncipherEntries) && PassesOutsideTheWindows(DecipherEntries));

constexpr int LanesPerStep = 32;

// The Latin window is four registers of 32 entries and the Cyrillic one three. A
// two-register permute picks by the low six bits of a unit, which are the same in the
// unit and in its place in its window, and the unit's bit 6 chooses between the halves.
struct Windows {
    __m512i latin[4];
    __m512i cyrillic[3];
};

__attribute__((target("avx512bw"), always_inline)) inline __m512i SubstituteLanes(__m512i units, const Windows& windows)
{
    const __mmask32 secondHalf = _mm512_test_epi16_mask(units, _mm512_set1_epi16(0x40));
    const __m512i latin = _mm512_mask_blend_epi16(secondHalf,
                                                  _mm512_permutex2var_epi16(windows.latin[0], units, windows.latin[1]),
                                                  _mm512_permutex2var_epi16(windows.latin[2], units, windows.latin[3]));
    const __m512i cyrillic =
        _mm512_mask_blend_epi16(secondHalf, _mm512_permutex2var_epi16(windows.cyrillic[0], units, windows.cyrillic[1]),
                                _mm512_permutexvar_epi16(units, windows.cyrillic[2]));
    const __mmask32 inLatin = _mm512_cmplt_epu16_mask(units, _mm512_set1_epi16(LatinWindowEnd));
    const __mmask32 inCyrillic =
        _mm512_cmplt_epu16_mask(_mm512_sub_epi16(units, _mm512_set1_epi16(CyrillicWindowStart)),
                                _mm512_set1_epi16(CipherTableSize - CyrillicWindowStart));
    return _mm512_mask_mov_epi16(_mm512_mask_mov_epi16(units, inLatin, latin), inCyrillic, cyrillic);
}

}  // namespace

const CipherTable EncipheringTable = EncipherEntries;
const CipherTable DecipheringTable = DecipherEntries;

// The text and the table never overlap: told so, and unrolled, the compiler makes the
// look-ups of several units before their stores instead of one after the other.
void SubstitutePlain(wchar_t* __restrict units, std::size_t count, const wchar_t* __restrict table,
                     std::size_t tableSize)
{
#pragma GCC unroll 4
    for (std::size_t index = 0; index < count; ++index) {
        const auto unit = static_cast<unsigned short>(units[index]);
        units[index] = unit < tableSize ? table[unit] : static_cast<wchar_t>(unit);
    }
}

bool WidePathRuns() { return __builtin_cpu_supports("avx512bw"); }

__attribute__((target("avx512bw"))) void SubstituteWide(wchar_t* units, std::size_t count, const CipherTable& table)
{
    const wchar_t* entries = table.data();
    Windows windows;
    for (int part = 0; part < 4; ++part)
        windows.latin[part] = _mm512_loadu_si512(entries + part * LanesPerStep);
    for (int part = 0; part < 3; ++part)
        windows.cyrillic[part] = _mm512_loadu_si512(entries + CyrillicWindowStart + part * LanesPerStep);

    std::size_t done = 0;
    for (; count - done >= LanesPerStep; done += LanesPerStep) {
        wchar_t* step = units + done;
        _mm512_storeu_si512(step, SubstituteLanes(_mm512_loadu_si512(step), windows));
    }
    const __mmask32 rest = (__mmask32{1} << (count - done)) - 1;
    if (rest != 0)
        _mm512_mask_storeu_epi16(units + done, rest, SubstituteLanes(_mm512_maskz_loadu_epi16(rest, units + done), windows));
}
