#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/TextSearch.h"

namespace {

// Each unit looked for, alone and after an earlier one, at every place of texts on both
// sides of the blocks the search takes at once, from every start.
TEST(FindFirstOfUnits, FindsWhatFindFirstOfFinds)
{
    const std::wstring_view units(L"<&\n\0", 4);
    for (std::size_t length = 0; length <= 26; ++length) {
        const std::wstring plain(length, L'\x43C');
        for (std::size_t from = 0; from <= length + 1; ++from)
            EXPECT_EQ(FindFirstOfUnits(plain, from, units), std::wstring_view::npos) << length << " from " << from;
        for (std::size_t place = 0; place < length; ++place) {
            for (const wchar_t unit : units) {
                std::wstring text = plain;
                text[place] = unit;
                if (place + 3 < length)
                    text[place + 3] = L'<';
                for (std::size_t from = 0; from <= length; ++from) {
                    EXPECT_EQ(FindFirstOfUnits(text, from, units), std::wstring_view(text).find_first_of(units, from))
                        << length << " units, " << static_cast<int>(unit) << " at " << place << ", from " << from;
                }
            }
        }
    }
}

}  // namespace
