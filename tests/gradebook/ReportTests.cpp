// The gradebook's pure logic with chosen values: summing up runs, Russian order, the
// shares, the page's escaping and the table's guards, and the reading of arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "gradebook/ClassResults.h"
#include "model/StatisticsNames.h"
#include "gradebook/Gradebook.h"
#include "gradebook/QuestionAnalysis.h"
#include "gradebook/Report.h"
#include "tests/gradebook/ComposedReports.h"
#include "tests/support/TestClock.h"

namespace {

// Takes both parts by value and moves them in. The members not named here, notOnList among them,
// keep their defaults, so a learner counts as listed until JoinClassList says otherwise. The tests
// are a map, so a test name written twice in the braces would leave one entry.
LearnerResults Learner(std::wstring name, std::map<std::wstring, TestRuns> tests)
{
    return {std::move(name), std::move(tests)};
}

// Builds runs that carry nothing but the number of right answers. End, duration, answers and the
// left mark stay at their defaults, which is why the rows expected from such runs have empty cells
// or dashes there.
TestRuns Runs(const std::vector<std::int32_t>& rightAnswers, std::int32_t questionCount)
{
    // The run list starts empty, so Runs({}, 7) is a test of seven questions the learner has in
    // the file but never ran. Several tests below need that state apart from a learner without the
    // test at all.
    TestRuns test{questionCount, {}};
    for (const std::int32_t right : rightAnswers)
        test.runs.push_back(TryRecord{right});
    return test;
}

// Gives the names in the order the results hold them, so that one comparison checks both who is
// there and how they were sorted.
std::vector<std::wstring> LearnerOrder(const ClassResults& results)
{
    std::vector<std::wstring> names;
    for (const LearnerResults& learner : results.learners)
        names.push_back(learner.learner);
    return names;
}

// The trouble is always Damaged and the system's text a filler: callers of this helper look at
// file names and counts, not at the reason.
UnreadFile Unread(std::wstring fileName, std::wstring systemText = L"r")
{
    return {std::move(fileName), FileTrouble::Damaged, std::move(systemText)};
}

// A fixed moment handed to PageOf keeps the expected page free of the clock. Hour and minute have
// one digit each, so the text "26.12.2026 09:05" also shows that they are padded with zeros.
const SYSTEMTIME kMade = LocalTime(2026, 12, 26, 9, 5, 0);


}  // namespace

TEST(PickRuns, TakesTheFirstTheEarliestBestAndTheLast)
{
    // The picks are indexes from zero into the run list. The best result, 9, stands at 1 and at 3,
    // and the earlier one is taken; the last pick is 4 although its result, 5, is the lowest.
    const std::optional<RunPicks> picks = PickRuns(Runs({6, 9, 7, 9, 5}, 10));
    ASSERT_TRUE(picks);
    EXPECT_EQ(picks->first, 0u);
    EXPECT_EQ(picks->best, 1u);
    EXPECT_EQ(picks->last, 4u);

    // With a single run all three picks are index 0, and so is their sum.
    const std::optional<RunPicks> one = PickRuns(Runs({3}, 10));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->first + one->best + one->last, 0u);
    // Without runs there is no index to give, so the result is empty and a caller has to check it
    // before using a pick.
    EXPECT_FALSE(PickRuns(TestRuns{}));
}

// A file may name a test twice: its runs go on in one list, the later count stands.
TEST(LearnerSink, KeepsOneListATestAndItsLastQuestionCount)
{
    LearnerSink learner(L"Иванов");
    // Test returns the run list of the named test for the caller to append to. The second call for
    // "B" must find the list of the first: it then holds 2 and 1 in that order, while the count
    // goes from 3 to 5.
    learner.Test(L"B", 3).push_back({2});
    learner.Test(L"A", 4);
    learner.Test(L"B", 5).push_back({1});
    EXPECT_EQ(learner.results.learner, L"Иванов");
    ASSERT_EQ(learner.results.tests.size(), 2u);
    // Naming a test is enough to record it: "A" got no run and is still kept with its question
    // count.
    EXPECT_TRUE(learner.results.tests.at(L"A").runs.empty());
    EXPECT_EQ(learner.results.tests.at(L"A").questionCount, 4);
    EXPECT_EQ(learner.results.tests.at(L"B").runs, (std::vector<TryRecord>{{2}, {1}}));
    EXPECT_EQ(learner.results.tests.at(L"B").questionCount, 5);
}

TEST(TotalOf, SumsTheLastRunsOfTheTestsTaken)
{
    // Only the last run of a test adds to the right answers and questions: 4 of 5 from "A" and 1
    // of 10 from "B" make 5 of 15. "C" has no run, so its 7 questions are left out and it does not
    // count as taken, while the run count takes in all of 2 + 1.
    const LearnerTotals totals =
        TotalOf(Learner(L"x", {{L"A", Runs({3, 4}, 5)}, {L"B", Runs({1}, 10)}, {L"C", Runs({}, 7)}}));
    EXPECT_EQ(totals.testsTaken, 2u);
    EXPECT_EQ(totals.runs, 3u);
    EXPECT_EQ(totals.lastRight, 5);
    EXPECT_EQ(totals.questions, 15);
}

