// The gradebook's pure logic with chosen values: summing up runs, Russian order, the
// shares, the page's escaping and the table's guards, and the reading of arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradebook/ClassResults.h"
#include "gradebook/Gradebook.h"
#include "gradebook/Report.h"

namespace {

LearnerResults Learner(std::wstring name, std::map<std::wstring, TestSummary> tests)
{
    return {std::move(name), std::move(tests)};
}

std::vector<std::wstring> LearnerOrder(const ClassResults& results)
{
    std::vector<std::wstring> names;
    for (const LearnerResults& learner : results.learners)
        names.push_back(learner.learner);
    return names;
}

std::size_t Occurrences(const std::wstring& text, const std::wstring& piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(SummariseTest, TakesTheLastRunAndTheBestOne)
{
    const TestSummary summary = SummariseTest({{6}, {9}, {7}}, 10);
    EXPECT_EQ(summary.runs, 3u);
    EXPECT_EQ(summary.lastRight, 7);
    EXPECT_EQ(summary.bestRight, 9);
    EXPECT_EQ(summary.questionCount, 10);

    const TestSummary none = SummariseTest({}, 4);
    EXPECT_EQ(none.runs, 0u);
    EXPECT_EQ(none.questionCount, 4);
}

TEST(SummariseLearner, KeepsATestWithoutRunsAndOneWithoutQuestionCount)
{
    const LearnerResults learner =
        SummariseLearner(L"Иванов", {{L"A", {{2}}}, {L"B", {}}}, {{L"A", 5}});
    ASSERT_EQ(learner.tests.size(), 2u);
    EXPECT_EQ(learner.tests.at(L"A").lastRight, 2);
    EXPECT_EQ(learner.tests.at(L"B").runs, 0u);
    EXPECT_EQ(learner.tests.at(L"B").questionCount, 0);
}

TEST(TotalOf, SumsTheLastRunsOfTheTestsTaken)
{
    const LearnerTotals totals = TotalOf(Learner(
        L"x", {{L"A", SummariseTest({{3}, {4}}, 5)}, {L"B", SummariseTest({{1}}, 10)}, {L"C", SummariseTest({}, 7)}}));
    EXPECT_EQ(totals.testsTaken, 2u);
    EXPECT_EQ(totals.runs, 3u);
    EXPECT_EQ(totals.lastRight, 5);
    EXPECT_EQ(totals.questions, 15);
}

TEST(SharePercent, RoundsHalfUpAndHasNoneWithoutQuestions)
{
    struct Case {
        std::int64_t right;
        std::int64_t questions;
        std::optional<std::int64_t> percent;
    };
    const Case cases[] = {
        {7, 10, 70},  {1, 3, 33},  {2, 3, 67},    {1, 8, 13},         {0, 5, 0},
        {12, 10, 120}, {-1, 10, -10}, {-1, 200, 0}, {0, 0, std::nullopt}, {3, -2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharePercent(c.right, c.questions), c.percent) << c.right << " of " << c.questions;
}

TEST(GatherClass, OrdersLearnersAndTestsAsARussianAlphabetDoes)
{
    // In code-unit order capitals come before small letters and "Ё" before "А".
    const ClassResults results = GatherClass(
        {Learner(L"Яковлев", {{L"Физика", {}}}), Learner(L"Ёлкин", {{L"алгебра", {}}}),
         Learner(L"Елисеев", {{L"Ёмкость", {}}}), Learner(L"ананьева", {}), Learner(L"Борисов", {{L"Физика", {}}})},
        {{L"Я.res", L"r"}, {L"а.res", L"r"}});
    EXPECT_EQ(LearnerOrder(results),
              (std::vector<std::wstring>{L"ананьева", L"Борисов", L"Елисеев", L"Ёлкин", L"Яковлев"}));
    EXPECT_EQ(results.testNames, (std::vector<std::wstring>{L"алгебра", L"Ёмкость", L"Физика"}));
    ASSERT_EQ(results.unread.size(), 2u);
    EXPECT_EQ(results.unread.front().fileName, L"а.res");
}

TEST(CompareRussian, TellsApartWhatTheCollationHoldsEqual)
{
    EXPECT_LT(CompareRussian(L"ёж", L"ЁЖ") * CompareRussian(L"ЁЖ", L"ёж"), 0);
    EXPECT_EQ(CompareRussian(L"Иванов", L"Иванов"), 0);
}

TEST(StatisticsFileName, EndsInResInAnyCase)
{
    EXPECT_TRUE(IsStatisticsFileName(L"Иванов Иван.res"));
    EXPECT_TRUE(IsStatisticsFileName(L"PETROV.RES"));
    EXPECT_FALSE(IsStatisticsFileName(L"Петров.resource"));
    EXPECT_FALSE(IsStatisticsFileName(L"Петров.res.unreadable"));
    EXPECT_FALSE(IsStatisticsFileName(L".res"));
    EXPECT_EQ(LearnerNameOf(L"Иванов Иван.Res"), L"Иванов Иван");
    EXPECT_EQ(LearnerNameOf(L"a.b.res"), L"a.b");
}

TEST(EscapeHtml, WritesEveryMarkupCharacterAsAReference)
{
    EXPECT_EQ(EscapeHtml(L"<script>a&b</script> \"q\" 'a'"),
              L"&lt;script&gt;a&amp;b&lt;/script&gt; &quot;q&quot; &#39;a&#39;");
    EXPECT_EQ(EscapeHtml(L"Иванов"), L"Иванов");
}

TEST(CsvTextField, GuardsFormulasAndQuotesWhatWouldSplitTheRow)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Иванов Иван", L"Иванов Иван"},
        {L"", L""},
        {L"=1+2", L"'=1+2"},
        {L"+7 900", L"'+7 900"},
        {L"-1", L"'-1"},
        {L"@SUM(A1)", L"'@SUM(A1)"},
        {L"\tx", L"'\tx"},
        {L"\rx", L"\"'\rx\""},
        {L"a=b", L"a=b"},
        {L"a;b", L"\"a;b\""},
        {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"two\nlines", L"\"two\nlines\""},
        {L"=A1;\"x\"", L"\"'=A1;\"\"x\"\"\""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvTextField(text), field);
}

class ReportOfAClass : public testing::Test {
protected:
    const ClassResults results = GatherClass(
        {Learner(L"Петров", {{L"Тест", SummariseTest({{6}, {8}, {7}}, 10)}, {L"<b>;x", SummariseTest({}, 3)}}),
         Learner(L"=cmd", {{L"Тест", SummariseTest({{12}}, 10)}}), Learner(L"Андреев", {})},
        {{L"<img src=x onerror=alert(1)>.res", L"Reason & <more>"}});
};

TEST_F(ReportOfAClass, TableHasAHeaderAndARowPerLearnerAndTest)
{
    EXPECT_EQ(ComposeCsvReport(results),
              L"Ученик;Тест;Вопросов;Попыток;Правильных в последней попытке;Лучшая попытка;"
              L"Доля правильных в последней попытке, %\r\n"
              L"'=cmd;Тест;10;1;12;12;120\r\n"
              L"Петров;\"<b>;x\";3;0;;;\r\n"
              L"Петров;Тест;10;3;7;8;70\r\n");
}

TEST_F(ReportOfAClass, PageShowsOutsideTextsOnlyEscaped)
{
    const std::wstring page = ComposeHtmlReport(results, L"C:\\Класс <1>\\");
    EXPECT_EQ(page.find(L"<b>"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<img"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<script"), std::wstring::npos);
    EXPECT_NE(page.find(L"Тест «&lt;b&gt;;x»"), std::wstring::npos);
    EXPECT_NE(page.find(L"&lt;img src=x onerror=alert(1)&gt;.res"), std::wstring::npos);
    EXPECT_NE(page.find(L"Reason &amp; &lt;more&gt;"), std::wstring::npos);
    EXPECT_NE(page.find(L"C:\\Класс &lt;1&gt;\\"), std::wstring::npos);
}

TEST_F(ReportOfAClass, PageHasATablePerTestWithARowPerLearnerAndTheTotals)
{
    const std::wstring page = ComposeHtmlReport(results, L"C:\\");
    EXPECT_EQ(Occurrences(page, L"<table class=\"test\">"), 2u);
    EXPECT_EQ(Occurrences(page, L"<table class=\"totals\">"), 1u);
    // Three learners in each of the two test tables and in the totals.
    EXPECT_EQ(Occurrences(page, L"<tr><td>Петров</td>"), 3u);
    EXPECT_EQ(Occurrences(page, L"<tr><td>Андреев</td>"), 3u);
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>3</td><td>7 из 10</td><td>8 из 10</td><td><span class=\"bar\">"
                        L"<span style=\"width: 70%\"></span></span>70\u00A0%</td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Андреев</td><td>0</td><td>—</td><td>—</td><td>—</td></tr>"), std::wstring::npos);
    // A share beyond the whole keeps its bar within the frame.
    EXPECT_NE(page.find(L"<span style=\"width: 100%\"></span></span>120\u00A0%"), std::wstring::npos);
    // Totals of Петров: one of two tests taken, the last runs 7 of 10.
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>1 из 2</td><td>3</td><td>7 из 10</td>"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<script"), std::wstring::npos);
}

