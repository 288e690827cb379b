// The page for paper composed from chosen tests and chosen variants: what each sheet
// shows, the keys, the marks, and the texts and pictures of the file in the page.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "packer/PrintPage.h"

namespace {

// The composed page is UTF-8; as wide text it can be searched with the same literals the tests
// build their questions from.
std::wstring PageText(const std::wstring& name, const TestKey& test, const std::vector<PrintedVariant>& variants)
{
    return Utf8ToText(ComposePrintPage(name, test, variants));
}

// A question of answers with these texts, the right one numbered from 1 in the file.
QuestionKey Question(const std::wstring& text, std::vector<std::wstring> answers, std::int32_t right)
{
    QuestionKey question{text, right, {}};
    // Taken by reference that is not const, so that each text can be moved out of the vector,
    // which is this function's own copy. The empty second field means an answer without a picture.
    for (std::wstring& answer : answers)
        question.answers.push_back({std::move(answer), L""});
    return question;
}

// The test most cases start from: 3 answers with Париж right, then 2 answers with Рим right. A
// variant made for it must order indexes 0 to 2 for the first question and 0 to 1 for the second.
TestKey Capitals()
{
    TestKey test;
    test.questions.push_back(Question(L"Столица Франции?", {L"Лондон", L"Париж", L"Рим"}, 2));
    test.questions.push_back(Question(L"Столица Италии?", {L"Рим", L"Мадрид"}, 1));
    return test;
}

// Occurrences do not overlap, and the part must not be empty, as the search moves on by its
// length.
std::size_t Count(const std::wstring& text, const std::wstring& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The positions of the parts in the text, in the order given; npos for one not found
// after the one before it.
std::vector<std::size_t> PlacesInOrder(const std::wstring& text, const std::vector<std::wstring>& parts)
{
    std::vector<std::size_t> places;
    std::size_t from = 0;
    for (const std::wstring& part : parts) {
        // Once a part is missing, the later ones are not searched for and get npos too. In "abc"
        // the parts "b", "a", "c" give 1, npos, npos, although "c" is there.
        const std::size_t at = from == std::wstring::npos ? std::wstring::npos : text.find(part, from);
        places.push_back(at);
        // The next search starts where this part begins, not after its end, so parts may overlap,
        // and the same part given twice in a row would match one place twice.
        from = at;
    }
    return places;
}

// In a failure the first part reported is the one to look at; those after it are reported because
// the search stopped there. The expectations are not fatal, so the test goes on.
void ExpectInOrder(const std::wstring& text, const std::vector<std::wstring>& parts)
{
    const std::vector<std::size_t> places = PlacesInOrder(text, parts);
    for (std::size_t index = 0; index < parts.size(); ++index)
        EXPECT_NE(places[index], std::wstring::npos) << "not found in its place: " << TextToUtf8(parts[index], false);
}

TEST(PrintPage, TheVariantsInTurnThenTheirKeysEachOnASheetOfItsOwn)
{
    // A variant lists its questions as they are shown, each with its index in the test and the
    // order of its answers' indexes, both from 0. The second variant turns the questions round and
    // shows the answers of question 0 as Рим, Лондон, Париж.
    const std::vector<PrintedVariant> variants = {{{0, {0, 1, 2}}, {1, {0, 1}}}, {{1, {1, 0}}, {0, {2, 0, 1}}}};
    const std::wstring page = PageText(L"Столицы", Capitals(), variants);
    // The class is left without its closing quote so that both kinds of sheet match: 2 variants
    // and 2 keys.
    EXPECT_EQ(Count(page, L"<section class=\"sheet"), 4u);
    // The order checked is a margin rule for each sheet inside the style element, then the
    // variants' sheets, then the keys. Numbers on a sheet follow the variant, so Италия is
    // question 1 in the second one.
    ExpectInOrder(page, {L"@page variant-1 { @top-right { content: \"Тест «Столицы», вариант 1\"; } }",
                         L"@page key-1 { @top-right { content: \"Тест «Столицы», ответы к варианту 1\"; } }",
                         L"@page variant-2", L"@page key-2", L"</style>",
                         L"<section class=\"sheet variant\" style=\"page: variant-1\">", L"Вариант 1",
                         L"Фамилия, имя", L"Класс", L"Дата",
                         L"2 вопроса.", L"1.</span> Столица Франции?", L"2.</span> Столица Италии?",
                         L"<section class=\"sheet variant\" style=\"page: variant-2\">", L"Вариант 2", L"Фамилия, имя",
                         L"1.</span> Столица Италии?", L"2.</span> Столица Франции?",
                         L"<section class=\"sheet key\" style=\"page: key-1\">", L"Ответы: тест «Столицы»",
                         L"Вариант 1",
                         L"<section class=\"sheet key\" style=\"page: key-2\">", L"Вариант 2", L"</body>"});
    EXPECT_EQ(page.find(L"<script"), std::wstring::npos);
    // The layout rules are shared by all sheets and must appear once, however many variants there
    // are: the paper size, a new page for each following sheet, and no page break within a
    // question.
    EXPECT_EQ(Count(page, L"@page { size: A4;"), 1u);
    EXPECT_EQ(Count(page, L".sheet + .sheet { break-before: page; }"), 1u);
    EXPECT_EQ(Count(page, L".question { break-inside: avoid;"), 1u);
}

// Each case: the order the variant shows the three answers of the first question in,
// and what its sheet and its key then show.
TEST(PrintPage, AnswersStandAsTheVariantOrdersThemAndTheKeyNamesTheRightOneSo)
{
    struct Case {
        // The index in the file of the answer at each place. For {2, 0, 1} Париж, index 1, comes
        // third, so the key must say 3) although the file numbers it 2.
        std::vector<std::size_t> order;
        std::vector<std::wstring> sheet;
        std::wstring key;
    };
    const Case cases[] = {
        {{0, 1, 2}, {L"1)</span><span class=\"answer\">Лондон", L"2)</span><span class=\"answer\">Париж",
                     L"3)</span><span class=\"answer\">Рим"}, L"2) <span class=\"answer\">Париж</span>"},
        {{1, 2, 0}, {L"1)</span><span class=\"answer\">Париж", L"2)</span><span class=\"answer\">Рим",
                     L"3)</span><span class=\"answer\">Лондон"}, L"1) <span class=\"answer\">Париж</span>"},
        {{2, 0, 1}, {L"1)</span><span class=\"answer\">Рим", L"2)</span><span class=\"answer\">Лондон",
                     L"3)</span><span class=\"answer\">Париж"}, L"3) <span class=\"answer\">Париж</span>"},
    };
    for (const Case& c : cases) {
        // The first two characters of the key, such as "2)", are enough to tell the cases apart.
        SCOPED_TRACE(c.key.substr(0, 2));
        TestKey test = Capitals();
        // Keeps only the question with three answers, which the orders above are written for.
        test.questions.resize(1);
        const std::wstring page = PageText(L"Т", test, {{{0, c.order}}});
        std::vector<std::wstring> parts = {L"Отметьте один ответ."};
        parts.insert(parts.end(), c.sheet.begin(), c.sheet.end());
        parts.push_back(L"<section class=\"sheet key\"");
        // The question's cell and the answer's cell are joined in one part, so the key must give
        // this answer beside this question.
        parts.push_back(L"<td class=\"answer\">Столица Франции?</td><td class=\"answer\">" + c.key + L"</td>");
        ExpectInOrder(page, parts);
        // One round box for each of the three answers on the sheet, and none in the key.
        EXPECT_EQ(Count(page, L"<span class=\"box round\"></span>"), 3u);
    }
}

// Turns a question into one of another kind. The single right number is cleared to 0 because the
// answer is then held in right, and the kind is set in both places so that the two agree.
QuestionKey OfKind(QuestionKey question, QuestionKind kind, RightResponse right)
{
    question.kind = kind;
    question.rightAnswer = 0;
    right.kind = kind;
    question.right = std::move(right);
    return question;
}

// Each kind as the variant shows it: what the learner is asked to do, the room to answer,
// and its right answer in the key by the variant's numbers.
TEST(PrintPage, EachKindWithItsRoomToAnswerAndItsRightAnswerInTheKey)
{
    struct Case {
        const char* label;
        QuestionKey question;
        // Indexes of the answers as the variant shows them. For the order question {2, 0, 3, 1}
        // shows Вечер, Утро, Ночь, День, whose right places from the top are 3, 1, 4, 2. With
        // several right answers the key follows the sheet as well: Акула, third in the file, is
        // listed first.
        std::vector<std::size_t> order;
        std::vector<std::wstring> sheet;
        std::wstring key;
        // The order of the right column, used by matching alone and empty for the other kinds.
        // With {2, 0, 1} the letters А, Б, В stand for птица, млекопитающее, рыба. The left column
        // {1, 0, 2} shows Окунь as 1 and Кит as 2, so the key reads 1 — В; 2 — Б. The third answer
        // has no text and gets no number on the left.
        std::vector<std::size_t> matchItems = {};
    };
    const Case cases[] = {
        {"matching, with a right item no left item takes",
         OfKind(QuestionKey{L"Кто есть кто?", 0, {{L"Кит"}, {L"Окунь"}, {L""}}}, QuestionKind::Matching,
                {.matchItems = {L"млекопитающее", L"рыба", L"птица"}, .matches = {1, 2}, .leftItems = {1, 2}}),
         {1, 0, 2},
         {L"Установите соответствие", L"<span class=\"box letter\"></span><span>1.</span><span class=\"answer\">Окунь",
          L"<span class=\"box letter\"></span><span>2.</span><span class=\"answer\">Кит", L"</td><td>",
          L"<span>А.</span><span class=\"answer\">птица", L"<span>Б.</span><span class=\"answer\">млекопитающее",
          L"<span>В.</span><span class=\"answer\">рыба"},
         L"1 — В; 2 — Б",
         {2, 0, 1}},
        {"order",
         OfKind(Question(L"Расставьте части суток", {L"Утро", L"День", L"Вечер", L"Ночь"}, 0), QuestionKind::Order,
                {.items = 4}),
         {2, 0, 3, 1},
         {L"Расставьте по порядку", L"<span class=\"box place\"></span><span class=\"answer\">Вечер",
          L"<span class=\"box place\"></span><span class=\"answer\">Утро",
          L"<span class=\"box place\"></span><span class=\"answer\">Ночь",
          L"<span class=\"box place\"></span><span class=\"answer\">День"},
         L"в клетках сверху вниз: 3, 1, 4, 2"},
        {"several right answers",
         OfKind(Question(L"Кто рыба?", {L"Окунь", L"Кит", L"Акула", L"Дельфин"}, 0), QuestionKind::Multiple,
                {.answers = {1, 3}}),
         {2, 0, 3, 1},
         {L"Отметьте все верные ответы.", L"<span class=\"box\"></span><span>1)</span><span class=\"answer\">Акула",
          L"<span class=\"box\"></span><span>2)</span><span class=\"answer\">Окунь",
          L"<span class=\"box\"></span><span>3)</span><span class=\"answer\">Дельфин",
          L"<span class=\"box\"></span><span>4)</span><span class=\"answer\">Кит"},
         L"1) <span class=\"answer\">Акула</span>; 2) <span class=\"answer\">Окунь</span>"},
        {"a typed word",
         OfKind(Question(L"Столица России?", {L"Москва", L"Moscow"}, 0), QuestionKind::Text,
                {.accepted = {{L"Москва"}, {L"Moscow", std::nullopt, 50}}}),
         {0, 1},
         {L"Впишите ответ.", L"<p class=\"write\">Ответ: <span class=\"line\"></span></p>"},
         L"«Москва»; «Moscow» (50\u00A0% баллов)"},
        {"a typed number",
         OfKind(Question(L"Сколько будет 7 / 2?", {L"", L"", L""}, 0), QuestionKind::Number,
                {.accepted = {{L"3,5", NumberRange{3.5, 3.5}}, {L"3,5 ± 0,25", NumberRange{3.25, 3.75}, 50},
                              {L"от -2 до 1e6", NumberRange{-2, 1e6}}}}),
         {0, 1, 2},
         {L"Впишите число.", L"<p class=\"write\">Ответ: <span class=\"line\"></span></p>"},
         L"3,5; 3,5 ± 0,25 (50\u00A0% баллов); от -2 до 1e6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestKey test;
        test.questions.push_back(c.question);
        const std::wstring page = PageText(L"Т", test, {{{0, c.order, c.matchItems}}});
        std::vector<std::wstring> parts = c.sheet;
        parts.push_back(L"<section class=\"sheet key\"");
        parts.push_back(L"<td class=\"answer\">" + c.question.text + L"</td><td class=\"answer\">" + c.key +
                        L"</td></tr>");
        ExpectInOrder(page, parts);
        // Text and number questions get a line to write on; the other kinds get boxes.
        const bool typed = c.question.kind == QuestionKind::Text || c.question.kind == QuestionKind::Number;
        // The comparison works both ways: a typed question must have no box, and any other kind
        // must have one. The open quote lets the plain, letter and place boxes all match.
        EXPECT_EQ(page.find(L"class=\"box") == std::wstring::npos, typed) << "boxes only where no line is written on";
        EXPECT_EQ(page.find(L"Баллы"), std::wstring::npos) << "a test that does not count points";
    }
}

// A test that counts points shows each question's worth, the key its points, the
// variant's total, and the lowest points for each mark; with part credit, where a run
// may earn a part of a point, the share of points alone.
TEST(PrintPage, PointsStandBesideTheQuestionsAndInTheKey)
{
    TestKey test = Capitals();
    test.countsPoints = true;
    test.questions[0].points = 2;
    test.questions[1].points = 5;
    test.options.marks = TestOptions::Marks{85, 70, 50};
    // The question worth 5 points comes first, so the sheet and the key must take the points by
    // the question's index and not by its place.
    const PrintedVariant variant = {{1, {0, 1}}, {0, {0, 1, 2}}};
    // The total is 5 + 2 = 7. Of 7 points, 6 are 86 %, 5 are 71 % and 4 are 57 %, the lowest
    // counts that reach 85, 70 and 50.
    ExpectInOrder(PageText(L"Т", test, {variant}),
                  {L"Столица Италии? <span class=\"points\">(5 баллов)</span>",
                   L"Столица Франции? <span class=\"points\">(2 балла)</span>",
                   L"<th>Верный ответ</th><th>Баллы</th>", L"Рим</span></td><td>5</td></tr>",
                   L"Париж</span></td><td>2</td></tr>", L"<p class=\"total\">Всего 7 баллов.</p>",
                   L"<p class=\"marks\">Оценки: «5» — от 6 баллов из 7 (85\u00A0%); «4» — от 5 баллов из 7 "
                   L"(70\u00A0%); «3» — от 4 баллов из 7 (50\u00A0%); меньше — «2».</p>"});
    // The same test and marks again, so that part credit alone changes the line from counts of
    // points to percentages.
    test.options.partCredit = true;
    EXPECT_NE(PageText(L"Т", test, {variant})
                  .find(L"<p class=\"marks\">Оценки: «5» — от 85\u00A0% баллов; «4» — от 70\u00A0% баллов; "
                        L"«3» — от 50\u00A0% баллов; меньше — «2».</p>"),
              std::wstring::npos);
}

TEST(PrintPage, OnlyATestWithoutPartCreditOrPartWeightsEarnsWholePoints)
{
    TestKey test;
    // An accepted answer given without a weight earns the full points, so this test starts with
    // whole ones.
    test.questions.push_back(OfKind(Question(L"Слово", {L"да"}, 0), QuestionKind::Text, {.accepted = {{L"да"}}}));
    EXPECT_TRUE(EarnsWholePoints(test));
    test.questions[0].right.accepted.push_back({L"ага", std::nullopt, 50});
    EXPECT_FALSE(EarnsWholePoints(test)) << "an accepted answer worth half the points";
    // The half-weight answer is taken out again, so that the next result rests on part credit
    // alone.
    test.questions[0].right.accepted.pop_back();
    test.options.partCredit = true;
    EXPECT_FALSE(EarnsWholePoints(test)) << "part credit";
}

TEST(PrintPage, ARightAnswerThatNamesNoAnswerShowsNoneInTheKey)
{
    TestKey test;
    // Right answer 3 of only two answers: the key must show a dash and not reach past the end of
    // the list.
    test.questions.push_back(Question(L"Вопрос", {L"а", L"б"}, 3));
    const std::wstring page = PageText(L"Т", test, {{{0, {0, 1}}}});
    EXPECT_NE(page.find(L"<td class=\"answer\">Вопрос</td><td class=\"answer\">—</td>"), std::wstring::npos);
}

TEST(PrintPage, TheFilesTextsStandAsTextNeverAsMarkup)
{
    TestKey test;
    test.questions.push_back(Question(L"<script>alert(1)</script> & \"ещё\"", {L"<b>жирный</b>", L"a'b"}, 1));
    const std::wstring page = PageText(L"<i>Тест</i>", test, {{{0, {0, 1}}}});
    // Tags that the page does not use itself, so finding one would mean that a text from the file
    // got in unescaped.
    for (const wchar_t* markup : {L"<script", L"<b>", L"<i>"})
        EXPECT_EQ(page.find(markup), std::wstring::npos) << TextToUtf8(markup, false);
    for (const wchar_t* text : {L"&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;ещё&quot;",
                                L"&lt;b&gt;жирный&lt;/b&gt;", L"a&#39;b", L"<title>Тест «&lt;i&gt;Тест&lt;/i&gt;»: варианты для печати</title>"})
        EXPECT_NE(page.find(text), std::wstring::npos) << TextToUtf8(text, false);

    // In the sheets' top margins the name stands inside a CSS string of the style element.
    const std::wstring quoted = PageText(L"\"Про\" \\ </style>\nстрока", test, {{{0, {0, 1}}}});
    // The one closing tag is the page's own; the name's tag must not end the style element early.
    EXPECT_EQ(Count(quoted, L"</style>"), 1u);
    // In CSS a space after a hexadecimal escape belongs to the escape. Where two spaces stand
    // together, as after the second \22, the first ends the escape and the second is the name's
    // own.
    EXPECT_NE(quoted.find(L"content: \"Тест «\\22 Про\\22  \\5C  \\3C /style\\3E \\A строка», вариант 1\";"),
              std::wstring::npos);
}

// A picture whose bytes were read is in the page itself; one whose file could not be
// carried is named. Answers that are all pictures stand in a row.
TEST(PrintPage, PicturesAreInThePageAndAMissingOneIsNamed)
{
    TestKey test;
    // An answer here is its text, its picture's path and the picture's bytes. Empty bytes beside a
    // path mean a picture that could not be carried.
    QuestionKey question{L"Где круг?", 1, {{L"", L"circle.bmp", "BM<bitmap>"}, {L"", L"lost.bmp", ""}}};
    test.questions.push_back(question);
    // The second question is the same but for one text, which is enough to keep its answers out of
    // the row of pictures.
    question.answers[0].text = L"Круг";
    test.questions.push_back(question);
    const std::wstring page = PageText(L"Т", test, {{{0, {0, 1}}, {1, {0, 1}}}});
    // The Base64 text is that of the ten bytes "BM<bitmap>", so the page must hold exactly the
    // bytes it was given.
    const std::wstring carried = L"<img class=\"answer\" alt=\"circle.bmp\" title=\"circle.bmp\" "
                                 L"src=\"data:image/bmp;base64,Qk08Yml0bWFwPg==\">";
    EXPECT_EQ(Count(page, carried), 4u) << "on both questions' sheet rows and in both rows of the key";
    // The lost picture is a wrong answer in both questions, so it is named on the sheet twice and
    // never in the key.
    EXPECT_EQ(Count(page, L"картинка «lost.bmp»"), 2u);
    EXPECT_EQ(Count(page, L"<ul class=\"choices pictures\">"), 1u) << "only the question without texts";
    EXPECT_EQ(page.find(L"src=\"circle.bmp\""), std::wstring::npos);
}

TEST(PrintPage, TheTimeLimitIsToldAndTheKeyGivesTheMarksWhenTheTestHasThem)
{
    TestKey test = Capitals();
    // Capitals() sets neither a time limit nor marks, so the line about the test gives just the
    // number of questions, here in the singular.
    const std::wstring plain = PageText(L"Т", test, {{{0, {0, 1, 2}}}});
    EXPECT_NE(plain.find(L"<p class=\"about\">1 вопрос.</p>"), std::wstring::npos);
    EXPECT_EQ(plain.find(L"Оценки"), std::wstring::npos);

    // In Russian 21 takes the singular form of the minute, so this value checks the choice of the
    // word's form and not just the number.
    test.options.timeLimitMinutes = 21;
    test.options.marks = TestOptions::Marks{85, 70, 50};
    const std::wstring page = PageText(L"Т", test, {{{0, {0, 1, 2}}, {1, {0, 1}}}});
    EXPECT_NE(page.find(L"<p class=\"about\">2 вопроса; время на работу: 21 минута.</p>"), std::wstring::npos);
    // One right answer of 2 is 50 % and two are 100 %, so the marks 5 and 4 both begin at 2. The
    // noun changes with the count as well: "2 верных ответов" but "1 верного ответа".
    EXPECT_NE(page.find(L"<p class=\"marks\">Оценки: «5» — от 2 верных ответов из 2 (85\u00A0%); «4» — от 2 верных "
                        L"ответов из 2 (70\u00A0%); «3» — от 1 верного ответа из 2 (50\u00A0%); меньше — «2».</p>"),
              std::wstring::npos);
}

// The lowest counts follow Examdesk's rounding of the share and its marks: 8 of 10 is
// 80 %, short of 85; 2 of 3 is 67 %, short of 70. A mark no count lands on (3 of 4 is
// 75 %, a 5 already; 2 of 4 is 50 %, a 3) is earned from the count of the next mark up.
TEST(PrintPage, TheLowestRightCountsForEachMark)
{
    struct Case {
        TestOptions::Marks marks;
        std::int32_t questions;
        // The lowest counts for the marks 5, 4 and 3, in that order.
        std::array<std::int32_t, 3> lowest;
    };
    // In the case of 7 questions, 6 right are 86 %, short of 90 but enough for 80, and 1 right is
    // 14 %, enough for 1. A mark that begins at 0 % is earned with no right answers, hence the 0
    // in {1, 1, 0}.
    const Case cases[] = {
        {{85, 70, 50}, 10, {9, 7, 5}}, {{85, 70, 50}, 3, {3, 3, 2}}, {{100, 99, 0}, 1, {1, 1, 0}},
        {{90, 80, 1}, 7, {7, 6, 1}},   {{60, 50, 40}, 1, {1, 1, 1}}, {{60, 55, 10}, 4, {3, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions);
        EXPECT_EQ(LowestRightForMarks(c.marks, c.questions), c.lowest);
    }
    // Points by their share as Examdesk gives it: 17 of 20 is 85 %, 13 of 20 only 65 %.
    EXPECT_EQ(LowestPointsForMarks({85, 70, 50}, 20), (std::array<std::int32_t, 3>{17, 14, 10}));
    EXPECT_EQ(LowestPointsForMarks({85, 70, 50}, 7), (std::array<std::int32_t, 3>{6, 5, 4}));
}

TEST(PrintedVariants, AllAlikeAreWarnedOf)
{
    const PrintedVariant first = {{0, {0, 1, 2}}, {1, {0, 1}}};
    // Differs from the first only in two answers of one question changing places, the least that
    // makes variants unlike.
    const PrintedVariant other = {{0, {0, 2, 1}}, {1, {0, 1}}};
    struct Case {
        std::vector<PrintedVariant> variants;
        bool warned;
    };
    // No variant or a single one has nothing to be like, so there is no warning. Two alike among
    // three give none either: the warning is for variants that are all the same.
    const Case cases[] = {{{}, false},
                          {{first}, false},
                          {{first, first}, true},
                          {{first, first, first}, true},
                          {{first, other}, false},
                          {{first, first, other}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variants.size());
        EXPECT_EQ(AlikeVariantsWarning(c.variants).has_value(), c.warned);
    }
}

// Each variant is drawn as a run of Examdesk is, one after another from one engine.
TEST(PrintedVariants, AreTheRunsExamdeskWouldDrawInTurn)
{
    TestKey test = Capitals();
    test.questions.push_back(Question(L"Столица Испании?", {L"Мадрид", L"Лиссабон", L"Рим", L"Париж"}, 1));
    // Two of three questions, so the drawing must also choose which questions are left out,
    // besides shuffling them and their answers.
    test.options.questionCount = 2;
    test.options.shuffleQuestions = true;
    test.options.shuffleAnswers = true;
    // The number of answers of each question, in the test's order. It must be kept in step with
    // the questions above, since the expected runs are arranged from it.
    const std::vector<QuestionShape> shapes = {{3}, {2}, {4}};
    for (unsigned seed = 0; seed < 20; ++seed) {
        // Two engines with the same seed give the same numbers. The variants match only if
        // DrawVariants takes from its engine just what three calls of ArrangeRun take in turn; one
        // number more or less would shift the variants after it.
        std::mt19937 printed(seed);
        std::mt19937 runs(seed);
        const std::vector<PrintedVariant> variants = DrawVariants(test, 3, printed);
        // Fatal, since with fewer variants the loop below would compare less and could still pass.
        ASSERT_EQ(variants.size(), 3u);
        for (const PrintedVariant& variant : variants)
            EXPECT_EQ(variant, ArrangeRun(shapes, test.options, runs));
    }
}

}  // namespace
