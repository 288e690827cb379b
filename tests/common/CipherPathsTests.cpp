/*
 * Holds the plain and the wide substitution routines to the same results. Both are called through
 * one function type, so each test runs once per routine, and the fixture skips the wide one where
 * the processor cannot run it. The expected text comes from a direct search of the alphabets,
 * independent of the tables the routines use.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Cipher.h"
#include "common/CipherPaths.h"

namespace {

using Path = void (*)(wchar_t* units, std::size_t count, const CipherTable& table);

struct PathCase {
    const char* label;
    Path path;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.label; }

// Takes the table apart into pointer and size, so that this routine fits the same Path type as
// SubstituteWide.
void Plain(wchar_t* units, std::size_t count, const CipherTable& table)
{
    SubstitutePlain(units, count, table.data(), table.size());
}

class CipherPath : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override
    {
        if (GetParam().path == SubstituteWide && !WidePathRuns())
            GTEST_SKIP() << "this processor has no AVX-512BW";
    }

    void Substitute(std::wstring& text, std::size_t from, std::size_t count, const CipherTable& table) const
    {
        GetParam().path(text.data() + from, count, table);
    }
};

// What the alphabets say a unit becomes, found by searching them.
wchar_t Expected(wchar_t unit, std::wstring_view from, std::wstring_view to)
{
    const std::size_t position = from.find(unit);
    return position == std::wstring_view::npos ? unit : to[position];
}

std::wstring EveryCodeUnit()
{
    std::wstring units;
    // The counter is wider than a 16-bit wchar_t, which could never exceed 0xFFFF and would loop
    // for ever. Each unit stands at the index equal to its value.
    for (unsigned value = 0; value <= 0xFFFF; ++value)
        units.push_back(static_cast<wchar_t>(value));
    return units;
}

TEST_P(CipherPath, MapsEveryCodeUnitAsTheAlphabetsSayBothWays)
{
    const struct {
        const CipherTable& table;
        std::wstring_view from;
        std::wstring_view to;
    } directions[] = {{EncipheringTable, PlainAlphabet, CipherAlphabet}, {DecipheringTable, CipherAlphabet, PlainAlphabet}};
    for (const auto& direction : directions) {
        std::wstring text = EveryCodeUnit();
        Substitute(text, 0, text.size(), direction.table);
        for (unsigned value = 0; value <= 0xFFFF; ++value)
            ASSERT_EQ(text[value], Expected(static_cast<wchar_t>(value), direction.from, direction.to)) << value;
    }
}

// The wide path goes 32 units a step and masks the rest: no unit before or after the
// given ones changes, whatever the length and the alignment.
TEST_P(CipherPath, ChangesTheGivenUnitsOnlyAtEveryLengthAndAlignment)
{
    // Enciphering changes each of these five, so a unit touched outside the range would show. Five
    // does not divide 32, so successive steps see the letters shifted.
    const std::wstring letters = L"aЖ7ёZ";
    for (std::size_t offset = 0; offset < 4; ++offset) {
        for (std::size_t count : {0u, 1u, 31u, 32u, 33u, 63u, 64u, 65u, 100u}) {
            std::wstring text;
            // The 40 units behind the range exceed one whole step. With a count of 33, an unmasked
            // second step would run 31 units too far, still inside the string, where the
            // comparison catches it.
            for (std::size_t k = 0; k < offset + count + 40; ++k)
                text.push_back(letters[k % letters.size()]);
            std::wstring expected = text;
            for (std::size_t k = offset; k < offset + count; ++k)
                expected[k] = Expected(text[k], PlainAlphabet, CipherAlphabet);
            Substitute(text, offset, count, EncipheringTable);
            EXPECT_EQ(text, expected) << "offset " << offset << ", " << count << " units";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Both, CipherPath,
                         testing::Values(PathCase{"plain", Plain}, PathCase{"wide", SubstituteWide}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.label); });

}  // namespace
