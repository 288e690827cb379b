/*
 * Checks the substitution cipher and the reading of files written with it. The alphabets are
 * tested first, since everything else rests on their being two orders of the same units. The text
 * tests then encipher and decipher in place, and the file tests write a temporary file and read it
 * back through ReadEncipheredFile, including sizes it must refuse.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/Cipher.h"
#include "common/Error.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

// A set drops duplicates, so 135 entries mean that no unit occurs twice. Equal sets make the
// mapping a permutation, which is what lets deciphering undo enciphering.
TEST(Alphabets, AreTwoOrdersOfOneSetOf135)
{
    ASSERT_EQ(PlainAlphabet.size(), 135u);
    ASSERT_EQ(CipherAlphabet.size(), 135u);
    const std::set<wchar_t> plain(PlainAlphabet.begin(), PlainAlphabet.end());
    const std::set<wchar_t> cipher(CipherAlphabet.begin(), CipherAlphabet.end());
    EXPECT_EQ(plain.size(), 135u);
    EXPECT_EQ(plain, cipher);
    EXPECT_NE(PlainAlphabet, CipherAlphabet);
    for (wchar_t excluded : std::wstring(L"<>?\"& \t\r\n"))
        EXPECT_EQ(plain.count(excluded), 0u) << static_cast<int>(excluded);
}

TEST(Cipher, RoundTripsBothWays)
{
    const std::wstring original = L"<?xml version=\"1.0\"?>\r\n<Test Name=\"Столицы & Co\">\tЁё 0123 xyz</Test>";
    std::wstring text = original;
    EncipherText(text);
    EXPECT_NE(text, original);
    EXPECT_EQ(text.size(), original.size());
    DecipherText(text);
    EXPECT_EQ(text, original);
    // Deciphering plain text first must be reversible too, as each direction is the inverse of the
    // other.
    DecipherText(text);
    EncipherText(text);
    EXPECT_EQ(text, original);
}

TEST(Cipher, SubstitutesLettersAndDigitsOnly)
{
    std::wstring markup = L"< > ? \" & \t\r\n";
    EncipherText(markup);
    EXPECT_EQ(markup, L"< > ? \" & \t\r\n");
    std::wstring empty;
    DecipherText(empty);
    EXPECT_TRUE(empty.empty());
}

// Texts as the files written so far hold them: a change of either alphabet would leave
// every test and statistics file unreadable.
TEST(Cipher, GivesTheCipherTextsOfTheFilesAlreadyWritten)
{
    const struct {
        std::wstring plain;
        std::wstring cipher;
    } pairs[] = {
        {L"<Statistics>", L"<UлмлкQлкyQ>"},
        {L"<Test Name=\"Арифметика\" QuestionNumber=\"10\">", L"<ZiQл gмei=\"ТDlaУИЗlеН\" жъiQлкYugъeOiN=\"Bз\">"},
        {L"<Try RightAnswers=\"7\" />", L"<ZNС hк$ЛлTuQЦiNQ=\"Х\" />"},
        {L"0123456789", L"зBbПcACХ0д"},
        {L"!#$%()*", L"JoШtЙэW"},
        {L"Ёё Жж Яя AZaz", L"Iн ю5 Ъч TLмх"},
    };
    for (const auto& pair : pairs) {
        std::wstring text = pair.plain;
        EncipherText(text);
        EXPECT_EQ(text, pair.cipher);
        DecipherText(text);
        EXPECT_EQ(text, pair.plain);
    }
}

// Each unit is replaced once, by its position in the first alphabet: a gives b, b gives c, c gives
// a. Replacing letter after letter over the whole text would carry an a on through b to c.
TEST(Cipher, SubstituteCharsMapsByPosition)
{
    std::wstring text = L"abcab-";
    SubstituteChars(text, L"abc", L"bca");
    EXPECT_EQ(text, L"bcabc-");
}

class ReadEncipheredFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::wstring path = folder / L"data.tst";
};

TEST_F(ReadEncipheredFileTest, ReadsAndDeciphersTheWholeFile)
{
    // With its ending the text is 40006 units, or 80012 bytes, more than a 16-bit count can hold.
    // The different ending shows that the last part arrived.
    std::wstring text(40000, L'Ж');
    text += L"<end/>";
    WriteEncipheredFile(path, text);
    EXPECT_EQ(ReadEncipheredFile(path), text);
}

TEST_F(ReadEncipheredFileTest, KeepsByteOrderMarkAndZeroUnits)
{
    // The literal is split because the hex escape would otherwise take the "a" as a further digit.
    std::wstring text = L"\xFEFF" L"a";
    text.push_back(L'\0');
    text += L"b";
    WriteEncipheredFile(path, text);
    EXPECT_EQ(ReadEncipheredFile(path), text);
}

TEST_F(ReadEncipheredFileTest, DropsAnOddLastByte)
{
    struct Case { std::string bytes; std::wstring text; };
    // The lengths are given because a zero byte would end the literal early. Five bytes make two
    // units and a leftover; a single byte makes no unit and gives an empty text, not an error.
    const Case cases[] = {
        {std::string("<", 1), L""},
        {std::string("<\0>\0?", 5), L"<>"},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadEncipheredFile(path), c.text) << c.bytes.size();
    }
}

TEST_F(ReadEncipheredFileTest, RaisesForAnEmptyOrMissingFile)
{
    WriteBytes(path, "");
    try {
        ReadEncipheredFile(path);
        FAIL();
    } catch (const CError& error) {
        EXPECT_EQ(error.Code(), 0x80070057u);
    }
    try {
        ReadEncipheredFile(folder / L"missing.tst");
        FAIL();
    } catch (const CError& error) {
        EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
        EXPECT_TRUE(error.Source().empty());
    }
}

// Sizes that a 32-bit count would wrap, or that the text conversions could not count.
TEST_F(ReadEncipheredFileTest, RefusesFilesTooLargeToHoldBeforeReadingThem)
{
    // The first size is one more than a signed 32-bit count holds. Cut to 32 bits, 0x100000002
    // would become 2 and 5 GiB would become 1 GiB, both looking harmless.
    for (const std::uint64_t size : {0x80000000ull, 0xFFFFFFFFull, 0x100000002ull, 5ull << 30}) {
        WriteSparseFile(path, Utf16Bytes(L"<a/>"), size);
        try {
            ReadEncipheredFile(path);
            ADD_FAILURE() << "a file of " << size << " bytes was read";
        } catch (const CError& error) {
            EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_FILE_TOO_LARGE)) << size;
        }
    }
}
