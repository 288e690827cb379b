#include "common/TextSearch.h"

#include <emmintrin.h>

std::size_t FindFirstOfUnits(std::wstring_view text, std::size_t from, std::wstring_view units)
{
    // A data file is megabytes long and the units looked for are rare in it: a search unit
    // by unit showed in the readers' time. SSE2 is part of every x86-64 processor.
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        __m128i found = _mm_setzero_si128();
        for (const wchar_t unit : units)
            found = _mm_or_si128(found, _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(unit))));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
        if (mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(mask)) / sizeof(wchar_t);
    }
    return text.find_first_of(units, at);
}
