#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>

#include "common/Error.h"
#include "xml/SaxWalk.h"

namespace {

// What a walk told, as one line: "<name a=value>" for a start (the attributes asked for,
// "-" for one the element lacks), "</>" for an end, the text pieces as they came.
class RecordingVisitor final : public SaxVisitor {
public:
    void Start(std::wstring_view name, const SaxAttributes& attributes) override
    {
        if (name == stopAt)
            throw CError(static_cast<std::uint32_t>(E_FAIL));
        if (name == runOutAt)
            throw std::bad_alloc();
        told += L"<" + std::wstring(name);
        for (const wchar_t* attribute : {L"a", L"b"}) {
            const auto value = attributes.Find(attribute);
            told += L" " + std::wstring(attribute) + L"=" + (value ? std::wstring(*value) : L"-");
        }
        told += L">";
    }
    void End() override { told += L"</>"; }
    void Text(std::wstring_view text) override { told += text; }

    std::wstring told;
    std::wstring stopAt;
    std::wstring runOutAt;
};

class SaxWalkTest : public testing::Test {
protected:
    SaxWalker walker;
};

}  // namespace

TEST_F(SaxWalkTest, TellsStartsWithAttributesEndsAndText)
{
    RecordingVisitor visitor;
    ASSERT_TRUE(walker.Walk(CBstr(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                  L"<r a=\"1 &amp; &lt;2&gt;\"><c b=\"Ответ\">x</c><c a=\"\"/></r>"),
                            visitor));
    EXPECT_EQ(visitor.told, L"<r a=1 & <2> b=-><c a=- b=Ответ>x</><c a= b=-></></>");
}

TEST_F(SaxWalkTest, OneWalkerWalksTextAfterText)
{
    for (const wchar_t* name : {L"first", L"second"}) {
        RecordingVisitor visitor;
        ASSERT_TRUE(walker.Walk(CBstr(L"<" + std::wstring(name) + L"/>"), visitor));
        EXPECT_EQ(visitor.told, L"<" + std::wstring(name) + L" a=- b=-></>");
    }
}

TEST_F(SaxWalkTest, TextThatDoesNotParseOrAVisitThatRaisesFails)
{
    RecordingVisitor visitor;
    // What the visitor was told is not compared here: a start may well be reported before the
    // mismatched end tag is met.
    EXPECT_FALSE(walker.Walk(CBstr(L"<r><c></r>"), visitor));
    RecordingVisitor stopping;
    stopping.stopAt = L"c";
    // The CError raised in Start must come out as false, not as an exception, and end the walk:
    // neither d nor an end tag is told.
    EXPECT_FALSE(walker.Walk(CBstr(L"<r><c/><d/></r>"), stopping));
    EXPECT_EQ(stopping.told, L"<r a=- b=->");
    // The walker is not spoilt by a failed walk.
    RecordingVisitor after;
    EXPECT_TRUE(walker.Walk(CBstr(L"<r/>"), after));
    EXPECT_EQ(after.told, L"<r a=- b=-></>");
}

// Memory running out in a visit is no verdict on the text: it reaches the walk's caller,
// and never the parser's own frames.
TEST_F(SaxWalkTest, AVisitThatRunsOutOfMemoryRaisesItPastTheParser)
{
    RecordingVisitor visitor;
    visitor.runOutAt = L"c";
    EXPECT_THROW(walker.Walk(CBstr(L"<r><c/><d/></r>"), visitor), std::bad_alloc);
    EXPECT_EQ(visitor.told, L"<r a=- b=->");
    RecordingVisitor after;
    EXPECT_TRUE(walker.Walk(CBstr(L"<r/>"), after));
    EXPECT_EQ(after.told, L"<r a=- b=-></>");
}