TEST(PercentOfRight, RoundsHalfUpAsTheRunEndShowsItAndHasNoneWithoutQuestions)
{
    struct Case {
        std::int64_t right;
        std::int64_t questions;
        std::optional<std::int64_t> percent;
    };
    // A half goes up, towards the greater number: 1 of 8 is 12.5 and gives 13, and -1 of 200 is
    // -0.5 and gives 0. Results outside the range are not cut, so 12 of 10 stays 120. A question
    // count of zero or below gives no percentage. The last two cases override the rounding: 199 of
    // 200 is 99.5 but stays at 99, and 1 of 201 is just under 0.5 but is lifted to 1.
    const Case cases[] = {
        {7, 10, 70},  {1, 3, 33},  {2, 3, 67},    {1, 8, 13},         {0, 5, 0},
        {12, 10, 120}, {-1, 10, -10}, {-1, 200, 0}, {0, 0, std::nullopt}, {3, -2, std::nullopt},
        // As the learner saw it: a wrong answer never reads 100 %, a right one never 0 %.
        {199, 200, 99}, {1, 201, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentOfRight(c.right, c.questions), c.percent) << c.right << " of " << c.questions;
}

TEST(GatherClass, OrdersLearnersAndTestsAsARussianAlphabetDoes)
{
    // In code-unit order capitals come before small letters and "Ё" before "А".
    const ClassResults results = GatherClass(
        {Learner(L"Яковлев", {{L"Физика", {}}}), Learner(L"Ёлкин", {{L"алгебра", {}}}),
         Learner(L"Елисеев", {{L"Ёмкость", {}}}), Learner(L"ананьева", {}), Learner(L"Борисов", {{L"Физика", {}}})},
        {Unread(L"Я.res"), Unread(L"а.res")},
        {{L"Ёлкин.res.unreadable", 10, {}}, {L"Андреев.res.unreadable", 20, {}}});
    // "Ё" is ordered as "Е", so the third letter decides between "Елисеев" and "Ёлкин": "и" comes
    // before "к". The name in small letters comes first because case does not outweigh the letter.
    EXPECT_EQ(LearnerOrder(results),
              (std::vector<std::wstring>{L"ананьева", L"Борисов", L"Елисеев", L"Ёлкин", L"Яковлев"}));
    // The test names are gathered from all learners without repeats: "Физика" is held by two of
    // them and listed once, and a learner without tests adds nothing.
    EXPECT_EQ(results.testNames, (std::vector<std::wstring>{L"алгебра", L"Ёмкость", L"Физика"}));
    ASSERT_EQ(results.unread.size(), 2u);
    // Unread and set-aside files are put in the same alphabetical order by file name, whatever
    // order they were passed in; here both inputs come in reverse.
    EXPECT_EQ(results.unread.front().fileName, L"а.res");
    ASSERT_EQ(results.setAside.size(), 2u);
    EXPECT_EQ(results.setAside.front().fileName, L"Андреев.res.unreadable");
}

TEST(GatherClass, GroupsNamesThatDifferOnlyInCaseYoOrSpaces)
{
    // Three spellings of one name and two of another must form two groups. "Петрова Петра" differs
    // in its letters and "Яшин" has no counterpart, so neither may appear: a group needs at least
    // two names.
    const ClassResults results = GatherClass(
        {Learner(L"Петров Петр", {}), Learner(L"Петров  Пётр", {}), Learner(L"петров петр", {}),
         Learner(L"Петрова Петра", {}), Learner(L"Сидоров", {}), Learner(L"СИДОРОВ", {}), Learner(L"Яшин", {})},
        {});
    std::vector<std::vector<std::wstring>> groups;
    // A group holds indexes into results.learners, which is already sorted, so they must be looked
    // up there and not in the list passed to GatherClass.
    for (const std::vector<std::size_t>& group : results.similarNames) {
        groups.emplace_back();
        for (const std::size_t learner : group)
            groups.back().push_back(results.learners[learner].learner);
        // The order within a group is the collation's: the test needs only who is in it.
        std::sort(groups.back().begin(), groups.back().end());
    }
    // The groups themselves are expected in the order of the learners; only the names inside each
    // were sorted again, by code units, where a second space comes before "П" and capitals come
    // before small letters.
    EXPECT_EQ(groups, (std::vector<std::vector<std::wstring>>{{L"Петров  Пётр", L"Петров Петр", L"петров петр"},
                                                              {L"СИДОРОВ", L"Сидоров"}}));
}

TEST(FoldedName, CapitalizesLettersReadsЁAsЕAndDropsWhiteSpace)
{
    // A tab is dropped like a space, both between words and at the ends. Other signs stay: the
    // hyphen is kept, so a double surname does not fold to the same text as one written together.
    // "Й" also remains a letter of its own.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Петров Пётр", L"ПЕТРОВПЕТР"}, {L"ёлкин	ёж", L"ЕЛКИНЕЖ"},        {L" Anna Lee ", L"ANNALEE"},
        {L"", L""},                      {L"Щукин-Ясный", L"ЩУКИН-ЯСНЫЙ"},
    };
    for (const auto& [name, folded] : cases)
        EXPECT_EQ(FoldedName(name), folded) << name;
}

TEST(SetAsideFileName, IsTheStatisticsNameWithTheUnreadableTail)
{
    // The tail may end in "-" and a number, and then needs at least one digit and nothing but
    // digits after the hyphen: "-15" fits, "-" and "-2a" do not. Case is ignored. There must be a
    // name before ".res", and nothing may follow the tail.
    const std::pair<std::wstring, bool> cases[] = {
        {L"Иванов.res.unreadable", true},     {L"Иванов.res.unreadable-2", true},
        {L"Иванов.RES.Unreadable-15", true},  {L"Иванов.res.unreadable-", false},
        {L"Иванов.res.unreadable-2a", false}, {L"Иванов.res", false},
        {L"Иванов.unreadable", false},        {L".res.unreadable", false},
        {L"Иванов.res.unreadable.txt", false},
    };
    for (const auto& [name, setAside] : cases)
        EXPECT_EQ(IsSetAsideFileName(name), setAside) << name;
}

TEST(TroubleOf, TellsWhyAFileCouldNotBeRead)
{
    // A well-formed file, 70 characters long. Its first half, 35 characters, ends exactly after
    // the opening <Statistics> tag, so the cut text is recognisably a statistics file that lacks
    // its closing tag.
    const std::wstring whole = L"<?xml version=\"1.0\"?>\r\n<Statistics>\r\n<Test Name=\"x\"/>\r\n</Statistics>\r\n";
    struct Case {
        std::uint32_t code;
        std::optional<std::wstring> text;
        FileTrouble trouble;
    };
    // The error code decides first when it speaks of sharing, locking or access, and it may come
    // as a plain system code or wrapped in an HRESULT. Otherwise the text decides: empty or
    // without its end is CutShort, without the statistics element is NotStatistics, and whole but
    // still refused is Damaged. Damaged is also the answer when there is no text and the code is
    // none of those, as with a file not found.
    const Case cases[] = {
        {ERROR_SHARING_VIOLATION, std::nullopt, FileTrouble::HeldByAnotherProgram},
        {static_cast<std::uint32_t>(HRESULT_FROM_WIN32(ERROR_LOCK_VIOLATION)), std::nullopt,
         FileTrouble::HeldByAnotherProgram},
        {ERROR_ACCESS_DENIED, std::nullopt, FileTrouble::NoAccess},
        {static_cast<std::uint32_t>(E_INVALIDARG), std::wstring(), FileTrouble::CutShort},
        {static_cast<std::uint32_t>(E_FAIL), whole.substr(0, whole.size() / 2), FileTrouble::CutShort},
        {static_cast<std::uint32_t>(E_FAIL), L"<?xml version=\"1.0\"?><Test Name=\"x\"/>", FileTrouble::NotStatistics},
        {static_cast<std::uint32_t>(E_FAIL), L"\u00FF\u0401garbage", FileTrouble::NotStatistics},
        {static_cast<std::uint32_t>(E_FAIL), whole, FileTrouble::Damaged},
        {ERROR_FILE_NOT_FOUND, std::nullopt, FileTrouble::Damaged},
    };
    // A failure prints the code and the length of the text, since several cases share E_FAIL and
    // differ only in the text.
    for (const Case& c : cases)
        EXPECT_EQ(TroubleOf(c.code, c.text), c.trouble) << c.code << " " << (c.text ? c.text->size() : 0);
}

