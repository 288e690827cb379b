/*
 * Checks the texts and codes that CError and the check classes produce. The compose functions are
 * tested with given texts, and errors made from a code are compared with what the system itself
 * says for it. Failing checks go through a helper that catches the error and hands it back. The
 * system's wording depends on its language, so it is looked up at run time.
 */
#include <gtest/gtest.h>

#include "common/Error.h"
#include "common/ErrorBox.h"
#include "common/Handles.h"

namespace {

// Constructing the check is what raises. If nothing is raised the test is marked as failed, and an
// error with code 0 and empty texts is returned so that the caller can go on.
template <class Check, class Value>
CError Raised(Value value)
{
    try {
        Check check(value);
    } catch (const CError& error) {
        return error;
    }
    ADD_FAILURE() << "no error raised";
    return CError(L"", L"");
}

std::wstring SystemText(DWORD code)
{
    CLocalText text;
    // With the allocate flag the function stores a pointer to its own buffer, so the address of
    // the pointer is passed under the type of a text. On a length of 0 the pointer is not read.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, code, LANG_USER_DEFAULT, reinterpret_cast<wchar_t*>(text.Receive()), 0, nullptr);
    return length ? std::wstring(text.Get()) : std::wstring();
}

}  // namespace

TEST(ErrorMessage, ComposesFromSystemTextOrFallbacks)
{
    const std::wstring text = L"Some text. ";
    // Codes appear in small hex digits without padding, so 0x57 stays short. A null text selects a
    // fallback sentence, and the last argument, the error of the lookup itself, is named only when
    // it is not 0.
    EXPECT_EQ(ComposeErrorMessage(0x8007000E, &text, 0), L"Error: 0x8007000e Description: Some text. ");
    EXPECT_EQ(ComposeErrorMessage(0x57, &text, 0), L"Error: 0x57 Description: Some text. ");
    EXPECT_EQ(ComposeErrorMessage(0x1234, nullptr, 0x13D),
              L"Cannot found message for error: 0x1234 due to error: 0x13d");
    EXPECT_EQ(ComposeErrorMessage(0x1234, nullptr, 0), L"No message found for error: 0x1234");
}

TEST(ErrorMessage, UsesTheSystemTextUntrimmed)
{
    const CError error(2u);
    ASSERT_FALSE(SystemText(2).empty());
    EXPECT_EQ(error.Code(), 2u);
    EXPECT_EQ(error.Message(), L"Error: 0x2 Description: " + SystemText(2));
    EXPECT_EQ(error.GetFullText(), error.Message());
}

TEST(ErrorMessage, CodeWithoutSystemTextNamesTheFailedLookup)
{
    const CError error(0x2FFFFFFFu);
    ASSERT_TRUE(SystemText(0x2FFFFFFF).empty());
    const std::wstring prefix = L"Cannot found message for error: 0x2fffffff due to error: 0x";
    const std::wstring fallback = L"No message found for error: 0x2fffffff";
    // Either fallback is accepted, as it depends on whether the system reports a reason for the
    // failed lookup.
    EXPECT_TRUE(error.Message().rfind(prefix, 0) == 0 || error.Message() == fallback) << error.Message();
}

TEST(ErrorFullText, AppendsTheSourceOnlyWhenGiven)
{
    EXPECT_EQ(CError(L"message", L"").GetFullText(), L"message");
    EXPECT_EQ(CError(L"message", L"TestsManager").GetFullText(), L"message (Source: TestsManager)");
    const CError withSource(static_cast<std::uint32_t>(E_FAIL), L"detail");
    EXPECT_EQ(withSource.GetFullText(), withSource.Message() + L" (Source: detail)");
}

TEST(FailureText, PutsTheSentenceAndThePathBeforeTheFullText)
{
    struct Case {
        const wchar_t* sentence;
        const wchar_t* path;
        CError error;
        const wchar_t* expected;
    };
    // The path is quoted as it stands, even when it is empty or holds quotes itself. An empty
    // message still leaves the full stop and space before it.
    const Case cases[] = {
        {L"Не удается открыть файл", L"C:\\P\\Tests\\Физика.tst", CError(L"Message", L"Source"),
         L"Не удается открыть файл: \"C:\\P\\Tests\\Физика.tst\". Message (Source: Source)"},
        {L"Не удается сохранить", L"", CError(L"Message", L""), L"Не удается сохранить: \"\". Message"},
        {L"Файл", L"a \"b\".res", CError(L"", L""), L"Файл: \"a \"b\".res\". "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeFileFailureText(c.sentence, c.path, c.error), c.expected) << c.expected;
    EXPECT_EQ(ComposeFailureText(L"Некорректное имя пользователя", CError(L"Message", L"Source")),
              L"Некорректное имя пользователя. Message (Source: Source)");
}

TEST(ErrorFromMessage, HasCodeZeroAndKeepsTheTextsUnchanged)
{
    const CError error(L"", L"src");
    EXPECT_EQ(error.Code(), 0u);
    EXPECT_EQ(error.Message(), L"");
    EXPECT_EQ(error.Source(), L"src");
}

TEST(Checks, RaiseTheirCodes)
{
    // S_FALSE counts as a failure although COM treats it as a success code: only S_OK passes.
    EXPECT_EQ(Raised<CheckHResult>(S_FALSE).Code(), 1u);
    EXPECT_EQ(Raised<CheckHResult>(E_FAIL).Message(), L"Error: 0x80004005 Description: " + SystemText(E_FAIL));
    EXPECT_EQ(Raised<CheckArg>(false).Code(), 0x80070057u);
    EXPECT_EQ(Raised<CheckState>(false).Code(), 0x80004005u);

    // The check reads the thread's last error, so nothing that could change it may come between
    // these two statements.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(Raised<CheckLastError>(false).Code(), 5u);
    // A failed check raises even when the last error is 0, and the text is then the system's one
    // for code 0.
    SetLastError(0);
    const CError zero = Raised<CheckLastError>(false);
    EXPECT_EQ(zero.Code(), 0u);
    EXPECT_EQ(zero.Message().rfind(L"Error: 0x0 Description: ", 0), 0u) << zero.Message();
}

TEST(Checks, PassingValuesHaveNoEffectAndAreHandedBack)
{
    // One object can check several results in turn, and Check returns its argument so that a call
    // can be wrapped in it.
    CheckHResult hresult(S_OK);
    EXPECT_EQ(hresult.Check(S_OK), S_OK);
    EXPECT_THROW(hresult.Check(S_FALSE), CError);
    CheckLastError last(true);
    EXPECT_TRUE(last.Check(true));
    EXPECT_NO_THROW(CheckArg{true});
    EXPECT_NO_THROW(CheckState{true});
}
