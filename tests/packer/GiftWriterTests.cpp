// The GIFT writer: what it writes of each kind, what it passes over, and that the reader
// gives back every text it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/XmlEscape.h"
#include "packer/GiftReader.h"
#include "packer/GiftWriter.h"
#include "tests/packer/BankTestSupport.h"
#include "xml/XmlEnumerator.h"

namespace {

using Texts = std::vector<std::wstring>;

// The test of the questions' XML, walked as the export walks a test file.
TestOutline Outline(const std::wstring& questions, const std::wstring& test = L"<Test Name=\"Тест\">")
{
    // The closing tag is added here, so the test argument has to be an opening tag and not a
    // self-closed element.
    XmlEnumerator enumerator;
    enumerator.LoadText(test + questions + L"</Test>");
    return ReadTestOutline(enumerator, SourceScan{});
}

// What the writer puts before the first question when Outline is given its default test. The name
// must match that default, and the blank line keeps the note apart from the first question.
const std::wstring kTestNote = L"// Examdesk: <Test Name=\"Тест\"/>\r\n\r\n";

// A note is written only for what the GIFT form cannot carry. A plain single choice has none, as
// "=" already says which answer is right, while Points, Author or a Kind other than single choice
// bring one. Missing attributes count too: an answer without Right is wrong, just like one with
// Right="0".
TEST(WriteGift, WritesEachKindInTheFormThePlatformsReadAndNotesWhatGiftCannotSay)
{
    // Shares of several right answers add up to a hundred: three right ones get 33.33333 each and
    // a wrong one -33.33333, while a single right one gets 100 and a wrong one -100. A text that
    // starts with "%" or "[" is given [plain] in front, or it could be read as a weight or a
    // format mark. One number stands right after "#", several follow it on lines of their own with
    // "=", and a decimal comma becomes a point.
    const struct {
        const char* label;
        std::wstring xml;
        std::wstring gift;
    } cases[] = {
        {"single choice", L"<Question Text=\"Столица: {Россия}\" RightAnswer=\"1\"><Answer Text=\"Москва\"/><Answer Text=\"Киев\"/></Question>",
         L"::1:: Столица\\: \\{Россия\\} {\r\n\t=Москва\r\n\t~Киев\r\n}\r\n\r\n"},
        {"single choice with points and an attribute of its own",
         L"<Question Text=\"Q\" RightAnswer=\"2\" Points=\"3\" Author=\"И. И.\"><Answer Text=\"a\"/><Answer Text=\"b\"/></Question>",
         L"// Examdesk: <Question Author=\"И. И.\" Points=\"3\"/>\r\n::1:: Q {\r\n\t~a\r\n\t=b\r\n}\r\n\r\n"},
        {"several right answers, each an equal share, each wrong one as much away",
         L"<Question Text=\"Чётные\" Kind=\"Multiple\"><Answer Text=\"2\" Right=\"1\"/><Answer Text=\"3\" Right=\"0\"/>"
         L"<Answer Text=\"4\" Right=\"1\"/><Answer Text=\"6\" Right=\"1\"/></Question>",
         L"// Examdesk: <Question Kind=\"Multiple\"/>\r\n::1:: Чётные {\r\n\t~%33.33333%2\r\n\t~%-33.33333%3\r\n"
         L"\t~%33.33333%4\r\n\t~%33.33333%6\r\n}\r\n\r\n"},
        {"one right answer of several right ones", L"<Question Text=\"Q\" Kind=\"Multiple\"><Answer Text=\"a\" Right=\"1\"/><Answer Text=\"%b\"/></Question>",
         L"// Examdesk: <Question Kind=\"Multiple\"/>\r\n::1:: Q {\r\n\t~%100%a\r\n\t~%-100%[plain]%b\r\n}\r\n\r\n"},
        {"typed answers with a weight", L"<Question Text=\"Столица Франции\" Kind=\"Text\"><Answer Text=\"Париж\"/>"
         L"<Answer Text=\"Paris\" Weight=\"50\"/><Answer Text=\"[Париж]\" Weight=\"100\"/></Question>",
         L"// Examdesk: <Question Kind=\"Text\"/>\r\n::1:: Столица Франции {\r\n\t=Париж\r\n\t=%50%Paris\r\n"
         L"\t=%100%[plain][Париж]\r\n}\r\n\r\n"},
        {"one number with a tolerance and a decimal comma", L"<Question Text=\"Пи\" Kind=\"Number\"><Answer Value=\"3,14\" Tolerance=\"0,01\"/></Question>",
         L"// Examdesk: <Question Kind=\"Number\"/>\r\n::1:: Пи {\r\n\t#3.14:0.01\r\n}\r\n\r\n"},
        {"numbers of a range, a value and a weight", L"<Question Text=\"Год\" Kind=\"Number\"><Answer Min=\"1800\" Max=\"1900\"/>"
         L"<Answer Value=\"1812\" Weight=\"50\"/></Question>",
         L"// Examdesk: <Question Kind=\"Number\"/>\r\n::1:: Год {\r\n\t#\r\n\t=1800..1900\r\n\t=%50%1812\r\n}\r\n\r\n"},
        {"matching with a right item no left item takes", L"<Question Text=\"Пары\" Kind=\"Matching\"><Answer Text=\"кошка\" Match=\"мяу\"/>"
         L"<Answer Text=\"собака\" Match=\"гав: громко\"/><Answer Match=\"му\"/></Question>",
         L"// Examdesk: <Question Kind=\"Matching\"/>\r\n::1:: Пары {\r\n\t=кошка -> мяу\r\n\t=собака -> гав\\: громко\r\n"
         L"\t= -> му\r\n}\r\n\r\n"},
        {"order as its items and their places", L"<Question Text=\"По порядку\" Kind=\"Order\" Points=\"2\"><Answer Text=\"один\"/>"
         L"<Answer Text=\"два\"/><Answer Text=\"три\"/></Question>",
         L"// Examdesk: <Question Kind=\"Order\" Points=\"2\"/>\r\n::1:: По порядку {\r\n\t=один -> 1\r\n\t=два -> 2\r\n"
         L"\t=три -> 3\r\n}\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const GiftText gift = WriteGift(Outline(c.xml));
        // Each case holds one question, so the title is ::1:: and the whole output can be
        // compared, line ends included.
        EXPECT_EQ(gift.text, kTestNote + c.gift);
        EXPECT_EQ(gift.written, 1u);
        EXPECT_EQ(gift.warnings, Texts());
    }
}

// A category line is written when the section changes, not for each question: questions 2 and 3
// share one. The question's note repeats the section, so it can be read back without relying on
// the category.
TEST(WriteGift, NotesTheTestAndItsSectionsAndFilesEachSectionUnderACategory)
{
    // The name holds an ampersand and quotes to show two ways of writing: escaped as XML inside
    // the note, but as they stand in the category line. Marks is given after TimeLimit here and
    // comes before it in the note.
    const TestOutline outline = Outline(
        L"<Section Name=\"Алгебра\" Count=\"1\"/><Question Text=\"1\" RightAnswer=\"1\"><Answer Text=\"a\"/><Answer Text=\"b\"/></Question>"
        L"<Question Text=\"2\" RightAnswer=\"1\" Section=\"Алгебра\"><Answer Text=\"a\"/><Answer Text=\"b\"/></Question>"
        L"<Question Text=\"3\" RightAnswer=\"1\" Section=\"Алгебра\"><Answer Text=\"a\"/><Answer Text=\"b\"/></Question>",
        L"<Test Name=\"Математика &amp; &quot;логика&quot;\" TimeLimit=\"20\" Marks=\"85 70 50\">");
    // The answers are the same in all three questions, so only titles, notes and categories differ
    // in the expected text.
    const std::wstring answers = L" {\r\n\t=a\r\n\t~b\r\n}\r\n\r\n";
    EXPECT_EQ(WriteGift(outline).text,
              L"// Examdesk: <Test Name=\"Математика &amp; &quot;логика&quot;\" Marks=\"85 70 50\" TimeLimit=\"20\"/>\r\n"
              L"// Examdesk: <Section Name=\"Алгебра\" Count=\"1\"/>\r\n\r\n"
              L"$CATEGORY: Математика & \"логика\"\r\n\r\n::1:: 1" + answers +
              L"$CATEGORY: Математика & \"логика\"/Алгебра\r\n\r\n"
              L"// Examdesk: <Question Section=\"Алгебра\"/>\r\n::2:: 2" + answers +
              L"// Examdesk: <Question Section=\"Алгебра\"/>\r\n::3:: 3" + answers);
}

// A question that would be lost or change its meaning in GIFT is left out with a warning, and the
// rest are still written. A choice with one answer, for example, would become {=а}, which reads as
// a typed answer.
TEST(WriteGift, PassesOverWhatGiftCannotHoldNamingTheQuestion)
{
    const struct {
        const char* label;
        std::wstring question;
        std::wstring warning;
    } cases[] = {
        {"picture answer", L"<Question Text=\"Где круг?\" RightAnswer=\"1\"><Answer Image=\"pictures\\circle.bmp\"/><Answer Text=\"квадрат\"/></Question>",
         L"Вопрос 2 \"Где круг?\" пропущен: ответы с картинками нельзя записать текстом"},
        {"picture item of an order", L"<Question Text=\"В\" Kind=\"Order\"><Answer Text=\"а\"/><Answer Image=\"б.bmp\"/></Question>",
         L"Вопрос 2 \"В\" пропущен: ответы с картинками нельзя записать текстом"},
        {"right answer past the answers", L"<Question Text=\"В\" RightAnswer=\"3\"><Answer Text=\"а\"/><Answer Text=\"б\"/></Question>",
         L"Вопрос 2 \"В\" пропущен: ни один из ответов не засчитывается верным"},
        {"right answer 0", L"<Question Text=\"В\" RightAnswer=\"0\"><Answer Text=\"а\"/><Answer Text=\"б\"/></Question>",
         L"Вопрос 2 \"В\" пропущен: ни один из ответов не засчитывается верным"},
        {"single answer", L"<Question Text=\"В\" RightAnswer=\"1\"><Answer Text=\"а\"/></Question>",
         L"Вопрос 2 \"В\" пропущен: у вопроса один ответ, а платформы прочли бы его как вопрос с кратким ответом"},
        {"an arrow in a left item", L"<Question Text=\"В\" Kind=\"Matching\"><Answer Text=\"а -> б\" Match=\"в\"/><Answer Text=\"г\" Match=\"д\"/></Question>",
         L"Вопрос 2 \"В\" пропущен: в тексте пункта есть «->», а GIFT читает его как стрелку между частями пары"},
    };
    // Surrounds each case with questions that can be written, which makes the case number 2 in its
    // warning.
    const std::wstring first = L"<Question Text=\"Первый\" RightAnswer=\"1\"><Answer Text=\"а\"/><Answer Text=\"б\"/></Question>";
    // The answer that Examdesk shows as its text is written as that text.
    const std::wstring textAndPicture = L"<Question Text=\"Текст и картинка\" RightAnswer=\"1\">"
                                        L"<Answer Text=\"круг\" Image=\"pictures\\circle.bmp\"/><Answer Text=\"квадрат\"/></Question>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const GiftText gift = WriteGift(Outline(first + c.question + textAndPicture));
        EXPECT_EQ(gift.warnings, Texts{c.warning});
        EXPECT_EQ(gift.written, 2u);
        // The last question keeps number 3 although the second was passed over, so titles agree
        // with the places in the test and with the numbers in the warnings.
        EXPECT_NE(gift.text.find(L"::3:: Текст и картинка {\r\n\t=круг\r\n"), std::wstring::npos);
    }
}

TEST(EscapeGiftText, EscapesEveryMarkAndWritesLineBreaksAsBackslashN)
{
    // The seven marks and the backslash each get a backslash in front. The backslash needs it too,
    // or a text such as \n would come back as a line break.
    EXPECT_EQ(EscapeGiftText(L"a~b=c#d{e}f:g\\h"), L"a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h");
    // A \r\n pair is one break and a lone \n or \r is one as well, so the four digits are parted
    // by three breaks.
    EXPECT_EQ(EscapeGiftText(L"1\r\n2\n3\r4"), L"1\\n2\\n3\\n4");
    // Brackets, per cent signs and HTML are left alone here, since they matter only at the start
    // of a text, where the writer answers with [plain].
    EXPECT_EQ(EscapeGiftText(L"«Тест» [x] %5% <b>&amp;"), L"«Тест» [x] %5% <b>&amp;");
}

// Texts a test may hold that GIFT reads as marks unless written with care, in answers
// of each kind that holds texts.
TEST(WriteGift, TheReaderGivesBackEveryTextItWrote)
{
    // Each text is dangerous in some place: T and FALSE look like a true or false answer, "//" and
    // "$CATEGORY:" like lines of their own, "%50%" like a weight, "::" like a title and "->" like
    // the arrow of a pair.
    const Texts texts = {
        L"Знаки ~ = # { } : \\ в тексте",
        L"::не название::",
        L"Две строки\nвторая",
        L"Путь C:\\Windows\\n и \\\\сервер",
        L"2 < 3 & 5 > 4, <b>не жирный</b> &amp;",
        L"[html]<b>как есть</b>",
        L"[plain] метка в начале",
        L"%50% скидка",
        L"-> стрелка",
        L"T",
        L"FALSE",
        L"// не комментарий",
        L"$CATEGORY: не раздел",
        L"Кириллица, ёЁ, «кавычки» — тире, 😀",
        L"#",
        L"=",
        L"~",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        // The text passes through an XML attribute before it reaches the writer, so quotes, "<",
        // "&" and line breaks have to be escaped for that first.
        const std::wstring value = EscapeAttributeValue(text);
        // Puts the text alone, after other words and before other words, so its marks are tried at
        // the start, in the middle and at the end of an answer. The three answers also stay
        // distinct.
        const std::wstring answers = L"<Answer Text=\"" + value + L"\"/><Answer Text=\"другой " + value + L"\"/><Answer Text=\"" +
                                     value + L" ещё\"/>";
        // A left item holding an arrow would make the writer pass over the whole question, so б
        // takes its place there. As the right item of a pair the same text is allowed and is tried
        // in every round.
        const TestOutline outline = Outline(
            L"<Question Text=\"" + value + L"\" RightAnswer=\"2\">" + answers + L"</Question>"
            L"<Question Text=\"Простой\" Kind=\"Multiple\"><Answer Text=\"" + value + L"\" Right=\"1\"/><Answer Text=\"б\"/></Question>"
            L"<Question Text=\"Впишите\" Kind=\"Text\">" + answers + L"</Question>"
            L"<Question Text=\"Пары\" Kind=\"Matching\"><Answer Text=\"а\" Match=\"" + value + L"\"/><Answer Text=\"" +
            (text.find(L"->") == std::wstring::npos ? value : L"б") + L"\" Match=\"в\"/></Question>");
        const QuestionBank bank = ReadGift(SplitLines(WriteGift(outline).text));
        EXPECT_EQ(bank.warnings, Texts());
        // Leaves the test at once if a question is missing, because the checks below index all
        // four.
        ASSERT_EQ(bank.questions.size(), 4u);
        const BankAttributes right = {{L"Right", L"1"}};
        EXPECT_EQ(bank.questions[0], (BankQuestion{3, text, {text, L"другой " + text, text + L" ещё"}, 2}));
        // Kind comes back from the note, while Right comes from the positive weight of the first
        // answer; the negative weight of the second leaves it without attributes.
        EXPECT_EQ(bank.questions[1], (BankQuestion{10, L"Простой", {text, L"б"}, 0, {{L"Kind", L"Multiple"}}, {right, {}}}));
        EXPECT_EQ(bank.questions[2], (BankQuestion{16, L"Впишите", {text, L"другой " + text, text + L" ещё"}, 0, {{L"Kind", L"Text"}}}));
        // Has to make the same choice as the question built above, or the pair with an arrow would
        // be compared with a text that was not written.
        const std::wstring left = text.find(L"->") == std::wstring::npos ? text : L"б";
        EXPECT_EQ(bank.questions[3], (BankQuestion{23, L"Пары", {L"а", left}, 0, {{L"Kind", L"Matching"}},
                                                   {{{L"Match", text}}, {{L"Match", L"в"}}}}));
    }
}

}  // namespace