TEST(ReportTexts, DatesAndSizesAsARussianReaderWritesThem)
{
    EXPECT_EQ(DateTimeText(LocalTime(2026, 3, 7, 8, 4, 0)), "07.03.2026 08:04");
    EXPECT_EQ(DateTimeText(LocalTime(2027, 12, 31, 23, 59, 0)), "31.12.2027 23:59");
    // Sizes are rounded up to whole kilobytes, so a file with any content never reads as 0: one
    // byte gives 1, and 1025 gives 2. The space before the unit is a no-break one, which keeps
    // number and unit on one line.
    EXPECT_EQ(FileSizeText(0), "0\u00A0КБ");
    EXPECT_EQ(FileSizeText(1), "1\u00A0КБ");
    EXPECT_EQ(FileSizeText(1024), "1\u00A0КБ");
    EXPECT_EQ(FileSizeText(1025), "2\u00A0КБ");
}

TEST(CompareRussian, TellsApartWhatTheCollationHoldsEqual)
{
    // The product is negative only if the two calls have opposite signs. That requires a definite
    // order for names differing in case alone, without fixing which comes first; a zero from
    // either call would fail, and sorting could then leave such names in any order.
    EXPECT_LT(CompareRussian(L"ёж", L"ЁЖ") * CompareRussian(L"ЁЖ", L"ёж"), 0);
    EXPECT_EQ(CompareRussian(L"Иванов", L"Иванов"), 0);
}

// The learner's name is the file name without its last ".res", in any case, so "a.b.res" keeps its
// inner dot. A bare ".res" is refused because no name would be left, and the ending must be the
// whole extension: ".resource" does not pass.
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
    // Both kinds of quotes are replaced too, so the result also fits inside an attribute value.
    // The "&" of a reference must not be escaped again: "<" has to come out as "&lt;" and not as
    // "&amp;lt;".
    EXPECT_EQ(EscapeHtml(L"<script>a&b</script> \"q\" 'a'"),
              "&lt;script&gt;a&amp;b&lt;/script&gt; &quot;q&quot; &#39;a&#39;");
    // Cyrillic letters pass through as they are; they need no references.
    EXPECT_EQ(EscapeHtml(L"Иванов"), "Иванов");
}

// The tests' pages stand in a folder named after the journal's page, reached by
// addresses in which a space, "#" or "%" of a name stays part of it.
TEST(TestPages, StandBesideTheJournalAndAreReachedByEscapedAddresses)
{
    // The index counts from zero, the number in the page's name from one.
    EXPECT_EQ(TestPageName(0), L"test-1.html");
    // Only the last extension gives way to "_files", so "Журнал.v2.html" keeps its ".v2". The
    // extension is found in any case, and the slashes of the given path are left alone while the
    // closing one is added as a backslash.
    EXPECT_EQ(TestPagesFolder(L"D:\\Класс\\Журнал.v2.html"), L"D:\\Класс\\Журнал.v2_files\\");
    EXPECT_EQ(TestPagesFolder(L"E:/отчёт.HTM"), L"E:/отчёт_files\\");
    // These addresses are used from a test's page, one folder below the journal, hence the "../".
    // Letters outside ASCII are written as the bytes of their UTF-8 form, so "Ж" becomes %D0%96.
    // An unescaped "#" or "?" would end the path early and the link would miss the file.
    const std::pair<std::wstring, std::string> journals[] = {
        {L"D:\\Журнал.html", "../%D0%96%D1%83%D1%80%D0%BD%D0%B0%D0%BB.html"},
        {L"D:\\a b#c%d?.html", "../a%20b%23c%25d%3F.html"},
        {L"D:\\x&y'z.htm", "../x%26y%27z.htm"},
    };
    for (const auto& [page, address] : journals)
        EXPECT_EQ(LinksOf(page).journal, address);
    const PageLinks links = LinksOf(L"D:\\Класс\\7 Б.html");
    // This address is used from the journal itself, so it has no "../", and it ends in a slash so
    // that a page's name can follow directly.
    EXPECT_EQ(links.testPages, "7%20%D0%91_files/");
    EXPECT_EQ(links.journal, "../7%20%D0%91.html");
}

