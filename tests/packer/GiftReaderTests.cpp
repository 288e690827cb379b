// The GIFT reader on each kind of question the platforms write, and on broken banks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/GiftReader.h"
#include "tests/packer/BankTestSupport.h"

namespace {

using Questions = std::vector<BankQuestion>;
using Texts = std::vector<std::wstring>;

// Splits the text first, as the reader takes lines and not one string. Line numbers in the
// expectations below therefore count from 1 at the first line of the text given here, comments and
// blank lines included.
QuestionBank Read(const std::wstring& text) { return ReadGift(SplitLines(text)); }

// The right answer is numbered from 1 in the order the answers are written: in {~Лермонтов =Пушкин
// ~Гоголь} the "=" stands at the second answer, so 2 is expected. True and false become a choice
// between two fixed answers, Верно and Неверно, with 1 for true and 2 for false.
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
        // Questions are compared whole, so an expectation that leaves out the attributes also
        // demands that the reader set none.
        EXPECT_EQ(bank.questions, c.expected);
        EXPECT_EQ(bank.warnings, Texts());
    }
}

// A right answer of 0 marks the kinds that have no single right number. What counts there is held
// in the attributes: Kind on the question, and Right, Weight, Match or the number's bounds on the
// answer at the same index.
TEST(ReadGift, TakesEveryOtherKindAsTheKindOfTheTestFile)
{
    // An answer without a text, which differs from an empty text: numbers have none, nor does the
    // right item of a pair whose left side is empty.
    const std::optional<std::wstring> none;
    const BankAttributes right = {{L"Right", L"1"}};
    const struct {
        const char* label;
        std::wstring question;
        BankQuestion expected;
    } cases[] = {
        {"short answer with weights, an answer of no share left out",
         L"Столица Франции? {=Париж =%50%Paris =%0%Лондон#нет}",
         {4, L"Столица Франции?", {L"Париж", L"Paris"}, 0, {{L"Kind", L"Text"}}, {{}, {{L"Weight", L"50"}}}}},
        {"short answer of one word, weights rounded to whole per cent",
         L"Река? {=%33.33333%Волга =%66.66667%Ока}",
         {4, L"Река?", {L"Волга", L"Ока"}, 0, {{L"Kind", L"Text"}}, {{{L"Weight", L"33"}}, {{L"Weight", L"67"}}}}},
        {"number with a tolerance", L"::n:: 2 + 2 = {#4:0}",
         {4, L"2 + 2 =", {none}, 0, {{L"Kind", L"Number"}}, {{{L"Value", L"4"}, {L"Tolerance", L"0"}}}}},
        {"number in a range, with feedback", L"Год? {#1800..1900#XIX век}",
         {4, L"Год?", {none}, 0, {{L"Kind", L"Number"}}, {{{L"Min", L"1800"}, {L"Max", L"1900"}}}}},
        {"a plain number", L"Сколько? {#-2.5}", {4, L"Сколько?", {none}, 0, {{L"Kind", L"Number"}}, {{{L"Value", L"-2.5"}}}}},
        {"several numbers with weights", L"Год? {#\n=1812:0\n=%50%1812:2#почти\n=%-10%1}",
         {4, L"Год?", {none, none}, 0, {{L"Kind", L"Number"}},
          {{{L"Value", L"1812"}, {L"Tolerance", L"0"}}, {{L"Value", L"1812"}, {L"Tolerance", L"2"}, {L"Weight", L"50"}}}}},
        {"matching with a right item no left item takes", L"Сопоставьте. {=кошка -> мяу =собака -> гав = -> му}",
         {4, L"Сопоставьте.", {L"кошка", L"собака", none}, 0, {{L"Kind", L"Matching"}},
          {{{L"Match", L"мяу"}}, {{L"Match", L"гав"}}, {{L"Match", L"му"}}}}},
        {"missing word of a single choice", L"Мороз и солнце; {=день ~ночь} чудесный!",
         {4, L"Мороз и солнце; _____ чудесный!", {L"день", L"ночь"}, 1}},
        {"missing word of a typed answer before a full stop", L"Столица России - {=Москва =Moscow}.",
         {4, L"Столица России - _____.", {L"Москва", L"Moscow"}, 0, {{L"Kind", L"Text"}}}},
        {"missing word at the start", L"{#7} дней в неделе.",
         {4, L"_____ дней в неделе.", {none}, 0, {{L"Kind", L"Number"}}, {{{L"Value", L"7"}}}}},
        {"several right answers", L"Чётные? {=2 =4 ~3}",
         {4, L"Чётные?", {L"2", L"4", L"3"}, 0, {{L"Kind", L"Multiple"}}, {right, right, {}}}},
        {"weights", L"Простые? {~%50%2 ~%50%3 ~%-100%4}",
         {4, L"Простые?", {L"2", L"3", L"4"}, 0, {{L"Kind", L"Multiple"}}, {right, right, {}}}},
        {"a weight on the one right answer", L"Q? {=%100%a ~b ~%0%c}",
         {4, L"Q?", {L"a", L"b", L"c"}, 0, {{L"Kind", L"Multiple"}}, {right, {}, {}}}},
        {"html reaching the pairs", L"[html]<b>Пары</b> {=<i>a</i> -> &lt;b&gt; =[plain]<c> -> d}",
         {4, L"Пары", {L"a", L"<c>"}, 0, {{L"Kind", L"Matching"}}, {{{L"Match", L"<b>"}}, {{L"Match", L"d"}}}}},
        {"a note's order from pairs of items and places",
         L"// Examdesk: <Question Kind=\"Order\" Points=\"2\" Section=\"Даты\"/>\nПо порядку: {=б -> 2 =а -> 1 =в -> 3}",
         {5, L"По порядку:", {L"а", L"б", L"в"}, 0, {{L"Kind", L"Order"}, {L"Points", L"2"}, {L"Section", L"Даты"}}}},
        {"a note's typed answer holding an arrow", L"// Examdesk: <Question Kind=\"Text\"/>\nСтрелка? {=a -> b}",
         {5, L"Стрелка?", {L"a -> b"}, 0, {{L"Kind", L"Text"}}}},
        {"a note's single choice with points, what the question says itself left to it",
         L"::x:: Q? {=a ~b}\n// Examdesk: <Question Points=\"3\" Text=\"другой\" RightAnswer=\"2\"/>",
         {4, L"Q?", {L"a", L"b"}, 1, {{L"Points", L"3"}}}},
        {"a note's kind unknown kept for the check, the answers read by their form",
         L"// Examdesk: <Question Kind=\"Essay\"/>\nQ? {=a ~b}", {5, L"Q?", {L"a", L"b"}, 1, {{L"Kind", L"Essay"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QuestionBank bank = Read(L"Первый? {=да ~нет}\n\n// о втором\n" + c.question + L"\n\nТретий? {~да =нет}\n");
        // Stops the whole test here, as the next line indexes the second question.
        ASSERT_EQ(bank.questions.size(), 3u);
        EXPECT_EQ(bank.questions[1], c.expected);
        EXPECT_EQ(bank.warnings, Texts());
    }
}

// A question that cannot be scored is no error: it is left out, counted and reported in one
// warning, and reading goes on with the next. The cases differ from the refusals further down,
// where the bank as a whole is given up.
TEST(ReadGift, PassesOverWhatNoTestCanScoreNamingItsLine)
{
    const struct {
        const char* label;
        std::wstring question;
        std::wstring kind;
    } cases[] = {
        {"essay", L"Опишите лето. {}", L"эссе (ответ без вариантов)"},
        {"no right answer", L"Q? {~a ~b}", L"ни одного верного ответа («=» или положительного веса)"},
        {"no positive weight", L"Q? {~%0%a ~%-50%b}", L"ни одного верного ответа («=» или положительного веса)"},
        {"typed answers of no share", L"Q? {=%0%a =%-5%b}", L"ни одного засчитываемого ответа (все с весом 0 % или меньше)"},
        {"answers without a mark", L"Q? {Париж}", L"ответы без знаков «=», «~» и «#»"},
        {"description", L"Дальше вопросы о реках.", L"текст без ответов в «{}» (описание)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QuestionBank bank = Read(L"Первый? {=да ~нет}\n\n// о втором\n" + c.question + L"\n\nТретий? {~да =нет}\n");
        // Both neighbours must come through unchanged, the third still with its line in the file
        // and not a place counted without the skipped question.
        EXPECT_EQ(bank.questions, (Questions{{1, L"Первый?", {L"да", L"нет"}, 1}, {6, L"Третий?", {L"да", L"нет"}, 2}}));
        // The warning is compared in full, so a second warning or a different ending fails as
        // well.
        EXPECT_EQ(bank.warnings, Texts{L"строка 4: " + c.kind + L": такой вопрос пропущен"});
        EXPECT_EQ(bank.skipped, 1u);
    }
}

TEST(ReadGift, TakesTheTestAndItsSectionsFromTheNotesAndSaysOfANoteBeforeNoQuestion)
{
    const QuestionBank bank = Read(L"// Examdesk: <Test Name=\"Т &amp; &quot;к&quot;\" TimeLimit=\"20\"/>\n"
                                   L"// Examdesk: <Section Name=\"А\" Count=\"1\"/>\n"
                                   L"// Examdesk: <Section Name=\"Б\" Count=\"2\"/>\n\n"
                                   L"// Examdesk: <Question Points=\"2\"/>\n\nQ? {=a ~b}\n");
    // Attribute values of a note are XML, so &amp; and &quot; come back as plain characters.
    EXPECT_EQ(bank.test, (BankAttributes{{L"Name", L"Т & \"к\""}, {L"TimeLimit", L"20"}}));
    EXPECT_EQ(bank.sections, (std::vector<BankAttributes>{{{L"Count", L"1"}, {L"Name", L"А"}},
                                                          {{L"Count", L"2"}, {L"Name", L"Б"}}}));
    // No attributes are expected: the Points of the stray note must not reach the question that
    // follows it.
    EXPECT_EQ(bank.questions, (Questions{{7, L"Q?", {L"a", L"b"}, 1}}));
    EXPECT_EQ(bank.warnings, Texts{L"строка 5: заметка о вопросе не стоит перед вопросом; она пропущена"});
}

// Only the beginning of each message is compared. Reading stops at a bad brace, since from there
// on it is unclear which text belongs to which question.
TEST(ReadGift, RefusesBracesThatDoNotPairNamingTheLineAndWhereTheQuestionBegan)
{
    ExpectRefusals({
        {"unclosed brace before a blank line", L"Q1? {=a ~b}\n\n::Q2::\nВопрос? {\n=a\n~b\n\nQ3? {=a ~b}",
         L"строка 3: «{» из строки 4 не закрыта знаком «}» до конца вопроса, который начинается здесь"},
        {"unclosed brace at the end", L"Q1? {=a ~b", L"строка 1: «{» из строки 1 не закрыта знаком «}»"},
        {"brace inside the answers", L"Q1?\n{=a\n~b {c}\n}", L"строка 3: «{» внутри ответов вопроса из строки 1"},
        {"closing brace without an opening one", L"Q1? =a ~b}", L"строка 1: «}» без «{» перед ней в вопросе из строки 1"},
        {"second closing brace", L"Q1? {=a ~b}\n}", L"строка 2: «}» без «{» перед ней в вопросе из строки 1"},
        {"two questions without a blank line", L"Q1? {=a ~b}\nQ2? {=c ~d}",
         L"строка 2: вторая «{» в вопросе из строки 1; вопросы разделяются пустой строкой"},
        {"title not closed", L"::Q1 Вопрос? {=a ~b}", L"строка 1: название вопроса после «::» не закрыто вторым «::»"},
        {"text before the first answer", L"Q1? {a =b ~c}", L"строка 1: текст «a» перед первым ответом"},
        {"a pair without an arrow", L"Q1? {=a -> b =c}", L"строка 1: у пары «c» вопроса на соответствие нет «->»"},
        {"an order whose places do not count its items",
         L"// Examdesk: <Question Kind=\"Order\"/>\nQ1? {=a -> 1 =b -> 1}",
         L"строка 2: у вопроса на порядок справа от «->» стоят места его пунктов, каждое по разу, от 1 до 2"},
        {"a note that is no element", L"// Examdesk: <Question Points=2/>\nQ1? {=a ~b}",
         L"строка 1: заметка «// Examdesk: » не читается как элемент XML"},
    }, Read);
}

TEST(HtmlToText, DropsTagsAndReadsEntities)
{
    // A line break between two paragraphs adds nothing to the break the tags make, so one \n is
    // left. Character numbers are read as decimal or as hexadecimal with either case of x: 65, x42
    // and X43 give A, B and C. What is no known entity or usable number stays as written, and so
    // does a "<" that opens no tag.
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