TEST(SuitsSaxWalk, TellsTextsTheDomWouldShowOtherNodesIn)
{
    using namespace std::string_view_literals;
    struct Case {
        std::wstring_view text;
        bool onlyElements;
    };
    // Comments and processing instructions are accepted before the root but not inside it, and
    // character references are refused even where the entity &amp; is accepted. The sv suffix
    // keeps the full length of the literals with a NUL; without it the text would end at the NUL,
    // and the row "<r/>" would be a suitable one.
    const Case cases[] = {
        {L"<r a=\"1 &amp; 2\"><c/>\r\n\t<c>text</c></r>", true},
        {L"<?xml version=\"1.0\"?><!-- before the root --><?style x?><r/>", true},
        {L"\xFEFF<r/>", true},
        {L"<r><!-- note --></r>", false},
        {L"<r><![CDATA[x]]></r>", false},
        {L"<r><?target data?></r>", false},
        {L"<r>&#32;</r>", false},
        {L"<r a=\"&#x41;\"/>", false},
        {L"<!DOCTYPE r><r/>", false},
        {L"<?xml version=\"1.0\"?>", false},
        {L"", false},
        {L"<r/>\0<!-- after the end the parser sees -->"sv, false},
        {L"<r>\0</r>"sv, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SuitsSaxWalk(test.text), test.onlyElements) << testing::PrintToString(std::wstring(test.text));
}

// A text written an element a line, as the statistics writer writes it, is quick to walk
// whatever its length; the same elements on one line are not, beyond a few hundred.
TEST(SuitsSaxWalk, WeighsTheColumnsOfTheElements)
{
    // The separator goes before each element: two elements with "\n" give <r>, then each <c
    // a="1"/> on a line of its own, the last followed by </r>.
    const auto elements = [](int count, const wchar_t* between) {
        std::wstring text = L"<r>";
        for (int element = 0; element < count; ++element)
            text += std::wstring(between) + L"<c a=\"1\"/>";
        return text + L"</r>";
    };
    EXPECT_TRUE(SuitsSaxWalk(elements(100000, L"\r\n\t")));
    EXPECT_TRUE(SuitsSaxWalk(elements(100000, L"\n")));
    EXPECT_TRUE(SuitsSaxWalk(elements(100000, L"\r")));
    EXPECT_TRUE(SuitsSaxWalk(elements(10, L"")));
    // Each element takes 10 characters, so the last of these starts near column 10,000, while the
    // ten accepted above stay within about 100.
    EXPECT_FALSE(SuitsSaxWalk(elements(1000, L"")));
    EXPECT_TRUE(SuitsSaxWalk(L"<r a=\"" + std::wstring(1 << 20, L'x') + L"\"/>")) << "one long element";
}

// The look passes over eight characters at a time: every kind of character it must stop
// at is found in every place of a step, and in the characters after the last whole step.
TEST(SuitsSaxWalk, StopsAtEveryPlaceOfItsSteps)
{
    using namespace std::string_view_literals;
    struct Case {
        std::wstring_view inside;
        bool onlyElements;
    };
    const Case cases[] = {
        {L"<c/>", true}, {L"<!--n-->", false}, {L"&#32;", false}, {L"<?p?>", false}, {L"\0"sv, false},
    };
    for (const Case& test : cases) {
        for (std::size_t before = 0; before < 20; ++before) {
            const std::wstring text = L"<r>" + std::wstring(before, L'x') + std::wstring(test.inside) + L"</r>";
            EXPECT_EQ(SuitsSaxWalk(text), test.onlyElements) << testing::PrintToString(text);
        }
    }
    // Line ends start the count of columns anew: these elements stand at the start of
    // their lines, wherever the line ends fall within a step.
    for (const wchar_t* lineEnd : {L"\n", L"\r"}) {
        for (std::size_t before = 0; before < 20; ++before) {
            std::wstring text = L"<r>";
            for (int element = 0; element < 2000; ++element)
                text += std::wstring(before, L'x') + lineEnd + L"<c/>";
            EXPECT_TRUE(SuitsSaxWalk(text + L"</r>")) << before;
        }
    }
}

TEST(SurveyForSaxWalk, CountsTheStartsOfTheElementsNamed)
{
    struct Case {
        std::wstring_view text;
        std::size_t starts;
    };
    const Case cases[] = {
        {L"<r><c/><c>x</c><c\ta=\"1\"/><c\r\n/><d><c/></d></r>", 5},
        {L"<c/>", 1},
        {L"<r><cc/><d/><c:x/></r>", 0},
        {L"<r a=\"&lt;c/&gt;\"/>", 0},
        {L"<r><c", 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SurveyForSaxWalk(test.text, L"c").namedStarts, test.starts) << testing::PrintToString(std::wstring(test.text));
    EXPECT_EQ(SurveyForSaxWalk(L"<c/>", L"").namedStarts, 0u);
    EXPECT_FALSE(SurveyForSaxWalk(L"<r><!-- <c/> --></r>", L"c").suits);
}