TEST(PathsFromArguments, ReadsFolderAndPageAndRefusesWhatDoesNotFit)
{
    const std::wstring program = L"C:\\Программа\\";
    const auto none = PathsFromArguments({L"Gradebook.exe"}, program);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->folder, program);
    EXPECT_EQ(none->html, program + L"Журнал.html");
    EXPECT_EQ(none->csv, program + L"Журнал.csv");

    const auto folder = PathsFromArguments({L"Gradebook.exe", L"D:\\7Б"}, program);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->folder, L"D:\\7Б\\");
    EXPECT_EQ(folder->html, L"D:\\7Б\\Журнал.html");

    // The quote that a backslash before it kept in the argument.
    const auto quoted = PathsFromArguments({L"Gradebook.exe", L"D:\\7Б\""}, program);
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->folder, L"D:\\7Б\\");

    const auto page = PathsFromArguments({L"Gradebook.exe", L"D:\\7Б\\", L"E:\\отчёт.v2.HTM"}, program);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->folder, L"D:\\7Б\\");
    EXPECT_EQ(page->html, L"E:\\отчёт.v2.HTM");
    EXPECT_EQ(page->csv, L"E:\\отчёт.v2.csv");

    const std::vector<std::vector<std::wstring>> refused = {
        {L"Gradebook.exe", L"D:\\7Б", L"Иванов.res"}, {L"Gradebook.exe", L"D:\\7Б", L"Журнал.csv"},
        {L"Gradebook.exe", L"D:\\7Б", L"Журнал"},     {L"Gradebook.exe", L"D:\\7Б", L"a.html\\b"},
        {L"Gradebook.exe", L""},                      {L"Gradebook.exe", L"\""},
        {L"Gradebook.exe", L"a", L"b.html", L"c"},
    };
    for (const auto& arguments : refused)
        EXPECT_FALSE(PathsFromArguments(arguments, program)) << arguments.back();
    EXPECT_FALSE(PathsFromArguments({L"Gradebook.exe"}, L""));
}

TEST(DoneText, SaysWhereTheReportsAreAndHowMuchWasRead)
{
    const ClassResults results =
        GatherClass({Learner(L"a", {{L"T1", {}}, {L"T2", {}}}), Learner(L"b", {{L"T1", {}}})}, {{L"c.res", L"r"}});
    const std::wstring text = DoneText({L"D:\\", L"D:\\Журнал.html", L"D:\\Журнал.csv"}, results);
    EXPECT_NE(text.find(L"D:\\Журнал.html"), std::wstring::npos);
    EXPECT_NE(text.find(L"D:\\Журнал.csv"), std::wstring::npos);
    EXPECT_NE(text.find(L"учеников: 2, тестов: 2."), std::wstring::npos);
    EXPECT_NE(text.find(L"Не удалось прочитать файлов: 1"), std::wstring::npos);
}
