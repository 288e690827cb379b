/*
 * Checks the reader that loads an XML document from a file or a string into the MSXML DOM and
 * steps through its elements. A load comes first, then GetRoot, then GetFirstChild and
 * GetNextSibling; each step that finds an element fills an XmlElement with its name, its
 * attributes and a reference to its node. Failures arrive as CError, which the tests catch through
 * one helper and compare by code and source. Further tests cover the number parsing of attributes,
 * the choice of the document class, declarations that point at other files or expand without
 * bound, and the release of COM references.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "common/ComHolders.h"
#include "common/Error.h"
#include "common/LiveCounts.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

constexpr std::uint32_t kFail = static_cast<std::uint32_t>(E_FAIL);

// The error that call raised; a failure of the test when it raised none.
CError Raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CError& error) {
        return error;
    }
    // Reached only when the call returned normally. ADD_FAILURE does not end the test, so an error
    // still has to be returned for the caller to go on with.
    ADD_FAILURE() << "no CError was raised";
    return CError(L"nothing raised", L"");
}

// The names met by the walking protocol, each element's children in brackets after it.
std::wstring WalkNames(XmlEnumerator& reader, const XmlElement& element)
{
    std::wstring names = element.name;
    XmlElement child;
    // A leaf is its bare name, without brackets: <R><A/><B/></R> gives "R(A B)".
    if (!reader.GetFirstChild(element, child))
        return names;
    names += L"(" + WalkNames(reader, child);
    // The same element is input and output, so the step has to read its node before it refills it.
    // The subtree of child is walked before child moves on.
    while (reader.GetNextSibling(child, child))
        names += L" " + WalkNames(reader, child);
    return names + L")";
}

// The markup of the whole tree below element, as the DOM writes it out.
std::wstring TreeMarkup(const XmlElement& element)
{
    CBstr markup;
    CheckHResult{element.node->get_xml(markup.Receive())};
    return markup.Text();
}

class XmlReaderTest : public testing::Test {
protected:
    // Writes over the same path each time, so a test can load several documents in turn with one
    // reader.
    void LoadFile(const std::wstring& text)
    {
        WriteEncipheredFile(path, text);
        reader.Load(path);
    }

    XmlElement LoadRoot(const std::wstring& text)
    {
        LoadFile(text);
        XmlElement root;
        // EXPECT rather than ASSERT, as the fatal macros return without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(reader.GetRoot(root));
        return root;
    }

    // The order of these members matters: path is built from folder, and the reader is destroyed
    // before the folder.
    TempFolder folder;
    std::wstring path = folder / L"data.tst";
    XmlEnumerator reader;
};

}  // namespace

TEST_F(XmlReaderTest, WalksElementsInDocumentOrderSkippingWhiteSpace)
{
    const XmlElement root = LoadRoot(
        L"<?xml version=\"1.0\"?>\r\n<Results>\r\n\t<Test Name=\"A\">\r\n\t\t<Try Right=\"1\"/>\r\n"
        L"\t\t<Try Right=\"2\"/>\r\n\t</Test>\r\n\t<Test Name=\"B\"/>\r\n  <Empty></Empty>\r\n</Results>\r\n");
    // Only elements appear, although line breaks and tabs lie between them, and an element with a
    // separate end tag counts as a leaf like a self-closed one.
    EXPECT_EQ(WalkNames(reader, root), L"Results(Test(Try Try) Test Empty)");
}

TEST_F(XmlReaderTest, StepWithoutNodeLeavesTheOutputAlone)
{
    const XmlElement root = LoadRoot(L"<Only Name=\"x\"/>");
    // Filled beforehand with values that no step could give, so a step that clears or half fills
    // its output before answering false is noticed.
    XmlElement output;
    output.name = L"kept";
    output.attributes[L"a"] = L"b";
    EXPECT_FALSE(reader.GetFirstChild(root, output));
    EXPECT_FALSE(reader.GetNextSibling(root, output));
    EXPECT_EQ(output.name, L"kept");
    EXPECT_EQ(output.attributes.size(), 1u);
    EXPECT_FALSE(output.node);
}

TEST_F(XmlReaderTest, LoadTextReadsTheSameAsAFile)
{
    reader.LoadText(L"<Test Name=\"Столицы\"><Question/></Test>");
    XmlElement root;
    ASSERT_TRUE(reader.GetRoot(root));
    EXPECT_EQ(WalkNames(reader, root), L"Test(Question)");
    EXPECT_EQ(root.GetAttribute(L"Name"), L"Столицы");
}

TEST_F(XmlReaderTest, AttributeValuesComeWithReferencesResolved)
{
    // The decimal 1046 and the hexadecimal 416 are the same code point, so Char must read as one
    // letter twice.
    const XmlElement root = LoadRoot(
        L"<Test Amp=\"Tom &amp; Jerry\" Marks=\"&lt;&gt;&quot;&apos;\" Char=\"&#1046;&#x416;\" "
        L"Name=\"Вопрос №1\" Single='say \"hi\"' Empty=\"\"/>");
    const std::map<std::wstring, std::wstring> expected = {
        {L"Amp", L"Tom & Jerry"}, {L"Char", L"ЖЖ"},         {L"Empty", L""},
        {L"Marks", L"<>\"'"},     {L"Name", L"Вопрос №1"}, {L"Single", L"say \"hi\""},
    };
    EXPECT_EQ(root.attributes, expected);
}

// A walk refills one element from sibling to sibling: each must show its own attributes
// only, whether it has more, fewer, other or none of those of the element before it.
TEST_F(XmlReaderTest, EachSiblingShowsItsOwnAttributesOnly)
{
    const XmlElement root = LoadRoot(L"<R><A x=\"1\" y=\"2\"/><B z=\"3\"/><C/><D y=\"4\" x=\"5\" w=\"\"/>"
                                     L"<E x=\"long value that does not fit a short string\"/><F x=\"\"/><G x=\"6\"/>"
                                     L"<H x=\"7\" y=\"8\"/><I x=\"9\" v=\"10\"/><J v=\"11\" x=\"12\"/><K w=\"13\" x=\"14\"/></R>");
    using Attributes = std::map<std::wstring, std::wstring>;
    // The maps sort by name, so the order of the markup plays no part: D is written y, x, w and
    // expected as w, x, y.
    const std::vector<Attributes> expected = {
        {{L"x", L"1"}, {L"y", L"2"}},
        {{L"z", L"3"}},
        {},
        {{L"w", L""}, {L"x", L"5"}, {L"y", L"4"}},
        {{L"x", L"long value that does not fit a short string"}},
        {{L"x", L""}},
        {{L"x", L"6"}},
        {{L"x", L"7"}, {L"y", L"8"}},
        // As many as before, the first of the same name, the next of another.
        {{L"v", L"10"}, {L"x", L"9"}},
        // The same names in another order.
        {{L"v", L"11"}, {L"x", L"12"}},
        // As many as before, the first of another name.
        {{L"w", L"13"}, {L"x", L"14"}},
    };
    std::vector<Attributes> read;
    // The attributes are copied out on each visit, because the element is refilled for the next
    // sibling.
    ForEachChild(reader, root, [&](const XmlElement& child) { read.push_back(child.attributes); });
    EXPECT_EQ(read, expected);
}

// A walk within a walk starts from the elements that walks before it left: the children
// of each parent show their own names and attributes only.
TEST_F(XmlReaderTest, WalksWithinWalksShowTheirOwnChildren)
{
    const XmlElement root = LoadRoot(L"<R><P><A x=\"1\" y=\"2\"/><B/></P><P/><P><C y=\"3\"/></P><P><D x=\"4\"/></P></R>");
    std::wstring read;
    ForEachChild(reader, root, [&](const XmlElement& parent) {
        read += L"(";
        ForEachChild(reader, parent, [&](const XmlElement& child) {
            read += child.name;
            for (const auto& [name, value] : child.attributes)
                read += L" " + name + L"=" + value;
            read += L";";
        });
        read += L")";
    });
    // The second P has no children and must show as "()", with nothing left over from the children
    // of the first.
    EXPECT_EQ(read, L"(A x=1 y=2;B;)()(C y=3;)(D x=4;)");
}

TEST_F(XmlReaderTest, EmptyAttributeReadsEmptyAbsentOneRaises)
{
    const XmlElement root = LoadRoot(L"<Test Name=\"\"/>");
    EXPECT_EQ(root.GetAttribute(L"Name"), L"");
    // Names are matched by case, so "name" does not find Name, and an empty name is absent like
    // any other.
    for (const wchar_t* absent : {L"Other", L"name", L""}) {
        const CError error = Raised([&] { root.GetAttribute(absent); });
        EXPECT_EQ(error.Code(), kFail) << absent;
        EXPECT_EQ(error.Source(), L"") << absent;
        EXPECT_EQ(Raised([&] { root.GetIntAttribute(absent); }).Code(), kFail) << absent;
    }
}

TEST(XmlElementIntAttribute, ReadsLeadingDecimalNumber)
{
    struct Case {
        const wchar_t* text;
        std::int32_t expected;
    };
    // White space and one sign may come before the digits, and reading stops at the first other
    // character: "12abc" gives 12 and "3.9" gives 3. Without leading digits the result is 0, not
    // an error. A number out of range is held at the nearest limit, so 99999999999 gives
    // INT32_MAX.
    const Case cases[] = {
        {L"42", 42},
        {L"12abc", 12},
        {L"", 0},
        {L"abc", 0},
        {L"x12", 0},
        {L" -42", -42},
        {L"\t+7", 7},
        {L"-0", 0},
        {L"2147483647", INT32_MAX},
        {L"-2147483648", INT32_MIN},
        {L"99999999999", INT32_MAX},
        {L"-99999999999", INT32_MIN},
        {L"3.9", 3},
    };
    for (const Case& c : cases) {
        // Filled by hand and without a node: reading a number needs the attribute map alone.
        XmlElement element;
        element.attributes[L"N"] = c.text;
        EXPECT_EQ(element.GetIntAttribute(L"N"), c.expected) << c.text;
    }
}

TEST_F(XmlReaderTest, NodeWithoutAttributeMapStopsTheWalk)
{
    struct Case {
        const char* what;
        const wchar_t* document;
    };
    // MSXML answers S_FALSE when asked for the attributes of such nodes, and the reader raises
    // that very code. In the last row the first child is read normally and it is the step to its
    // sibling that raises.
    const Case cases[] = {
        {"comment", L"<Test><!-- note --></Test>"},
        {"CDATA", L"<Test><![CDATA[x < y]]></Test>"},
        {"text", L"<Test>  words  </Test>"},
        {"comment after an element", L"<Test><Question/><!-- note --></Test>"},
    };
    for (const Case& c : cases) {
        const XmlElement root = LoadRoot(c.document);
        // Only the walk is expected to raise; loading these documents and reading their root must
        // succeed.
        const CError error = Raised([&] { WalkNames(reader, root); });
        EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(S_FALSE)) << c.what;
    }
}

TEST(XmlReaderState, GetRootBeforeLoadRaises)
{
    // A reader that has loaded nothing raises here, whereas after a failed load GetRoot answers
    // false.
    XmlEnumerator reader;
    XmlElement root;
    EXPECT_EQ(Raised([&] { reader.GetRoot(root); }).Code(), kFail);
}

TEST(XmlReaderState, StepFromElementWithoutNodeRaises)
{
    XmlEnumerator reader;
    reader.LoadText(L"<Test/>");
    // A default element has no node to step from. That is an error, unlike a node without children
    // or siblings, for which the step answers false.
    const XmlElement empty;
    XmlElement output;
    EXPECT_EQ(Raised([&] { reader.GetFirstChild(empty, output); }).Code(), kFail);
    EXPECT_EQ(Raised([&] { reader.GetNextSibling(empty, output); }).Code(), kFail);
}

TEST_F(XmlReaderTest, ElementsOfAnEarlierLoadStayUsable)
{
    const XmlElement first = LoadRoot(L"<First><Child Name=\"1\"/></First>");
    const XmlElement second = LoadRoot(L"<Second/>");
    EXPECT_EQ(second.name, L"Second");
    // The second load has replaced the reader's document, yet the node held by first keeps the
    // earlier tree alive, and the reader steps from the node it is given.
    EXPECT_EQ(WalkNames(reader, first), L"First(Child)");
    XmlElement child;
    ASSERT_TRUE(reader.GetFirstChild(first, child));
    EXPECT_EQ(child.GetAttribute(L"Name"), L"1");
}

TEST_F(XmlReaderTest, ElementsOutliveTheirReader)
{
    XmlElement child;
    {
        XmlEnumerator local;
        local.LoadText(L"<Test><Question Text=\"q\"/><Question Text=\"r\"/></Test>");
        XmlElement root;
        ASSERT_TRUE(local.GetRoot(root));
        ASSERT_TRUE(local.GetFirstChild(root, child));
    }
    // The reader that loaded the document is gone, and this one has loaded nothing: the step
    // relies on the node in child alone.
    ASSERT_TRUE(reader.GetNextSibling(child, child));
    EXPECT_EQ(child.GetAttribute(L"Text"), L"r");
}

TEST_F(XmlReaderTest, ZeroCodeUnitEndsTheParsedText)
{
    std::wstring text = L"<Test Name=\"a\"/>";
    // The NUL is appended as a single unit, because a wide literal holding one would be cut off
    // there when turned into a string. The rest is malformed, so the load would fail if it were
    // parsed.
    text.push_back(L'\0');
    text += L"<<< not markup";
    const XmlElement root = LoadRoot(text);
    EXPECT_EQ(root.GetAttribute(L"Name"), L"a");
}

TEST(ParsedLength, EndsAtTheFirstNulWhereverItFalls)
{
    // Lengths and places on both sides of the blocks the search takes at once.
    for (std::size_t length = 0; length <= 34; ++length) {
        const std::wstring whole(length, L'a');
        EXPECT_EQ(ParsedLength(whole), length);
        for (std::size_t place = 0; place < length; ++place) {
            std::wstring text = whole;
            text[place] = L'\0';
            // A second NUL at the end makes sure that the first one decides: length 5 and place 2
            // give "aa", NUL, "a", NUL, and the answer must be 2. When the place is already the
            // last unit there is no room for another.
            if (place + 1 < length)
                text[length - 1] = L'\0';
            EXPECT_EQ(ParsedLength(text), place) << length << " units, NUL at " << place;
        }
    }
}

TEST_F(XmlReaderTest, DeclaredEncodingDoesNotMatter)
{
    // The text reaches the parser as wide characters, so acting on either declared encoding would
    // spoil the Cyrillic names compared below.
    for (const wchar_t* declaration :
         {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", L"<?xml version=\"1.0\" encoding=\"windows-1251\"?>"}) {
        const XmlElement root = LoadRoot(std::wstring(declaration) + L"<Тест Имя=\"Ёлка\"/>");
        EXPECT_EQ(root.name, L"Тест") << declaration;
        EXPECT_EQ(root.GetAttribute(L"Имя"), L"Ёлка") << declaration;
    }
}

TEST_F(XmlReaderTest, ParseErrorRaisesFailWithComposedSource)
{
    const CError error = Raised([&] { LoadFile(L"<Test>\r\n<Question></Answer>\r\n</Test>"); });
    EXPECT_EQ(error.Code(), kFail);
    // The message stays the general one for E_FAIL; the parser's own details travel in the source.
    EXPECT_EQ(error.Message(), CError(kFail).Message());
    const std::wstring& source = error.Source();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(source.rfind(L"Error: 0x", 0), 0u) << source;
    // The parser is given text and not an address, so there is no URL to report and its label is
    // left out.
    EXPECT_EQ(source.find(L" , URL: "), std::wstring::npos) << source;
    EXPECT_NE(source.find(L" , Line: "), std::wstring::npos) << source;
    EXPECT_NE(source.find(L" , Position: "), std::wstring::npos) << source;
    EXPECT_NE(source.find(L" , Position in file: "), std::wstring::npos) << source;
    EXPECT_EQ(error.GetFullText(), CError(kFail).Message() + L" (Source: " + source + L")");
    XmlElement root;
    // The failed load leaves no root behind, and asking for it answers false instead of raising.
    EXPECT_FALSE(reader.GetRoot(root));
}

TEST_F(XmlReaderTest, UnreadableFileRaisesItsOwnError)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool write;
        std::uint32_t code;
    };
    // The missing file is reported with the plain Win32 code, the empty one with an HRESULT. Both
    // rows use the same reader, so the second also loads after a failure.
    const Case cases[] = {
        {"missing file", "", false, ERROR_FILE_NOT_FOUND},
        {"empty file", "", true, static_cast<std::uint32_t>(E_INVALIDARG)},
    };
    for (const Case& c : cases) {
        const std::wstring file = folder / (c.write ? L"empty.tst" : L"missing.tst");
        if (c.write)
            WriteBytes(file, c.bytes);
        const CError error = Raised([&] { reader.Load(file); });
        EXPECT_EQ(error.Code(), c.code) << c.what;
        // An empty source sets these errors apart from a parse error, which carries its details
        // there.
        EXPECT_EQ(error.Source(), L"") << c.what;
        XmlElement root;
        EXPECT_FALSE(reader.GetRoot(root)) << c.what;
    }
}

TEST(DocumentClass, FirstKnownIdentifierDecides)
{
    CLSID expected = {};
    ASSERT_EQ(CLSIDFromProgID(L"Msxml2.FreeThreadedDOMDocument.6.0", &expected), S_OK);
    // The unknown identifier comes first here and last below: it must be passed over in one case
    // and not matter in the other. Only when none is known does the search raise.
    EXPECT_TRUE(IsEqualCLSID(
        FindFirstKnownClass({L"Examdesk.NoSuchDocument", L"Msxml2.FreeThreadedDOMDocument.6.0"}), expected));
    EXPECT_TRUE(IsEqualCLSID(
        FindFirstKnownClass({L"Msxml2.FreeThreadedDOMDocument.6.0", L"Examdesk.NoSuchDocument"}), expected));
    const CError unknown = Raised([] { FindFirstKnownClass({L"Examdesk.NoSuchDocument", L"Examdesk.NoSuchOther"}); });
    EXPECT_EQ(unknown.Code(), static_cast<std::uint32_t>(CO_E_CLASSSTRING));
}

class OutsideContentTest : public XmlReaderTest {
protected:
    // A path as a document may name it: plain or as a file URL.
    static std::wstring AsUrl(std::wstring windowsPath)
    {
        for (wchar_t& unit : windowsPath)
            if (unit == L'\\')
                unit = L'/';
        return L"file:///" + windowsPath;
    }

    // The error's text when the load fails, else the tree with the root's attribute values.
    std::wstring WhatTheReaderShows(const std::wstring& document)
    {
        // The outside text could surface in the tree, in an attribute value or in the parser's
        // error, so all three end up in the string that is searched.
        try {
            const XmlElement root = LoadRoot(document);
            std::wstring shown = TreeMarkup(root);
            for (const auto& [name, value] : root.attributes)
                shown += L" " + name + L"=" + value;
            return shown;
        } catch (const CError& error) {
            return error.GetFullText();
        }
    }

    std::wstring secretText = folder / L"secret.txt";
    std::wstring secretDeclarations = folder / L"secret.dtd";
};

TEST_F(OutsideContentTest, DeclarationsCannotBringInOtherFiles)
{
    WriteBytes(secretText, "TOP-SECRET-42");
    WriteBytes(secretDeclarations, "<!ENTITY stolen \"TOP-SECRET-42\">");
    std::vector<std::wstring> documents;
    // Each path is tried plain and as a URL, with the entity used once in element content and once
    // in an attribute.
    for (const std::wstring& text : {secretText, AsUrl(secretText)}) {
        documents.push_back(L"<!DOCTYPE Test [<!ENTITY leak SYSTEM \"" + text + L"\">]><Test>&leak;</Test>");
        documents.push_back(L"<!DOCTYPE Test [<!ENTITY leak SYSTEM \"" + text + L"\">]><Test Name=\"&leak;\"/>");
    }
    // Here the entity stolen is declared only in the outside file, which is brought in once as the
    // external DTD and once through a parameter entity.
    for (const std::wstring& declarations : {secretDeclarations, AsUrl(secretDeclarations)}) {
        documents.push_back(L"<!DOCTYPE Test SYSTEM \"" + declarations + L"\"><Test Name=\"&stolen;\"/>");
        documents.push_back(L"<!DOCTYPE Test [<!ENTITY % leak SYSTEM \"" + declarations +
                            L"\"> %leak;]><Test Name=\"&stolen;\"/>");
    }
    // Whether a document is refused or loaded without the entity's text is left open; only the
    // appearance of the text fails the test.
    for (const std::wstring& document : documents)
        EXPECT_EQ(WhatTheReaderShows(document).find(L"TOP-SECRET"), std::wstring::npos) << document;
}

TEST_F(OutsideContentTest, NestedEntityExpansionIsRefused)
{
    std::wstring declarations = L"<!ENTITY l0 \"laugh\">";
    // Each level refers ten times to the one before, so l1 stands for 10 words and l9 for
    // 1,000,000,000, about five billion characters from a short declaration.
    for (int level = 1; level <= 9; ++level) {
        const std::wstring previous = L"&l" + std::to_wstring(level - 1) + L";";
        std::wstring value;
        for (int copy = 0; copy < 10; ++copy)
            value += previous;
        declarations += L"<!ENTITY l" + std::to_wstring(level) + L" \"" + value + L"\">";
    }
    const std::wstring prologue = L"<!DOCTYPE Test [" + declarations + L"]>";
    // The expansion is asked for in an attribute and in element content, as either place could
    // trigger it.
    for (const std::wstring& body : {std::wstring(L"<Test Name=\"&l9;\"/>"), std::wstring(L"<Test>&l9;</Test>")}) {
        const CError error = Raised([&] { LoadFile(prologue + body); });
        EXPECT_EQ(error.Code(), kFail) << body;
    }
}

TEST_F(XmlReaderTest, EveryComReferenceIsReleased)
{
    // The comment after Test is what stops the walk in the second case, once several elements have
    // already been read.
    WriteEncipheredFile(path, L"<Results><Test Name=\"A\"><Try Right=\"1\"/></Test><!-- end --></Results>");
    struct Case {
        const char* what;
        std::function<void(XmlEnumerator&)> use;
    };
    const Case cases[] = {
        {"walk with copies and a second load",
         [&](XmlEnumerator& local) {
             local.Load(path);
             XmlElement root;
             ASSERT_TRUE(local.GetRoot(root));
             // The first case goes through copy construction, copy assignment and the refilling of
             // an element that already holds a node, each of which has to keep the reference count
             // balanced.
             const XmlElement copy = root;
             XmlElement child;
             ASSERT_TRUE(local.GetFirstChild(copy, child));
             XmlElement assigned;
             assigned = child;
             local.Load(path);
             ASSERT_TRUE(local.GetRoot(root));
         }},
        {"walk stopped by a comment", [&](XmlEnumerator& local) {
             local.Load(path);
             XmlElement root;
             ASSERT_TRUE(local.GetRoot(root));
             Raised([&] { WalkNames(local, root); });
         }},
        {"parse error", [&](XmlEnumerator& local) { Raised([&] { local.LoadText(L"<a></b>"); }); }},
        {"missing file", [&](XmlEnumerator& local) { Raised([&] { local.Load(folder / L"missing.tst"); }); }},
    };
    for (const Case& c : cases) {
        const long before = LiveCount(Owned::ComReference);
        {
            // The inner block destroys the reader before the count is taken again.
            XmlEnumerator local;
            c.use(local);
            // Shows that the counter does see the reader's references, even after a failed load;
            // otherwise the equality below would prove nothing.
            EXPECT_GT(LiveCount(Owned::ComReference), before) << c.what;
        }
        EXPECT_EQ(LiveCount(Owned::ComReference), before) << c.what;
    }
}