TEST(CsvTextField, GuardsFormulasAndQuotesWhatWouldSplitTheRow)
{
    // Two steps in a fixed order. First, a text beginning with "=", "+", "-", "@", a tab or a
    // carriage return gets an apostrophe, so a spreadsheet does not take it for a formula; "a=b"
    // needs none. Then a text with a semicolon, a quote or a line break is put in quotes and its
    // own quotes are doubled. So =A1;"x" first becomes '=A1;"x" and then "'=A1;""x""", with the
    // apostrophe inside the quotes.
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

// One small class shared by the table and page tests. GoogleTest builds the fixture anew for each
// test, and the results are const, so no test can disturb another.
class ReportOfAClass : public testing::Test {
protected:
    // Each entry is there for a case. Runs of 6, 8 and 7 make first, best and last three different
    // runs; 12 of 10 goes beyond the whole; "<b>;x" has no run; one learner has no tests; two
    // names differ only in case. The names with markup and a leading "=" have to come out escaped
    // or guarded, and 2049 bytes is one more than two kilobytes.
    const ClassResults results = GatherClass(
        {Learner(L"Петров", {{L"Тест", Runs({6, 8, 7}, 10)}, {L"<b>;x", Runs({}, 3)}}),
         Learner(L"=cmd", {{L"Тест", Runs({12}, 10)}}), Learner(L"Андреев", {}), Learner(L"петров", {})},
        {{L"<img src=x onerror=alert(1)>.res", FileTrouble::CutShort, L"Reason & <more>"}},
        {{L"Сидоров.res.unreadable-2", 2049, LocalTime(2026, 11, 30, 14, 7, 0)}});
};

TEST_F(ReportOfAClass, TableHasAHeaderAndARowPerRun)
{
    // Rows exist for runs only, so the test without runs and the learners without tests are
    // absent. Attempts are numbered from one. A single run carries all three roles in one cell,
    // joined by commas, and the unknown end, duration, left mark and mark leave their cells empty,
    // so each row keeps its eleven columns.
    EXPECT_EQ(TableOf(results),
              L"Ученик;Тест;Вопросов;Попытка;Окончена;Длительность, с;Правильных;Доля правильных, %;"
              L"Первая, лучшая или последняя;Прервана;Оценка\r\n"
              L"'=cmd;Тест;10;1;;;12;120;первая, лучшая, последняя;;\r\n"
              L"Петров;Тест;10;1;;;6;60;первая;;\r\n"
              L"Петров;Тест;10;2;;;8;80;лучшая;;\r\n"
              L"Петров;Тест;10;3;;;7;70;последняя;;\r\n");
}

TEST_F(ReportOfAClass, PageShowsOutsideTextsOnlyEscaped)
{
    const std::wstring page = PageOf(results, L"C:\\Класс <1>\\", kMade);
    // The raw tags are looked for in the whole page, so its own markup must not use <b> either. An
    // <img> belongs to answer pictures, of which this class has none; adding such a tag to the
    // page's layout would fail here.
    EXPECT_EQ(page.find(L"<b>"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<img"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<script"), std::wstring::npos);
    // The escaped forms must be present as well: the checks above would also pass if the outside
    // texts were simply missing.
    EXPECT_NE(page.find(L"Тест «&lt;b&gt;;x»"), std::wstring::npos);
    EXPECT_NE(page.find(L"&lt;img src=x onerror=alert(1)&gt;.res"), std::wstring::npos);
    EXPECT_NE(page.find(L"Reason &amp; &lt;more&gt;"), std::wstring::npos);
    EXPECT_NE(page.find(L"C:\\Класс &lt;1&gt;\\"), std::wstring::npos);
}

TEST_F(ReportOfAClass, PageSaysWhenItWasMadeAndWhatNeedsAttention)
{
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    EXPECT_NE(page.find(L"<p class=\"made\">Составлен 26.12.2026 09:05</p>"), std::wstring::npos);
    EXPECT_LT(page.find(L"class=\"made\""), page.find(L"<section class=\"attention\">"));
    // The reason is taken from TroubleText, so its wording may change without touching this test;
    // the full stop after it is the page's own. The system's text stands in a separate cell,
    // escaped.
    EXPECT_NE(page.find(L"<td>" + std::wstring(TroubleText(FileTrouble::CutShort)) +
                        L".</td><td class=\"system\">Reason &amp; &lt;more&gt;</td>"),
              std::wstring::npos);
    // 2049 bytes are shown as 3 KB, as sizes are rounded up.
    EXPECT_NE(page.find(L"<tr><td>Сидоров.res.unreadable-2</td><td>3\u00A0КБ</td><td>30.11.2026 14:07</td></tr>"),
              std::wstring::npos);
    // Similar names share one row, with the number of runs of each on the matching line: none for
    // the first, three for the second. That tells the teacher which of the two files holds the
    // results.
    EXPECT_NE(page.find(L"<tr><td>петров<br>Петров</td><td>0<br>3</td></tr>"), std::wstring::npos);
}

TEST_F(ReportOfAClass, PageLeavesOutTheAttentionSectionWhenAllIsWell)
{
    // One learner, one run, and no unread, set-aside or similar names, so nothing is left to
    // report. The search is for the whole class attribute, which a style rule for that class would
    // not match.
    const ClassResults calm = GatherClass({Learner(L"Петров", {{L"Тест", Runs({6}, 10)}})}, {});
    EXPECT_EQ(PageOf(calm, L"C:\\", kMade).find(L"class=\"attention\""), std::wstring::npos);
}

TEST_F(ReportOfAClass, PageHasASectionPerTestWithARowPerLearnerAndTheTotals)
{
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    // The test nobody ran gets its table too: every learner is listed there as not having taken
    // it.
    EXPECT_EQ(Occurrences(page, L"<table class=\"test\">"), 2u);
    EXPECT_EQ(Occurrences(page, L"<table class=\"totals\">"), 1u);
    // Each learner in the two test tables, the overview and the totals; Петров's three
    // runs of "Тест" once more in its list of runs.
    EXPECT_EQ(Occurrences(page, L"<tr><td>Петров</td>"), 7u);
    // The same four tables as above, without any line in a list of runs.
    EXPECT_EQ(Occurrences(page, L"<tr><td>Андреев</td>"), 4u);
    // The cells are the number of runs, then the first, best and last result, then the share of
    // the last one: 7 of 10 gives a bar of 70 %, not the 80 % of the best run.
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>3</td><td>6 из 10</td><td>8 из 10</td><td>7 из 10</td><td>"
                        L"<span class=\"bar\"><span style=\"width: 70%\"></span></span>70\u00A0%</td></tr>"),
              std::wstring::npos);
    // A line in the list of runs: attempt 2, with dashes for the end and duration that this run
    // does not have.
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>2</td><td>—</td><td>—</td><td>8 из 10</td><td>80\u00A0%</td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Андреев</td><td>0</td><td class=\"none\">не проходил</td><td>—</td><td>—</td><td>—</td></tr>"),
              std::wstring::npos);
    // A share beyond the whole keeps its bar within the frame.
    EXPECT_NE(page.find(L"<span style=\"width: 100%\"></span></span>120\u00A0%"), std::wstring::npos);
    // Totals of Петров: one of two tests taken, the last runs 7 of 10.
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>1 из 2</td><td>3</td><td>7 из 10</td>"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<script"), std::wstring::npos);
}

