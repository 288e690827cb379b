/*
 * Checks that a Utf8Out composes the same bytes whether it keeps them for Take or hands them to a
 * callback in pieces. The same rows are written both ways and the joined pieces are compared with
 * the kept text; Finish must be called before that comparison, since it passes on the last piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "common/Utf8Out.h"

namespace {

// Enough rows of Cyrillic, numbers and markup to pass several megabytes.
void ComposeRows(Utf8Out& out)
{
    // A row takes 51 bytes besides its number, so 60000 rows make over 3,000,000 bytes, more than
    // one piece may hold.
    for (int row = 0; row < 60000; ++row) {
        out.Bytes("<tr><td>");
        out.Text(L"Ученица Ёлкина\u00A0№");
        out.Number(row - 7);
        out.Bytes("</td></tr>\n");
    }
}

}  // namespace

TEST(Utf8Out, KeepsTheTextWholeOrPassesItOnInPiecesThatAddUpToIt)
{
    Utf8Out kept;
    ComposeRows(kept);
    const std::string whole = kept.Take();
    const std::wstring text = Utf8ToText(whole);
    // Rows are numbered from -7, so the text before "-5" is two whole rows and the start of the
    // third.
    EXPECT_EQ(text.substr(0, text.find(L"-5")),
              L"<tr><td>Ученица Ёлкина\u00A0№-7</td></tr>\n<tr><td>Ученица Ёлкина\u00A0№-6</td></tr>\n<tr><td>Ученица Ёлкина\u00A0№");

    std::vector<std::size_t> pieces;
    std::string passed;
    Utf8Out drained([&](std::string_view bytes) {
        pieces.push_back(bytes.size());
        passed += bytes;
    });
    ComposeRows(drained);
    EXPECT_LT(passed.size(), whole.size()) << "the last piece waits for Finish";
    drained.Finish();
    EXPECT_EQ(passed, whole);
    ASSERT_GT(pieces.size(), 2u) << "a text of " << whole.size() << " bytes is never held whole";
    // No piece may exceed 2^21, or 2097152, bytes.
    for (const std::size_t piece : pieces)
        EXPECT_LE(piece, std::size_t{1} << 21);
}

TEST(Utf8Out, NumbersAsDecimalDigits)
{
    Utf8Out out;
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{120}, INT64_MIN})
        out.Number(value), out.Bytes(" ");
    EXPECT_EQ(out.Take(), "0 -5 120 -9223372036854775808 ");
}
