// The bytes of a teacher's source file turned into the text that is packed.
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "packer/SourceText.h"
#include "tests/support/DataFiles.h"

namespace {

// Checks how the bytes of a source become text: which encodings are taken, which are refused and
// with what reason. Tables of labelled byte strings go through DecodeSourceText, one for accepted
// input and one for refusals, which arrive as a CError. DecodeBankText is checked apart, because
// it also takes Windows-1251, provided the whole text is in it.
struct Decoding {
    const char* label;
    std::string bytes;
    std::wstring text;
};

TEST(DecodeSourceText, TakesUtf8AndUtf16LeAndDropsOneByteOrderMark)
{
    const Decoding cases[] = {
        {"UTF-8", "<T a=\"\xD0\xAF\"/>", L"<T a=\"Я\"/>"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<T/>", L"<T/>"},
        {"UTF-16LE with byte-order mark", "\xFF\xFE" + Utf16Bytes(L"<T a=\"Я\"/>"), L"<T a=\"Я\"/>"},
        {"a second byte-order mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF<T/>", L"\xFEFF<T/>"},
        {"only a byte-order mark", "\xEF\xBB\xBF", L""},
    };
    for (const Decoding& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecodeSourceText(c.bytes), c.text);
    }
}

struct Refused {
    const char* label;
    std::string bytes;
    std::wstring reason;
};

TEST(DecodeSourceText, RefusesBytesThatWouldNotReachTheProgramUnchanged)
{
    // Zero bytes need care here: a string made from a plain literal ends at the first one, so the
    // cut UTF-16LE case holds just FF FE 3C, one byte after the mark and so half a character.
    // Where zeros must stay, the length is given, as in the 9 characters of the last case.
    const Refused cases[] = {
        {"UTF-16BE", "\xFE\xFF" + std::string("\0<\0T", 4), L"UTF-16BE"},
        {"UTF-16LE cut in a character", "\xFF\xFE<\0T", L"на половине символа"},
        {"Windows-1251 text", "<T a=\"\xDF\"/>", L"не в UTF-8"},
        {"an overlong UTF-8 sequence", "<T a=\"\xC0\xAF\"/>", L"не в UTF-8"},
        {"a cut UTF-8 sequence", "<T a=\"\xE2\x82", L"не в UTF-8"},
        {"UTF-16LE without byte-order mark", Utf16Bytes(L"<T/>"), L"символ с кодом 0"},
        {"a character of code 0 in UTF-16LE", "\xFF\xFE" + Utf16Bytes(std::wstring(L"<T/>\0<U/>", 9)),
         L"символ с кодом 0"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            // The call has to throw; reaching the next statement is itself the failure, and an
            // exception of another type would also fail the test.
            DecodeSourceText(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const CError& error) {
            EXPECT_NE(error.GetFullText().find(c.reason), std::wstring::npos);
        }
    }
}

// A bank saved partly in UTF-8 and partly in Windows-1251 would have its UTF-8 lines
// garbled by a reading as Windows-1251: it is refused with a line of each kind.
TEST(DecodeBankText, RefusesLinesOfUtf8AmongLinesOfAnotherEncoding)
{
    const std::string utf8 = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";  // "Москва"
    const std::string windows1251 = "\xCC\xEE\xF1\xEA\xE2\xE0";                      // "Москва"
    try {
        DecodeBankText("Q {\r\n=" + utf8 + "\r\n~x}\r\n\r\nR {\n=" + windows1251 + "}\n");
        ADD_FAILURE() << "accepted";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetFullText(), L"строка 2 записана в UTF-8, а строка 6 — в другой кодировке (Windows-1251?); "
                                       L"прочитанный в одной из них, текст исказился бы. Сохраните файл целиком в UTF-8");
    }
    // With no UTF-8 line beside them, the same bytes are converted, and the flag tells the caller
    // that the encoding was assumed.
    const BankText whole = DecodeBankText("Q {\n=" + windows1251 + "\n~x}\n");
    EXPECT_TRUE(whole.fromWindows1251);
    EXPECT_EQ(whole.text, L"Q {\n=Москва\n~x}\n");
}

}  // namespace