TEST_F(ReportOfAClass, OverviewHasALearnerPerRowAndATestPerColumn)
{
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    const std::size_t overview = page.find(L"<table class=\"overview\">");
    // Has to stop the test here: substr throws when given npos as its start.
    ASSERT_NE(overview, std::wstring::npos);
    // The closing tag is searched for from the table's own start, since tables may come before it
    // in the page. Cutting the text out keeps a match in another table from passing for one in the
    // overview.
    const std::wstring table = page.substr(overview, page.find(L"</table>", overview) - overview);
    // Tests in Russian order: "<b>;x" before "Тест".
    EXPECT_NE(table.find(L"<tr><th>Ученик</th><th>&lt;b&gt;;x</th><th>Тест</th></tr>"), std::wstring::npos);
    // The overview shows the last run's share, 70 %, and not the best one's.
    EXPECT_NE(table.find(L"<tr><td>Петров</td><td class=\"none\">не проходил</td><td>70\u00A0%</td></tr>"), std::wstring::npos);
    EXPECT_NE(table.find(L"<tr><td>Андреев</td><td class=\"none\">не проходил</td><td class=\"none\">не проходил</td></tr>"), std::wstring::npos);
}

TEST(PathsFromArguments, ReadsFolderAndPageAndRefusesWhatDoesNotFit)
{
    const std::wstring program = L"C:\\Программа\\";
    // The first argument is the program's own name and is skipped. With nothing after it, the
    // program's folder is both read from and written to.
    const auto none = PathsFromArguments({L"Gradebook.exe"}, program);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->folder, program);
    EXPECT_EQ(none->html, program + L"Журнал.html");
    EXPECT_EQ(none->csv, program + L"Журнал.csv");

    const auto folder = PathsFromArguments({L"Gradebook.exe", L"D:\\7Б"}, program);
    ASSERT_TRUE(folder);
    // A missing backslash is added to the folder, because file names are appended to it directly.
    EXPECT_EQ(folder->folder, L"D:\\7Б\\");
    EXPECT_EQ(folder->html, L"D:\\7Б\\Журнал.html");

    // The quote that a backslash before it kept in the argument.
    const auto quoted = PathsFromArguments({L"Gradebook.exe", L"D:\\7Б\""}, program);
    ASSERT_TRUE(quoted);
    // The stray quote is dropped before the backslash is added, so the result is the same as for
    // the plain folder.
    EXPECT_EQ(quoted->folder, L"D:\\7Б\\");

    // A page given by name moves both reports: the table goes beside the page under the same name,
    // with only the last extension replaced, so "отчёт.v2.HTM" gives "отчёт.v2.csv". The folder
    // already ends in a backslash and does not get a second one.
    const auto page = PathsFromArguments({L"Gradebook.exe", L"D:\\7Б\\", L"E:\\отчёт.v2.HTM"}, program);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->folder, L"D:\\7Б\\");
    EXPECT_EQ(page->html, L"E:\\отчёт.v2.HTM");
    EXPECT_EQ(page->csv, L"E:\\отчёт.v2.csv");

    // The page's name must end in an HTML extension. Otherwise a slip such as naming a learner's
    // "Иванов.res" would make that file the target of the report. Refused as well are an extension
    // in the middle of the path, a folder that is empty or becomes so once its quote is dropped,
    // and a third argument.
    const std::vector<std::vector<std::wstring>> refused = {
        {L"Gradebook.exe", L"D:\\7Б", L"Иванов.res"}, {L"Gradebook.exe", L"D:\\7Б", L"Журнал.csv"},
        {L"Gradebook.exe", L"D:\\7Б", L"Журнал"},     {L"Gradebook.exe", L"D:\\7Б", L"a.html\\b"},
        {L"Gradebook.exe", L""},                      {L"Gradebook.exe", L"\""},
        {L"Gradebook.exe", L"a", L"b.html", L"c"},
    };
    for (const auto& arguments : refused)
        EXPECT_FALSE(PathsFromArguments(arguments, program)) << arguments.back();
    // Without an argument the program's folder is the only source, so an empty one leaves nothing
    // to read.
    EXPECT_FALSE(PathsFromArguments({L"Gradebook.exe"}, L""));
}

TEST(DoneText, SaysWhereTheReportsAreAndHowMuchWasRead)
{
    // "T1" is held by both learners and counted once, which makes two tests and not three.
    const ClassResults results =
        GatherClass({Learner(L"a", {{L"T1", {}}, {L"T2", {}}}), Learner(L"b", {{L"T1", {}}})}, {Unread(L"c.res")},
                    {{L"d.res.unreadable", 1, {}}});
    const std::wstring text = DoneText({L"D:\\", L"D:\\Журнал.html", L"D:\\Журнал.csv"}, results);
    EXPECT_NE(text.find(L"D:\\Журнал.html"), std::wstring::npos);
    EXPECT_NE(text.find(L"D:\\Журнал.csv"), std::wstring::npos);
    EXPECT_NE(text.find(L"учеников: 2, тестов: 2."), std::wstring::npos);
    EXPECT_NE(text.find(L"Не удалось прочитать файлов: 1"), std::wstring::npos);
    EXPECT_NE(text.find(L"Отложенных файлов истории, которые стоит проверить: 1"), std::wstring::npos);
}

TEST(ReportTexts, ReadsTheStoredEndOfARunAndWritesHowLongItTook)
{
    // The stored text must match the form exactly: a "T" between date and time, seconds present,
    // digits in their places and values in range, so month 13 and hour 24 are refused. Anything
    // else gives an empty text instead of a guess. Seconds are cut off and not rounded: 00:05:59
    // is shown as 00:05.
    const std::pair<std::wstring, std::string> dates[] = {
        {L"2026-12-26T10:15:00", "26.12.2026 10:15"}, {L"2027-01-02T00:05:59", "02.01.2027 00:05"},
        {L"", ""},                                    {L"2026-12-26 10:15:00", ""},
        {L"2026-13-01T10:15:00", ""},                 {L"2026-12-26T24:00:00", ""},
        {L"2026-12-26T10:15", ""},                    {L"2026-12-2xT10:15:00", ""},
    };
    for (const auto& [stored, shown] : dates)
        EXPECT_EQ(RunDateText(stored), shown) << stored;

    // The two largest units are shown, the second with two digits: 245 is 4 · 60 + 5. From an hour
    // on the seconds are dropped, so 3725, which is 3600 + 2 · 60 + 5, gives one hour and 02
    // minutes. A missing or negative duration gives an empty text.
    const std::pair<std::optional<std::int32_t>, std::string> durations[] = {
        {0, "0\u00A0с"},
        {59, "59\u00A0с"},
        {60, "1\u00A0мин 00\u00A0с"},
        {245, "4\u00A0мин 05\u00A0с"},
        {3599, "59\u00A0мин 59\u00A0с"},
        {3725, "1\u00A0ч 02\u00A0мин"},
        {std::nullopt, ""},
        {-5, ""},
    };
    for (const auto& [seconds, shown] : durations)
        EXPECT_EQ(DurationText(seconds), shown) << seconds.value_or(-1);
}

