// The GIFT reader on each kind of question the platforms write, and on broken banks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/GiftReader.h"
#include "tests/packer/BankTestSupport.h"

namespace {

using Questions = std::vector<BankQuestion>;
using Texts = std::vector<std::wstring>;

// ReadGift takes lines, not text, so the line numbers in questions, warnings and refusals are
// positions in this split, counted from 1.
QuestionBank Read(const std::wstring& text) { return ReadGift(SplitLines(text)); }

TEST(ReadGift, TakesMultipleChoiceAndTrueFalseQuestionsAsTheyAreWritten)
{
    const struct {
        const char* label;
        std::wstring text;
        Questions expected;
    } cases[] = {
        {"answers on one line", L"Кто написал «Евгения Онегина»? {~Лермонтов =Пушкин ~Гоголь}",
         {{1, L"Кто написал «Евгения Онегина»?", {L"Лермонтов", L"Пушкин", L"Гоголь"}, 2}}},
        {"title, answers on several lines, feedback",
         L"::Реки::Какая река самая длинная в Европе? {\n\t=Волга#Верно!\n\t~Дунай#Нет, Волга.\n\t~Днепр\n}",
         {{1, L"Какая река самая длинная в Европе?", {L"Волга", L"Дунай", L"Днепр"}, 1}}},
        {"text on several lines, comments and a category in between",
         L"// Раздел 1\n$CATEGORY: $course$/География\n\n::Q1::\nКакой океан\n// черновик\nсамый большой?\n{~Атлантический =Тихий}",
         {{4, L"Какой океан самый большой?", {L"Атлантический", L"Тихий"}, 2}}},
        {"true and false in each spelling",
         L"Земля вращается вокруг Солнца. {T}\n\nСолнце вращается вокруг Земли.{FALSE#Нет.#Да.}\n\n"
         L"Вода кипит при 100 °C. {true}\n\nЛуна — звезда. {f}",
         {{1, L"Земля вращается вокруг Солнца.", {L"Верно", L"Неверно"}, 1},
          {3, L"Солнце вращается вокруг Земли.", {L"Верно", L"Неверно"}, 2},
          {5, L"Вода кипит при 100 °C.", {L"Верно", L"Неверно"}, 1},
          {7, L"Луна — звезда.", {L"Верно", L"Неверно"}, 2}}},
        {"every escape", L"::a\\:b:: Что значат \\~ \\= \\# \\{ \\} \\: и \\\\?\\nВторая строка {=\\=знак\\# ~\\{x\\} ~a\\:b ~c\\\\}",
         {{1, L"Что значат ~ = # { } : и \\?\nВторая строка", {L"=знак#", L"{x}", L"a:b", L"c\\"}, 1}}},
        {"a backslash before another character stays", L"Путь C\\Windows? {=да ~нет}",
         {{1, L"Путь C\\Windows?", {L"да", L"нет"}, 1}}},
        {"format marks: plain, moodle and markdown kept as they stand",
         L"[plain]2 < 3? {=[moodle]да ~[markdown]*нет*}", {{1, L"2 < 3?", {L"да", L"*нет*"}, 1}}},
        {"html turned into text in the question and the answers that inherit it",
         L"[html]<p>Кто <b>автор</b> &laquo;Мцыри&raquo;?</p><p>Выберите&nbsp;одно.</p> {=<i>Лермонтов</i> ~Пушкин &amp; Гоголь ~[plain]<b>x</b>}",
         {{1, L"Кто автор «Мцыри»?\nВыберите одно.", {L"Лермонтов", L"Пушкин & Гоголь", L"<b>x</b>"}, 1}}},
        {"empty answer kept for the check", L"Q? {= ~b}", {{1, L"Q?", {L"", L"b"}, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QuestionBank bank = Read(c.text);
        EXPECT_EQ(bank.questions, c.expected);
        // What is dropped on the way, such as titles, feedback, comments and categories, has to go
        // without a warning; comparing with an empty list also prints any warning that does
        // appear.
        EXPECT_EQ(bank.warnings, Texts());
    }
}

// These questions are valid GIFT that has no counterpart among questions with one right answer out
// of several, so the reader leaves them out and goes on instead of refusing the bank.
TEST(ReadGift, PassesOverEveryOtherKindNamingItsLineAndKind)
{
    const struct {
        const char* label;
        std::wstring question;
        std::wstring kind;
    } cases[] = {
        {"short answer", L"Столица Франции? {=Париж =Paris}", L"краткий ответ (без неверных вариантов «~»)"},
        {"numerical", L"::n:: 2 + 2 = {#4:0}", L"числовой ответ"},
        {"numerical range", L"Год? {#1800..1900}", L"числовой ответ"},
        {"matching", L"Сопоставьте. {=кошка -> мяу =собака -> гав}", L"вопрос на соответствие"},
        {"essay", L"Опишите лето. {}", L"эссе (ответ без вариантов)"},
        {"missing word", L"Мороз и солнце; {=день ~ночь} чудесный!", L"вопрос с пропущенным словом (текст после «}»)"},
        {"several right answers", L"Чётные? {=2 =4 ~3}", L"несколько верных ответов «=»"},
        {"weights", L"Простые? {~%50%2 ~%50%3 ~%-100%4}", L"ответы с весами в процентах"},
        {"a weight on the right answer", L"Q? {=%100%a ~b}", L"ответы с весами в процентах"},
        {"no right answer", L"Q? {~a ~b}", L"ни одного верного ответа «=»"},
        {"description", L"Дальше вопросы о реках.", L"текст без ответов в «{}» (описание)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QuestionBank bank = Read(L"Первый? {=да ~нет}\n\n// о втором\n" + c.question + L"\n\nТретий? {~да =нет}\n");
        // Both neighbours must come through whole, which shows that a skipped question neither
        // swallows the next one nor disturbs the line count.
        EXPECT_EQ(bank.questions, (Questions{{1, L"Первый?", {L"да", L"нет"}, 1}, {6, L"Третий?", {L"да", L"нет"}, 2}}));
        EXPECT_EQ(bank.warnings, Texts{L"строка 4: " + c.kind + L": такой вопрос пропущен"});
        EXPECT_EQ(bank.skipped, 1u);
    }
}

TEST(ReadGift, RefusesBracesThatDoNotPairNamingTheLineAndWhereTheQuestionBegan)
{
    ExpectRefusals({
        {"unclosed brace before a blank line", L"Q1? {=a ~b}\n\n::Q2::\nВопрос? {\n=a\n~b\n\nQ3? {=a ~b}",
         L"строка 3: «{» из строки 4 не закрыта знаком «}» до конца вопроса, который начинается здесь"},
        {"unclosed brace at the end", L"Q1? {=a ~b", L"строка 1: «{» из строки 1 не закрыта знаком «}»"},
        {"brace inside the answers", L"Q1?\n{=a\n~b {c}\n}", L"строка 3: «{» внутри ответов вопроса из строки 1"},
        {"closing brace without an opening one", L"Q1? =a ~b}", L"строка 1: «}» без «{» перед ней в вопросе из строки 1"},
        {"second closing brace", L"Q1? {=a ~b}\n}", L"строка 2: «}» без «{» перед ней в вопросе из строки 1"},
        {"title not closed", L"::Q1 Вопрос? {=a ~b}", L"строка 1: название вопроса после «::» не закрыто вторым «::»"},
        {"text before the first answer", L"Q1? {a =b ~c}", L"строка 1: текст «a» перед первым ответом"},
    }, Read);
}

// A line break already standing between two paragraphs does not add a second one. Unknown
// entities, an empty code, the control character code 1 and a bare "<" before a space stay exactly
// as written, so ordinary text such as "a < b" survives.
TEST(HtmlToText, DropsTagsAndReadsEntities)
{
    const struct {
        std::wstring html;
        std::wstring text;
    } cases[] = {
        {L"<b>жирный</b> и <i>курсив</i>", L"жирный и курсив"},
        {L"строка<br>строка<br/>строка<BR />", L"строка\nстрока\nстрока"},
        {L"<p>абзац</p>\n<p>абзац</p>", L"абзац\nабзац"},
        {L"&lt;tag&gt; &amp; &quot;q&quot; &apos;a&apos; &#65;&#x42;&#X43;", L"<tag> & \"q\" 'a' ABC"},
        {L"&unknown; &#; &#1; & a < b", L"&unknown; &#; &#1; & a < b"},
        {L"<span style=\"x\">a</span>&nbsp;b", L"a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlToText(c.html), c.text) << testing::PrintToString(c.html);
}

}  // namespace
