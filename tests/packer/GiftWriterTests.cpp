// The GIFT writer: what it writes, what it passes over, and that the reader gives back
// every text it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/GiftReader.h"
#include "packer/GiftWriter.h"
#include "tests/packer/BankTestSupport.h"

namespace {

// Builds an outline question with text answers only: each answer's second field, the picture, is
// left empty. The right answer is a 1-based number held as text, which lets the tests pass values
// that match no answer, such as "0" or "3" for two answers.
QuestionOutline Question(const std::wstring& text, std::vector<std::wstring> answers, const std::wstring& right)
{
    QuestionOutline question{right};
    question.text = text;
    for (std::wstring& answer : answers)
        question.answers.push_back({std::move(answer), std::wstring()});
    return question;
}

// Right answer "2" puts "=" before the second answer and "~" before the other. Colons and braces
// inside the question text are escaped, so the only bare ones left are those that form the title
// and the answer block. A blank line ends each question, the last one included.
TEST(WriteGift, TitlesEachQuestionWithItsNumberAndWritesOneAnswerALine)
{
    TestOutline outline{L"Тест"};
    outline.questions.push_back(Question(L"Сколько будет 2 + 2?", {L"3", L"4"}, L"2"));
    outline.questions.push_back(Question(L"Столица: {Россия}", {L"Москва", L"Киев"}, L"1"));
    const GiftText gift = WriteGift(outline);
    EXPECT_EQ(gift.text, L"::1:: Сколько будет 2 + 2? {\r\n\t~3\r\n\t=4\r\n}\r\n\r\n"
                         L"::2:: Столица\\: \\{Россия\\} {\r\n\t=Москва\r\n\t~Киев\r\n}\r\n\r\n");
    EXPECT_EQ(gift.written, 2u);
    EXPECT_EQ(gift.warnings, std::vector<std::wstring>());
}

TEST(WriteGift, PassesOverWhatGiftCannotHoldNamingTheQuestion)
{
    // An answer with a picture and no text has nothing that could be written, so the entire
    // question is passed over, although its other answer is text.
    QuestionOutline pictures = Question(L"Где круг?", {L"", L"квадрат"}, L"1");
    pictures.answers[0].image = L"pictures\\circle.bmp";
    // Here the answer has both text and a picture, and the question is still written; it serves as
    // the third question in each case below.
    QuestionOutline textAndPicture = Question(L"Текст и картинка", {L"круг", L"квадрат"}, L"1");
    textAndPicture.answers[0].image = L"pictures\\circle.bmp";
    const struct {
        const char* label;
        QuestionOutline question;
        std::wstring warning;
    } cases[] = {
        {"picture answer", pictures, L"Вопрос 2 \"Где круг?\" пропущен: ответы с картинками нельзя записать текстом"},
        {"right answer past the answers", Question(L"В", {L"а", L"б"}, L"3"),
         L"Вопрос 2 \"В\" пропущен: ни один из ответов не засчитывается верным"},
        {"right answer 0", Question(L"В", {L"а", L"б"}, L"0"),
         L"Вопрос 2 \"В\" пропущен: ни один из ответов не засчитывается верным"},
        {"single answer", Question(L"В", {L"а"}, L"1"),
         L"Вопрос 2 \"В\" пропущен: у вопроса один ответ, а платформы прочли бы его как вопрос с кратким ответом"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The tried question is the second of three, so each warning says 2. The last question
        // keeps the title ::3:: although only two are written, which means the titles follow the
        // numbering of the test and not the count of written questions.
        TestOutline outline{L"Тест", {Question(L"Первый", {L"а", L"б"}, L"1"), c.question, textAndPicture}};
        const GiftText gift = WriteGift(outline);
        EXPECT_EQ(gift.warnings, std::vector<std::wstring>{c.warning});
        EXPECT_EQ(gift.written, 2u);
        // The answer that Examdesk shows as its text is written as that text.
        EXPECT_NE(gift.text.find(L"::3:: Текст и картинка {\r\n\t=круг\r\n"), std::wstring::npos);
    }
}

// Characters outside the escaped set pass unchanged, among them square brackets, percent signs and
// HTML, so a leading "[html]" or "%50%" is not dealt with here.
TEST(EscapeGiftText, EscapesEveryMarkAndWritesLineBreaksAsBackslashN)
{
    EXPECT_EQ(EscapeGiftText(L"a~b=c#d{e}f:g\\h"), L"a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h");
    // A "\r\n" pair counts as one line break, and a lone "\n" or "\r" as one each, so the three
    // ends give three marks.
    EXPECT_EQ(EscapeGiftText(L"1\r\n2\n3\r4"), L"1\\n2\\n3\\n4");
    EXPECT_EQ(EscapeGiftText(L"«Тест» [x] %5% <b>&amp;"), L"«Тест» [x] %5% <b>&amp;");
}

// Texts a test may hold that GIFT reads as marks unless written with care.
TEST(WriteGift, TheReaderGivesBackEveryTextItWrote)
{
    // Each text resembles something the reader acts on: a title, a weight, a format mark, a
    // matching arrow, a true/false answer, a comment or a category. Add a text here when the
    // writer or the reader learns another mark.
    const std::vector<std::wstring> texts = {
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
        // Each text is tried as a question and as an answer that is the whole of it, its end and
        // its beginning, because some marks count only at the start or when they stand alone.
        TestOutline outline{L"Тест", {Question(text, {text, L"другой " + text, text + L" ещё"}, L"2"),
                                      Question(L"Простой", {text, L"б"}, L"1")}};
        // The written text takes the same path as a bank from a file: it is split into lines and
        // then read.
        const QuestionBank bank = ReadGift(SplitLines(WriteGift(outline).text));
        EXPECT_EQ(bank.warnings, std::vector<std::wstring>());
        // Stops this test here on a wrong count, because the next checks index both questions.
        ASSERT_EQ(bank.questions.size(), 2u);
        EXPECT_EQ(bank.questions[0], (BankQuestion{1, text, {text, L"другой " + text, text + L" ещё"}, 2}));
        EXPECT_EQ(bank.questions[1], (BankQuestion{7, L"Простой", {text, L"б"}, 1}));
    }
}

}  // namespace