namespace {

// Each answer is a pair of question number and answer number, both counted from one as in the test
// file; answer 0 means that time ran out. The count of right answers is stored as given and not
// worked out from the pairs, so the two have to be kept in step by hand. A run made without this
// helper has no answer list at all, which is different from an empty one.
TryRecord Answered(std::int32_t right, std::vector<GivenAnswer> answers)
{
    TryRecord run{right};
    run.answers = std::move(answers);
    return run;
}

// Three questions with two, three and two answers; the right ones are 1, 3 and 2.
TestKey ThreeQuestions()
{
    // A question is its text, the number of its right answer and its answers, each with a text and
    // a picture's name. Answer 2 of question 2 has a picture and no text, so a report has to name
    // it by the picture.
    return TestKey{{{L"2+2", 1, {{L"4", L""}, {L"5", L""}}},
                    {L"Столица Франции", 3, {{L"Лион", L""}, {L"", L"marseille.bmp"}, {L"Париж", L""}}},
                    {L"Не задан", 2, {{L"a", L""}, {L"b", L""}}}},
                   {}};
}

// Seven runs in all. Four can be analysed; one keeps no answers; two do not fit the key, as one
// names question 4 of three and the other answer 3 of a question with two. The pairs stand in the
// order the questions were put, so they must be matched by number and not by position.
ClassResults ClassWithAnswers()
{
    // Question 3 was never asked: the runs drew two questions of three.
    TestRuns petrov{2, {Answered(1, {{2, 2}, {1, 1}}), Answered(1, {{1, 2}, {2, 3}}), TryRecord{2}}};
    TestRuns ivanov{2, {Answered(0, {{1, 1}, {2, 0}}), Answered(1, {{2, 2}, {1, 1}}),
                        Answered(0, {{1, 1}, {4, 1}}), Answered(0, {{1, 3}, {2, 1}})}};
    return GatherClass({Learner(L"Петров", {{L"Т", petrov}}), Learner(L"Иванов", {{L"Т", ivanov}})}, {});
}

}  // namespace

TEST(AnalyseQuestions, CountsRightAndWrongAnswersHardestFirst)
{
    const TestAnalysis analysis = AnalyseQuestions(ThreeQuestions(), ClassWithAnswers(), L"Т");
    EXPECT_EQ(analysis.runsWithAnswers, 4u);
    EXPECT_EQ(analysis.runsWithoutAnswers, 1u);
    // One names a question the file does not have, one an answer it does not have.
    EXPECT_EQ(analysis.runsNotMatching, 2u);
    // Questions never asked are listed too. A run that does not fit is left out whole: the third
    // run of the second learner has a good pair for question 1, and counting it would raise that
    // question's 4 to 5.
    ASSERT_EQ(analysis.questions.size(), 3u);

    // Question 2: right once in four; answer 2 twice, answer 1 never; one ran out of time.
    const QuestionFacts& hardest = analysis.questions[0];
    EXPECT_EQ(hardest.number, 2);
    EXPECT_EQ(hardest.asked, 4u);
    EXPECT_EQ(hardest.right, 1u);
    EXPECT_EQ(hardest.unanswered, 1u);
    EXPECT_EQ(hardest.commonWrong, 2);
    EXPECT_EQ(hardest.commonWrongRuns, 2u);

    // Right in three runs of four, 75 % against 25 % for question 2, hence second. Its one wrong
    // answer is enough to be the common one.
    const QuestionFacts& easier = analysis.questions[1];
    EXPECT_EQ(easier.number, 1);
    EXPECT_EQ(easier.asked, 4u);
    EXPECT_EQ(easier.right, 3u);
    EXPECT_EQ(easier.commonWrong, 2);

    // A question nobody was asked has no share to be ranked by, so it goes after the asked ones.
    EXPECT_EQ(analysis.questions[2].number, 3);
    EXPECT_EQ(analysis.questions[2].asked, 0u);
}

TEST(AnalyseQuestions, TellsEqualWrongAnswersAndEqualSharesByTheFileOrder)
{
    // Question 1 gets wrong answer 2 twice. Question 2 gets answers 2 and 1 once each, so neither
    // is more common.
    TestRuns runs{2, {Answered(0, {{1, 2}, {2, 2}}), Answered(0, {{1, 2}, {2, 1}})}};
    const TestAnalysis analysis =
        AnalyseQuestions(ThreeQuestions(), GatherClass({Learner(L"a", {{L"Т", runs}})}, {}), L"Т");
    ASSERT_EQ(analysis.questions.size(), 3u);
    // Both asked questions were never answered right: the file's order decides.
    EXPECT_EQ(analysis.questions[0].number, 1);
    EXPECT_EQ(analysis.questions[0].commonWrong, 2);
    EXPECT_EQ(analysis.questions[1].number, 2);
    // Of equally common wrong answers the lower number is taken, although answer 2 came up first
    // in the runs.
    EXPECT_EQ(analysis.questions[1].commonWrong, 1);
}

TEST(ReportOfRunsWithAnswers, PageNamesTheHardestQuestionsAndWhatItLeftOut)
{
    ClassResults results = ClassWithAnswers();
    // GatherClass knows only the learners' files. The test's key is added afterwards under the
    // test's name, and without it the page cannot show which questions were hard.
    results.testKeys.emplace(L"Т", ThreeQuestions());
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    EXPECT_NE(page.find(L"Разобрано попыток: 4."), std::wstring::npos);
    EXPECT_NE(page.find(L"без сохранённых ответов (записаны до того, как Examdesk стал их сохранять): 1;"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"(его изменили после них): 2;"), std::wstring::npos);
    // The share is 1 of 4, and the counts for the common wrong answer and for running out of time
    // are also out of the four askings. The key has the picture's name but no content here, so the
    // answer is shown as that name in words.
    const std::size_t hardest = page.find(L"<tr><td>2</td><td>Столица Франции</td><td><span class=\"bar\">"
                                          L"<span style=\"width: 25%\"></span></span>25\u00A0% <span class=\"when\">"
                                          L"(1 из 4)</span></td><td>картинка «marseille.bmp»: 2 из 4<br>"
                                          L"не успели ответить: 1 из 4</td></tr>");
    const std::size_t easier = page.find(L"<tr><td>1</td><td>2+2</td>");
    ASSERT_NE(hardest, std::wstring::npos);
    ASSERT_NE(easier, std::wstring::npos);
    EXPECT_LT(hardest, easier);
    EXPECT_NE(page.find(L"<tr><td>3</td><td>Не задан</td><td>не задавался</td><td>—</td></tr>"), std::wstring::npos);
}

