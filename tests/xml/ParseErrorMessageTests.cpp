/*
 * Checks two helpers for reporting XML parse errors, without running a parser. One lays out a
 * filled ParseErrorInfo as a single message; the other sorts the HRESULT of reading one part of an
 * error into given, not given or a raised CError. The first is driven by a table of records and
 * exact texts, the second by result codes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "common/Error.h"
#include "xml/XmlEnumerator.h"

namespace {

struct MessageCase {
    const char* what;
    ParseErrorInfo error;
    std::wstring expected;
};

ParseErrorInfo Info(std::uint32_t code, std::wstring url, std::wstring reason, std::wstring sourceText,
                    std::int32_t line, std::int32_t linePosition, std::int32_t filePosition)
{
    ParseErrorInfo info;
    info.code = code;
    info.url = std::move(url);
    info.reason = std::move(reason);
    info.sourceText = std::move(sourceText);
    info.line = line;
    info.linePosition = linePosition;
    info.filePosition = filePosition;
    return info;
}

}  // namespace

TEST(ComposeParseErrorMessage, LaysOutTheGivenPieces)
{
    // An empty text drops its label as well, while the three numbers are written even when zero.
    // The code is hexadecimal without padding, so 1 gives 0x1. Quotes and line breaks inside a
    // text are kept as they are, not escaped.
    const MessageCase cases[] = {
        {"no texts: numbers only", Info(0xC00CE50D, L"", L"", L"", 3, 14, 97),
         L"Error: 0xc00ce50d , Line: 3 , Position: 14 , Position in file: 97"},
        {"every piece", Info(0xC00CE501, L"file:///C:/Tests/a.tst", L"Missing equals sign.", L"<a b\"1\">", 1, 5, 4),
         L"Error: 0xc00ce501 , URL: \"file:///C:/Tests/a.tst\" , Reason: \"Missing equals sign.\""
         L" , Source Text: \"<a b\"1\">\" , Line: 1 , Position: 5 , Position in file: 4"},
        {"reason kept with its line break", Info(0x80004005, L"", L"end tag does not match.\r\n", L"", 0, 0, 0),
         L"Error: 0x80004005 , Reason: \"end tag does not match.\r\n\" , Line: 0 , Position: 0 , Position in file: 0"},
        {"source text without reason", Info(0x1, L"", L"", L"</b>", 2, 1, 30),
         L"Error: 0x1 , Source Text: \"</b>\" , Line: 2 , Position: 1 , Position in file: 30"},
        {"negative numbers carry a minus", Info(0xFFFFFFFF, L"", L"Ошибка", L"", -1, -20, INT32_MIN),
         L"Error: 0xffffffff , Reason: \"Ошибка\" , Line: -1 , Position: -20 , Position in file: -2147483648"},
        {"largest numbers", Info(0x0, L"", L"", L"", INT32_MAX, INT32_MAX, INT32_MAX),
         L"Error: 0x0 , Line: 2147483647 , Position: 2147483647 , Position in file: 2147483647"},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(ComposeParseErrorMessage(c.error), c.expected) << c.what;
}

// MSXML answers S_FALSE for a part it does not have (no URL for a text); taken as a
// failure, it would put "Error: 0x1" in the place of the parser's reason.
TEST(IsParseErrorPartGiven, TakesAbsentAndUnimplementedPartsAsNotGiven)
{
    EXPECT_TRUE(IsParseErrorPartGiven(S_OK));
    EXPECT_FALSE(IsParseErrorPartGiven(S_FALSE));
    EXPECT_FALSE(IsParseErrorPartGiven(E_NOTIMPL));
    // Other failures must raise instead of passing for an absent part, and must keep their own
    // code.
    for (const HRESULT failure : {E_FAIL, E_POINTER, E_OUTOFMEMORY}) {
        try {
            IsParseErrorPartGiven(failure);
            ADD_FAILURE() << std::hex << failure << " was taken";
        } catch (const CError& error) {
            // HRESULT is signed; the cast keeps the bits, so E_FAIL is compared as 0x80004005.
            EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(failure));
        }
    }
}
