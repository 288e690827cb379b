// Where a hand-written test stops being XML, found from its text, with chosen texts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "packer/XmlMistakes.h"

namespace {

TEST(FindXmlMistake, TakesWellFormedTextsWithTheirReferencesSectionsAndComments)
{
    // Bare ampersands and angle brackets are legal inside comments and CDATA sections. The second
    // text also has named, decimal and hexadecimal references and a comment after the root; the
    // first opens with a byte order mark, and the third breaks lines inside its tag.
    const std::wstring texts[] = {
        L"\xFEFF<?xml version=\"1.0\"?>\r\n<!-- a & b < c -->\r\n<Test Name=\"Ильф &amp; Петров\"/>\r\n",
        L"<Test Name='&lt;&gt;&quot;&apos;&#1046;&#x416;'><![CDATA[ & < ]]><Q/>текст</Test><!-- после -->",
        L"<Test\r\n  Name = \"Т\"\r\n></Test>",
    };
    for (const std::wstring& text : texts)
        EXPECT_EQ(FindXmlMistake(text), std::nullopt) << testing::PrintToString(text);
}

struct MistakeCase {
    std::wstring text;
    std::size_t line;
    std::size_t column;
    std::wstring description;
};

TEST(FindXmlMistake, NamesTheFirstMistakeWithItsLineAndColumn)
{
    const std::wstring ampersandHint = L" не начинает ссылку на символ; знак «&» пишется как «&amp;»";
    // Positions count from 1 and a tab is one column: in the second case the tab is column 1, the
    // word fills 2 to 7, the space is 8 and the ampersand 9. CRLF makes one line break, and so
    // does a lone CR. A closing tag whose name is not open (R) is itself the mistake; one that
    // closes an outer element (T) puts the mistake at the start of the inner element left open.
    const MistakeCase cases[] = {
        {L"<T A=\"x & y\"/>", 1, 9, L"знак «&» в значении атрибута A" + ampersandHint},
        {L"<T>\n\tСолнце & Луна</T>", 2, 9, L"знак «&» в тексте" + ampersandHint},
        {L"<T>&nbsp;</T>", 1, 4, L"знак «&» в тексте" + ampersandHint},
        {L"<T>&#xZZ;</T>", 1, 4, L"знак «&» в тексте" + ampersandHint},
        {L"<T>\r\n\r\n1 < 2</T>", 3, 3, L"знак «<» не начинает тег; знак «<» пишется как «&lt;»"},
        {L"<T A=\"<\"/>", 1, 7, L"знак «<» в значении атрибута A; знак «<» пишется как «&lt;»"},
        {L"<T><Q></T>", 1, 4, L"элемент <Q> не закрыт: его тег </Q> должен стоять до </T> в строке 1"},
        {L"<T>\n<Q>\n<Q></Q>\n</T>", 2, 1, L"элемент <Q> не закрыт: его тег </Q> должен стоять до </T> в строке 4"},
        {L"<T><Q></R>", 1, 7, L"закрывающий тег </R> не соответствует открытому <Q>"},
        {L"<T>\n<Q A=\"1/>\n<Q/></T>", 2, 6, L"у значения атрибута A нет закрывающей кавычки «\"»: оно продолжается до "
                                              L"знака «<» в строке 3"},
        {L"<T>\r<Q>", 2, 1, L"элемент <Q> не закрыт"},
        {L"<T A=x/>", 1, 6, L"значение атрибута A должно стоять в кавычках"},
        {L"<T A=\"1\"B=\"2\"/>", 1, 9, L"в теге <T> ожидается пробел и атрибут вида имя=\"значение\""},
        {L"<T A=\"он сказал \"да\"\"/>", 1, 17,
         L"кавычка «\"» закрывает значение атрибута A в теге <T>, но за ней значение продолжается; кавычка внутри "
         L"значения пишется как «&quot;»"},
        {L"<T A='it's'/>", 1, 9,
         L"кавычка «'» закрывает значение атрибута A в теге <T>, но за ней значение продолжается; кавычка внутри "
         L"значения пишется как «&apos;»"},
        {L"<T A=\"1/>", 1, 6, L"кавычка значения атрибута A не закрыта"},
        {L"<T/><T/>", 1, 5, L"второй корневой элемент: всё должно быть внутри одного элемента"},
        {L"<T/>x", 1, 5, L"текст после закрытия корневого элемента"},
        {L"<!-- <T/>", 1, 1, L"комментарий не закрыт"},
    };
    for (const MistakeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const std::optional<XmlMistake> mistake = FindXmlMistake(c.text);
        // Leaves the test on failure, because the checks below dereference the optional.
        ASSERT_TRUE(mistake.has_value());
        EXPECT_EQ(mistake->at.line, c.line);
        EXPECT_EQ(mistake->at.column, c.column);
        EXPECT_EQ(mistake->description, c.description);
    }
}

// Where each element stands, found for the messages about it, and the comments that
// Testpack leaves out of the test file.
TEST(ScanSource, FindsEveryElementAndEachCommentOnItsLines)
{
    const std::wstring text = L"<!-- заголовок -->\r\n"
                              L"<T>\r\n"
                              L"\t<!-- строка\r\n\t     вторая -->\r\n"
                              L"\t<Q a=\">\"/><Q><A/>текст <!-- в строке --></Q>\r\n"
                              L"</T>";
    const SourceScan scan = ScanSource(text);
    ASSERT_EQ(scan.mistake, std::nullopt);
    EXPECT_EQ(scan.elements, (std::map<ElementPath, SourcePosition>{
                                 {{0}, {2, 1}}, {{0, 0}, {5, 2}}, {{0, 1}, {5, 12}}, {{0, 1, 0}, {5, 15}}}));
    // Whitespace between tags does not count as data: T holds line breaks and tabs, yet has no
    // entry here.
    EXPECT_EQ(scan.firstData, (std::map<ElementPath, SourcePosition>{{{0, 1}, {5, 19}}}));
    // A comment that has its lines to itself goes together with its indentation and line break.
    // One inside a line takes nothing else away, so the space before it stays.
    EXPECT_EQ(WithoutComments(text, scan), L"<T>\r\n\t<Q a=\">\"/><Q><A/>текст </Q>\r\n</T>");
}

}  // namespace