// The last runs: Иванов answered question 1 wrong and question 2 not in time, Кузнецов
// chose the picture in question 2, Петров's run kept no answers, Сидоров's do not fit the
// test file, and Фёдоров made no mistake.
TEST(ReportOfRunsWithAnswers, EachLearnersMistakesOfTheLastRunWithThePicturesInThePage)
{
    TestKey key = ThreeQuestions();
    // Indexes count from zero, so this is answer 2 of question 2, the picture one. Its ten bytes
    // include "<" and ">", which must not reach the page raw.
    key.questions[1].answers[1].picture = "BM<bitmap>";
    // The first learner's earlier run was faultless and only the last has mistakes, so a page that
    // looked at another run would show something else. The fifth answered question 2 before
    // question 1, which must not count as a mistake.
    ClassResults results = GatherClass(
        {Learner(L"Иванов", {{L"Т", TestRuns{2, {Answered(2, {{1, 1}, {2, 3}}), Answered(0, {{1, 2}, {2, 0}})}}}}),
         Learner(L"Кузнецов", {{L"Т", TestRuns{2, {Answered(1, {{1, 1}, {2, 2}})}}}}),
         Learner(L"Петров", {{L"Т", TestRuns{2, {TryRecord{2}}}}}),
         Learner(L"Сидоров", {{L"Т", TestRuns{2, {Answered(0, {{1, 3}})}}}}),
         Learner(L"Фёдоров", {{L"Т", TestRuns{2, {Answered(2, {{2, 3}, {1, 1}})}}}}), Learner(L"Яковлев", {})},
        {});
    results.testKeys.emplace(L"Т", key);
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    // The bytes are embedded as base64, so the page needs no file beside it: ten bytes become
    // sixteen characters, the last two being padding.
    const std::wstring picture = L"<img class=\"answer\" alt=\"marseille.bmp\" title=\"marseille.bmp\" "
                                 L"src=\"data:image/bmp;base64,Qk08Yml0bWFwPg==\">";
    const std::size_t mistakes = page.find(L"<table class=\"mistakes\">");
    ASSERT_NE(mistakes, std::wstring::npos);
    const std::wstring table = page.substr(mistakes, page.find(L"</table>", mistakes) - mistakes);
    // The rows are compared as one text, which also fixes their order, and the closing tag at its
    // end shows that no row follows the fifth. Runs that cannot be judged still get a row with the
    // reason, so they are not mistaken for runs without mistakes.
    EXPECT_NE(table.find(L"<tr><td>Иванов</td><td><div>1. 2+2 — «5»</div><div>2. Столица Франции — нет ответа</div>"
                         L"</td></tr>\n<tr><td>Кузнецов</td><td><div>2. Столица Франции — " + picture +
                         L"</div></td></tr>\n<tr><td>Петров</td><td><span class=\"when\">ответы этой попытки не "
                         L"сохранены</span></td></tr>\n<tr><td>Сидоров</td><td><span class=\"when\">ответы этой "
                         L"попытки не подходят к нынешнему файлу теста</span></td></tr>\n<tr><td>Фёдоров</td><td>"
                         L"ошибок нет</td></tr>\n</tbody>"),
              std::wstring::npos)
        << testing::PrintToString(table);
    EXPECT_EQ(table.find(L"Яковлев"), std::wstring::npos) << "no run, no row";
    // Four runs count here: both of the first learner and those of the second and the fifth. The
    // picture was chosen in one of them.
    EXPECT_NE(page.find(L"<td>" + picture + L": 1 из 4<br>"), std::wstring::npos) << "the hardest question's answer";
    // Once the picture's content is known, the form that names it in words must not appear
    // anywhere.
    EXPECT_EQ(page.find(L"картинка «"), std::wstring::npos);
}

TEST(ReportOfRunsWithAnswers, PageSaysSoWhenTheTestFileIsMissing)
{
    // The results carry no key for the test. The runs' answers are only numbers then, so the page
    // gives the reason and leaves the table of questions out.
    const std::wstring page = PageOf(ClassWithAnswers(), L"C:\\", kMade);
    EXPECT_NE(page.find(L"Файла этого теста нет в папке Tests"), std::wstring::npos);
    EXPECT_EQ(page.find(L"<table class=\"questions\">"), std::wstring::npos);
}

TEST(ReportOfRunsWithAnswers, RunsShowTheirEndAndDurationInThePageAndTheTable)
{
    // The fields are the right answers, the end, the duration in seconds and the answers. The
    // other run has only the first, as a run stored without those details would.
    TryRecord dated{7, L"2026-12-26T10:15:00", 245, std::nullopt};
    TryRecord old{5};
    const ClassResults results =
        GatherClass({Learner(L"Петров", {{L"Т", TestRuns{10, {old, dated}}}})}, {});
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>2</td><td>26.12.2026 10:15</td><td>4\u00A0мин 05\u00A0с</td>"
                        L"<td>7 из 10</td>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>1</td><td>—</td><td>—</td><td>5 из 10</td>"), std::wstring::npos);
    // The last and best run with its end, the first without one.
    EXPECT_NE(page.find(L"<td>5 из 10</td><td>7 из 10<br><span class=\"when\">26.12.2026 10:15</span></td>"),
              std::wstring::npos);
    // The table keeps the duration as a plain number of seconds, 245, where the page writes
    // minutes and seconds; the end is written the same way in both.
    EXPECT_NE(TableOf(results).find(L"\r\nПетров;Т;10;1;;;5;50;первая;;\r\n"
                                             L"Петров;Т;10;2;26.12.2026 10:15;245;7;70;лучшая, последняя;;\r\n"),
              std::wstring::npos);
}

// The roll: Петрова has no file yet, "иванов" is Иванов of the list by the file
// system's comparison, Сидоров is not on it.
TEST(JoinClassList, AddsTheListedLearnersWithoutFilesAndMarksTheOthers)
{
    std::vector<LearnerResults> learners = {Learner(L"иванов", {{L"Т", Runs({3}, 5)}}),
                                            Learner(L"Сидоров", {{L"Т", Runs({4}, 5)}})};
    // Works on the list in place: learners with files keep their position and the name from their
    // file, and the missing ones are appended at the end. The order is put right only by
    // GatherClass below.
    JoinClassList(learners, ClassList{{L"Петрова", L"Иванов"}, false});
    ASSERT_EQ(learners.size(), 3u);
    EXPECT_FALSE(learners[0].notOnList);
    EXPECT_TRUE(learners[1].notOnList);
    EXPECT_EQ(learners[2].learner, L"Петрова");
    EXPECT_TRUE(learners[2].tests.empty());
    EXPECT_FALSE(learners[2].notOnList);

    // The list is moved away here, so the checks on it have to come before this line.
    const ClassResults results = GatherClass(std::move(learners), {});
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    const std::wstring unlisted = L"Сидоров <span class=\"unlisted\">нет в списке класса</span>";
    EXPECT_NE(page.find(L"<tr><td>Петрова</td><td class=\"none\">не проходил</td></tr>"), std::wstring::npos)
        << "the overview";
    EXPECT_NE(page.find(L"<tr><td>Петрова</td><td>0</td><td class=\"none\">не проходил</td><td>—</td><td>—</td>"
                        L"<td>—</td></tr>"),
              std::wstring::npos)
        << "the test's table";
    EXPECT_NE(page.find(L"<tr><td>" + unlisted + L"</td><td>80\u00A0%</td></tr>"), std::wstring::npos);
    // The search text stops before the cell's closing tag, so it matches rows with and without the
    // remark. Equal counts mean that no row of this learner lacks it.
    EXPECT_EQ(Occurrences(page, L"нет в списке класса"), Occurrences(page, L"<tr><td>Сидоров"));
    EXPECT_EQ(Occurrences(page, L"<tr><td>Петрова</td>"), 3u) << "the overview, the test's table and the totals";
    EXPECT_EQ(TableOf(results).find(L"Петрова"), std::wstring::npos) << "the table has rows of runs only";
}

// A left run counts with the right answers given before it was left, and says so
// wherever it shows.
TEST(ReportOfRunsWithAnswers, ALeftRunIsShownAsLeftInThePageAndTheTable)
{
    // The left run has 3 right answers, lasted 60 seconds and ends with an unanswered question;
    // the last field marks it as left.
    TryRecord left{3, L"2026-12-26T10:15:00", 60, std::vector<GivenAnswer>{{1, 1}, {2, 0}}, true};
    const ClassResults results = GatherClass({Learner(L"Петров", {{L"Т", TestRuns{10, {TryRecord{5}, left}}}})}, {});
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    const std::wstring mark = L" <span class=\"left\">прерван</span>";
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>2</td><td>26.12.2026 10:15</td><td>1\u00A0мин 00\u00A0с</td>"
                        L"<td>3 из 10" + mark + L"</td><td>30\u00A0%</td></tr>"),
              std::wstring::npos);
    // Being left does not keep a run from being the last one: the best stays 5 of 10 from the
    // first run, and the last cell shows 3 of 10 with the mark.
    EXPECT_NE(page.find(L"<td>5 из 10</td><td>3 из 10" + mark + L"<br>"), std::wstring::npos) << "the last run";
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>30\u00A0%" + mark + L"</td></tr>"), std::wstring::npos)
        << "the overview";
    // The list of runs, the test's table and the overview, once each; a further place showing the
    // mark has to be counted here.
    EXPECT_EQ(Occurrences(page, mark), 3u);
    EXPECT_NE(TableOf(results).find(L"\r\nПетров;Т;10;1;;;5;50;первая, лучшая;;\r\n"
                                    L"Петров;Т;10;2;26.12.2026 10:15;60;3;30;последняя;да;\r\n"),
              std::wstring::npos);
}

TEST(ReportOfRunsWithAnswers, OverviewColoursTheLastRunByTheTestsMarks)
{
    ClassResults results = GatherClass({Learner(L"a", {{L"С оценками", Runs({9, 7}, 10)}, {L"Без", Runs({3}, 4)}}),
                                        Learner(L"b", {{L"С оценками", Runs({10, 4}, 10)}}),
                                        Learner(L"c", {{L"С оценками", Runs({5}, 10)}}),
                                        Learner(L"d", {{L"С оценками", Runs({17}, 20)}})},
                                       {});
    TestKey marked;
    // The lowest shares for the marks 5, 4 and 3; anything below the last gets a 2. The last runs
    // are chosen to sit on the limits, which belong to the better mark: 17 of 20 is 85 and gets a
    // 5, 7 of 10 gets a 4, 5 of 10 gets a 3, and 4 of 10 falls to 2.
    marked.options.marks = TestOptions::Marks{85, 70, 50};
    results.testKeys.emplace(L"С оценками", marked);
    // This test has a key but no marks set, so its cell in the overview has neither colour nor
    // mark, and its rows in the table end with an empty cell.
    results.testKeys.emplace(L"Без", TestKey{});
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    EXPECT_NE(page.find(L"<tr><td>a</td><td>75\u00A0%</td><td class=\"mark-4\">70\u00A0%<span class=\"mark\">4</span>"
                        L"</td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>b</td><td class=\"none\">не проходил</td><td class=\"mark-2\">40\u00A0%<span class=\"mark\">2</span>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>c</td><td class=\"none\">не проходил</td><td class=\"mark-3\">50\u00A0%"), std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>d</td><td class=\"none\">не проходил</td><td class=\"mark-5\">85\u00A0%"), std::wstring::npos);
    EXPECT_NE(page.find(L"<p>Оценки: 5 — от 85\u00A0%, 4 — от 70\u00A0%, 3 — от 50\u00A0%, ниже — 2.</p>"),
              std::wstring::npos);
    // The table gives every run its mark, for the school's electronic journal.
    const std::wstring table = TableOf(results);
    // Each run is marked by its own share, so the first learner has a 5 for 90 % and a 4 for 70 %
    // in the same test, while the overview shows only the mark of the last run.
    EXPECT_NE(table.find(L"\r\na;Без;4;1;;;3;75;первая, лучшая, последняя;;\r\n"
                         L"a;С оценками;10;1;;;9;90;первая, лучшая;;5\r\n"
                         L"a;С оценками;10;2;;;7;70;последняя;;4\r\n"
                         L"b;С оценками;10;1;;;10;100;первая, лучшая;;5\r\n"
                         L"b;С оценками;10;2;;;4;40;последняя;;2\r\n"),
              std::wstring::npos)
        << testing::PrintToString(table);
}
