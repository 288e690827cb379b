// The web pages of the gradebook. Everything from outside (learner, test and file names,
// the folder, the system's texts) passes through AppendEscaped; the pages hold no script
// and need no file but each other: their bars are drawn by the inline style sheet, which
// also lays them out for paper. A class of a thousand learners makes pages of many
// thousand rows, so each is composed straight into its UTF-8 bytes, piece by piece as
// the file takes them, and the rows carry no more markup than they need.
#include <algorithm>
#include <vector>

#include "common/MarkupText.h"
#include "common/TextEncoding.h"
#include "common/Utf8Out.h"
#include "gradebook/HtmlParts.h"
#include "gradebook/QuestionAnalysis.h"
#include "gradebook/Report.h"
#include "model/ResponseTexts.h"

namespace {

// The encoding is declared ahead of the title, so the browser knows it before the first Cyrillic
// text. The head stays open for the title and the style.
const char kPageStart[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"ru\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n";

// Ends the head and opens the body, so nothing meant for the head can come after it. The nth-child
// rules count columns: moving a column in a table means changing its rule here too. The mark-2 to
// mark-5 classes are the ones AppendOverviewCell writes. In print, table heads repeat on every
// sheet, links that are useless on paper are hidden, and the colour-adjust rule keeps bars and
// mark colours that browsers otherwise tend to drop.
const char kPageStyle[] =
    "<style>\n"
    "body { font-family: sans-serif; margin: 1.5em; color: #222; }\n"
    "h1 { font-size: 1.6em; margin-bottom: 0.2em; }\n"
    "h2 { font-size: 1.2em; margin-top: 1.6em; }\n"
    "h3 { font-size: 1em; margin-top: 1.2em; }\n"
    "p.made { margin-top: 0; color: #555; }\n"
    "table { border-collapse: collapse; margin-bottom: 1em; }\n"
    "th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }\n"
    "th { background: #eef1f5; }\n"
    "td:first-child { white-space: nowrap; }\n"
    "table.test td:nth-child(2), table.totals td:nth-child(3), table.runs td:nth-child(2), table.questions td:first-child, "
    "table.overview td { text-align: right; }\n"
    "table.overview td:first-child { text-align: left; }\n"
    "table.overview th { max-width: 9em; font-weight: normal; overflow-wrap: anywhere; }\n"
    ".bar { display: inline-block; width: 10em; height: 0.8em; background: #e4e4e4; vertical-align: middle; "
    "margin-right: 0.5em; }\n"
    ".bar span { display: block; height: 100%; background: #3a7bd5; }\n"
    "section.attention { border-left: 4px solid #c60; padding-left: 1em; }\n"
    "table.unread td:nth-child(2) { color: #a00; }\n"
    "td.system { color: #666; font-size: 0.9em; }\n"
    ".when { color: #555; font-size: 0.85em; white-space: nowrap; }\n"
    "p.note { color: #555; }\n"
    "p.back { margin-top: 0; }\n"
    "td.mark-5 { background: #b9e4b9; } td.mark-4 { background: #dcefc4; } "
    "td.mark-3 { background: #fbeaa5; } td.mark-2 { background: #f6c1c1; }\n"
    "td .mark { font-weight: bold; margin-left: 0.4em; }\n"
    ".left { color: #a00; font-size: 0.85em; }\n"
    ".unlisted { display: block; color: #c60; font-size: 0.85em; }\n"
    "td.none { color: #777; }\n"
    "img.answer { max-height: 3em; max-width: 6em; vertical-align: middle; border: 1px solid #ccc; }\n"
    "table.mistakes div { margin: 0.1em 0; }\n"

    "@media print {\n"
    "  body { margin: 0; font-size: 10pt; color: #000; }\n"
    "  ul.contents, p.back { display: none; }\n"
    "  h2, h3, h2 + p, h3 + p { break-after: avoid; }\n"
    "  tr { break-inside: avoid; }\n"
    "  thead { display: table-header-group; }\n"
    "  th { background: none; }\n"
    "  th, td { padding: 0.2em 0.4em; }\n"
    "  .bar { width: 5em; }\n"
    "  .bar, .bar span, td[class^=\"mark-\"] { print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
    "}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

const char kPageEnd[] = "</body>\n</html>\n";

// Both titles go into the markup without escaping, so they must stay free of characters such as &
// and <.
const char kClassTitle[] = "Журнал класса";
const char kSchoolTitle[] = "Журнал школы";

// The page's head with its title (escaped) and style sheet, the body opened.
void AppendPageStart(Utf8Out& page, const std::string& escapedTitle)
{
    page.Bytes(kPageStart);
    page.Bytes("<title>" + escapedTitle + "</title>\n");
    page.Bytes(kPageStyle);
}

// The page's head, and the title as the page's first heading.
void AppendPageHead(Utf8Out& page, const char* title)
{
    // Test pages do not come through here: they call AppendPageStart themselves, and their first
    // heading is the h2 of the test's section.
    AppendPageStart(page, title);
    page.Bytes(std::string("<h1>") + title + "</h1>\n");
}

// This heading and the next differ only in the last column's words, so AppendTestRow serves both
// with the same six cells.
const char kTestColumns[] =
    "<thead><tr><th>Ученик</th><th>Попыток</th><th>Первая попытка</th><th>Лучшая попытка</th>"
    "<th>Последняя попытка</th><th>Доля правильных ответов в последней попытке</th></tr></thead>\n<tbody>\n";
const char kPointsTestColumns[] =
    "<thead><tr><th>Ученик</th><th>Попыток</th><th>Первая попытка</th><th>Лучшая попытка</th>"
    "<th>Последняя попытка</th><th>Доля баллов в последней попытке</th></tr></thead>\n<tbody>\n";

// The plain table has six columns and the one with points seven. The choice must follow the same
// flag that AppendRunRows receives, or the cells slip against their headings.
const char kRunsColumns[] =
    "<thead><tr><th>Ученик</th><th>Попытка</th><th>Окончена</th><th>Длительность</th><th>Правильных ответов</th>"
    "<th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";
const char kPointsRunsColumns[] =
    "<thead><tr><th>Ученик</th><th>Попытка</th><th>Окончена</th><th>Длительность</th><th>Правильных ответов</th>"
    "<th>Баллы</th><th>Доля баллов</th></tr></thead>\n<tbody>\n";

// Five columns; AppendTotalsRow has to fill all five, also for a learner who has taken nothing.
const char kTotalsColumns[] =
    "<thead><tr><th>Ученик</th><th>Пройдено тестов</th><th>Попыток</th>"
    "<th>Правильных ответов в последних попытках</th><th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";

// Beside a learner's name wherever it stands, when the class list does not name it.
const std::string kNotOnListMark = " <span class=\"unlisted\">нет в списке класса</span>";

// Where a learner has no run of a test.
constexpr char kNoRun[] = "не проходил";

void AppendMade(Utf8Out& page, const SYSTEMTIME& made)
{
    page.Bytes("<p class=\"made\">Составлен ");
    page.Bytes(DateTimeText(made));
    page.Bytes("</p>\n");
}

void AppendCounts(Utf8Out& page, const ClassResults& results, const std::wstring& folder)
{
    page.Bytes("<p>Папка: ");
    AppendEscaped(page, folder);
    page.Bytes("</p>\n<p>Учеников: ");
    AppendCount(page, results.learners.size());
    page.Bytes(", тестов: ");
    AppendCount(page, results.testNames.size());
    page.Bytes(".</p>\n");
}

// Anchors count from 1, so the test at index 0 gets "test-1".
void AppendAnchor(Utf8Out& page, std::size_t index)
{
    page.Bytes("test-");
    AppendCount(page, index + 1);
}

// The links to the overview, to each test's page and to the totals.
void AppendContents(Utf8Out& page, const ClassResults& results, const PageLinks& links)
{
    // AppendOverview leaves out its section under the same condition, so a list written here would
    // link to an anchor that does not exist.
    if (results.testNames.empty())
        return;
    page.Bytes("<ul class=\"contents\">\n<li><a href=\"#overview\">Сводка по классу</a></li>\n");
    for (std::size_t index = 0; index < results.testNames.size(); ++index) {
        page.Bytes("<li><a href=\"");
        // The folder part is written unescaped, so it must come ready for an address and end so
        // that the page's name can follow directly.
        page.Bytes(links.testPages);
        // The page's name depends on the test's position alone, so the links fit only pages
        // written for the same order of testNames.
        page.Text(UrlPathSegment(TestPageName(index)));
        page.Bytes("\">");
        AppendEscaped(page, results.testNames[index]);
        page.Bytes("</a></li>\n");
    }
    page.Bytes("<li><a href=\"#totals\">Итоги по ученикам</a></li>\n</ul>\n");
}

// A run the learner left before its end counts with the answers given until then.
void AppendLeftMark(Utf8Out& page, const TryRecord& record)
{
    if (record.left)
        page.Bytes(" <span class=\"left\">прерван</span>");
}

// The share of the last run, on the colour of its mark when the test has marks.
void AppendOverviewCell(Utf8Out& page, const TestRuns* test, const TestKey* key)
{
    // A null entry in the grid means that the learner has no run of this test.
    if (test == nullptr) {
        page.Bytes("<td class=\"none\">");
        page.Bytes(kNoRun);
        page.Bytes("</td>");
        return;
    }
    // The last run is taken without a check, so a test that stands in the grid must hold at least
    // one run.
    const TryRecord& last = test->runs.back();
    const std::optional<std::int64_t> percent = PercentOfRun(last, test->questionCount);
    // The plain cell serves three cases: no percentage, no test file, or a test without marks. The
    // null check on key has to come before its options are read.
    if (!percent || key == nullptr || !key->options.marks) {
        page.Bytes("<td>");
        AppendPercentOrNone(page, percent);
        AppendLeftMark(page, test->runs.back());
        page.Bytes("</td>");
        return;
    }
    // The mark is used without a check, so MarkOfRun must give one for any run that PercentOfRun
    // gave a percentage for.
    const std::string mark = std::to_string(*MarkOfRun(*key->options.marks, last, test->questionCount));
    // The number does double duty: mark 4 becomes the class "mark-4", which picks the cell's
    // colour in the style sheet, and the bold figure beside the percentage.
    page.Bytes("<td class=\"mark-" + mark + "\">");
    AppendPercent(page, *percent);
    page.Bytes("<span class=\"mark\">" + mark + "</span>");
    AppendLeftMark(page, test->runs.back());
    page.Bytes("</td>");
}

// Learners by tests, each cell the share of the learner's last run.
void AppendOverviewTable(Utf8Out& page, const ClassResults& results, const LearnerRows& rows)
{
    page.Bytes("<table class=\"overview\">\n<thead><tr><th>Ученик</th>");
    std::vector<const TestKey*> keys;
    for (const std::wstring& name : results.testNames) {
        // Keys are looked up once per column while the headings are written, not once per cell: 20
        // tests and 1000 learners take 20 lookups instead of 20,000. A test without a file keeps
        // its place as a null key.
        keys.push_back(FindTestKey(results, name));
        page.Bytes("<th>");
        AppendEscaped(page, name);
        page.Bytes("</th>");
    }
    page.Bytes("</tr></thead>\n<tbody>\n");
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        page.Bytes("<tr><td>");
        page.Bytes(rows.escapedLearners[learner]);
        page.Bytes("</td>");
        // Headings, keys and each learner's runs share the index of testNames, which is what keeps
        // a cell under its own test.
        for (std::size_t test = 0; test < results.testNames.size(); ++test)
            AppendOverviewCell(page, rows.runs[learner][test], keys[test]);
        page.Bytes("</tr>\n");
    }
    AppendTableEnd(page);
}

const char kOverviewNote[] =
    "<p>Доля правильных ответов в последней попытке каждого теста; у тестов с оценками — и оценка, "
    "клетка окрашена по ней.</p>\n";
const char kPointsOverviewNote[] =
    "<p>Доля правильных ответов в последней попытке каждого теста, у тестов с баллами — доля баллов; у тестов с "
    "оценками — и оценка, клетка окрашена по ней.</p>\n";

void AppendOverviewNote(Utf8Out& page, const ClassResults& results)
{
    // One note covers the whole table, so the wording about points is used as soon as the class
    // counts as having them.
    page.Bytes(ClassCountsPoints(results) ? kPointsOverviewNote : kOverviewNote);
}

void AppendOverview(Utf8Out& page, const ClassResults& results, const LearnerRows& rows)
{
    // A class without tests gets neither heading nor table here, though the totals are still
    // written for its learners.
    if (results.testNames.empty())
        return;
    page.Bytes("<h2 id=\"overview\">Сводка по классу</h2>\n");
    AppendOverviewNote(page, results);
    AppendOverviewTable(page, results, rows);
}

// "Баллы: 17,5 из 20" for a run that counts points, as its end said it; else its right
// answers of the questions.
void AppendScoreOfRun(Utf8Out& page, const TryRecord& run, std::int32_t questionCount)
{
    // Points and their maximum are optional values and may be read only after CountsPoints has
    // confirmed them.
    if (!CountsPoints(run)) {
        AppendRightOf(page, run.rightAnswers, questionCount);
        return;
    }
    page.Text(ComposePointsSentence(*run.points, *run.maxPoints));
}

// Closes the cell before it and leaves its own open, so calls can follow one another after
// AppendLearnerCell, and the caller closes the last one.
void AppendRunCell(Utf8Out& page, const TestRuns& test, std::size_t run)
{
    page.Bytes("</td><td>");
    AppendScoreOfRun(page, test.runs[run], test.questionCount);
    AppendLeftMark(page, test.runs[run]);
    // A run without a usable date ends with its score, without an empty second line.
    const std::string date = RunDateText(test.runs[run].date);
    if (date.empty())
        return;
    page.Bytes("<br><span class=\"when\">");
    page.Bytes(date);
    page.Bytes("</span>");
}

void AppendTestRow(Utf8Out& page, const std::string& escapedLearner, const TestRuns* test)
{
    AppendLearnerCell(page, escapedLearner);
    // A missing test and a test from which no run could be picked end in the same row, the one for
    // a learner who has not taken it.
    const std::optional<RunPicks> picks = test == nullptr ? std::nullopt : PickRuns(*test);
    if (!picks) {
        // The second cell is already open, so the row goes on with its bare content. With the
        // learner's name this makes six cells, as many as the headings.
        page.Bytes("0</td><td class=\"none\">");
        page.Bytes(kNoRun);
        page.Bytes("</td><td>—</td><td>—</td><td>—</td></tr>\n");
        return;
    }
    AppendCount(page, test->runs.size());
    // The picks are positions in test->runs, not copies of the runs.
    AppendRunCell(page, *test, picks->first);
    AppendRunCell(page, *test, picks->best);
    AppendRunCell(page, *test, picks->last);
    page.Bytes("</td><td>");
    AppendShareBar(page, PercentOfRun(test->runs.back(), test->questionCount));
    page.Bytes("</td></tr>\n");
}

// The runs' table of a test that counts points has their points beside the right answers.
void AppendRunRows(Utf8Out& page, const std::string& escapedLearner, const TestRuns& test, bool withPoints)
{
    // Runs are numbered from 1 in the order they are stored, so that order is what the reader sees
    // as the order of attempts.
    for (std::size_t run = 0; run < test.runs.size(); ++run) {
        const TryRecord& record = test.runs[run];
        AppendLearnerCell(page, escapedLearner);
        AppendCount(page, run + 1);
        page.Bytes("</td><td>");
        AppendTextOrNone(page, RunDateText(record.date));
        page.Bytes("</td><td>");
        AppendTextOrNone(page, DurationText(record.seconds));
        page.Bytes("</td><td>");
        AppendRightOf(page, record.rightAnswers, test.questionCount);
        AppendLeftMark(page, record);
        page.Bytes("</td><td>");
        // The column belongs to the whole test, but points belong to a single run. A run without
        // them gets a dash, so the share after it stays in its column.
        if (withPoints) {
            if (CountsPoints(record))
                AppendPointsOf(page, *record.points, *record.maxPoints);
            else
                page.Bytes(kNoValue);
            page.Bytes("</td><td>");
        }
        AppendPercentOrNone(page, PercentOfRun(record, test.questionCount));
        page.Bytes("</td></tr>\n");
    }
}

void AppendMarks(Utf8Out& page, const TestKey* key, bool byPoints)
{
    // Without the test's file or without marks in it there are no thresholds to state, and the
    // paragraph is left out.
    if (key == nullptr || !key->options.marks)
        return;
    const TestOptions::Marks& marks = *key->options.marks;
    // The thresholds are stored from the highest mark down: 90, 70 and 50 read as 5 from 90 %, 4
    // from 70 %, 3 from 50 %, and anything lower is a 2.
    page.Bytes("<p>Оценки: 5 — от ");
    AppendPercent(page, marks[0]);
    page.Bytes(", 4 — от ");
    AppendPercent(page, marks[1]);
    page.Bytes(", 3 — от ");
    AppendPercent(page, marks[2]);
    page.Bytes(byPoints ? ", ниже — 2; по доле баллов.</p>\n" : ", ниже — 2.</p>\n");
}

// Whether a run of the test at that index counts points.
bool TestCountsPoints(const LearnerRows& rows, std::size_t index)
{
    // One run with points by one learner settles it for the test. Learners without a run have a
    // null entry, which must be passed over before its runs are read.
    return std::any_of(rows.runs.begin(), rows.runs.end(), [&](const std::vector<const TestRuns*>& learner) {
        return learner[index] != nullptr && AnyCountsPoints(learner[index]->runs);
    });
}

void AppendTestSection(Utf8Out& page, const ClassResults& results, const LearnerRows& rows, std::size_t index)
{
    const std::wstring& name = results.testNames[index];
    page.Bytes("<h2 id=\"");
    AppendAnchor(page, index);
    page.Bytes("\">Тест «");
    AppendEscaped(page, name);
    page.Bytes("»</h2>\n");
    // A null key means the test's file is not there: the marks and the learners' mistakes are then
    // left out, and AppendQuestions puts a note in place of its table.
    const TestKey* key = FindTestKey(results, name);
    // Worked out once for the section, so that the marks' wording, both tables' headings and the
    // rows of runs agree with each other.
    const bool withPoints = TestCountsPoints(rows, index);
    AppendMarks(page, key, withPoints);
    page.Bytes("<table class=\"test\">\n");
    page.Bytes(withPoints ? kPointsTestColumns : kTestColumns);
    // Here every learner gets a row, also those who have not taken the test; the table of all runs
    // further down skips them.
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTestRow(page, rows.escapedLearners[learner], rows.runs[learner][index]);
    AppendTableEnd(page);
    AppendQuestions(page, results, name, key);
    if (key != nullptr)
        AppendLearnerMistakes(page, *key, rows.escapedLearners, rows.runs, index);
    page.Bytes("<h3>Все попытки</h3>\n<table class=\"runs\">\n");
    page.Bytes(withPoints ? kPointsRunsColumns : kRunsColumns);
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        if (const TestRuns* test = rows.runs[learner][index])
            AppendRunRows(page, rows.escapedLearners[learner], *test, withPoints);
    }
    AppendTableEnd(page);
}

void AppendTotalsRow(Utf8Out& page, const LearnerResults& learner, const std::string& escapedLearner,
                     std::size_t testCount)
{
    const LearnerTotals totals = TotalOf(learner);
    AppendLearnerCell(page, escapedLearner);
    AppendCountOf(page, totals.testsTaken, testCount);
    page.Bytes("</td><td>");
    AppendCount(page, totals.runs);
    page.Bytes("</td><td>");
    // Nothing taken means no questions to divide by, so the last two cells get dashes.
    if (totals.testsTaken == 0) {
        page.Bytes("—</td><td>—</td></tr>\n");
        return;
    }
    // The share comes from the two totals and not from averaging the tests' shares: 15 right of 30
    // questions gives 50 %, whatever the single tests gave, so longer tests weigh more.
    AppendRightOf(page, totals.lastRight, totals.questions);
    page.Bytes("</td><td>");
    AppendShare(page, totals.lastRight, totals.questions);
    page.Bytes("</td></tr>\n");
}

void AppendTotalsTable(Utf8Out& page, const ClassResults& results, const LearnerRows& rows)
{
    page.Bytes("<h2 id=\"totals\">Итоги по ученикам</h2>\n<table class=\"totals\">\n");
    page.Bytes(kTotalsColumns);
    // Results and rows are read side by side by position, so both must come from the same class in
    // the same order.
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTotalsRow(page, results.learners[learner], rows.escapedLearners[learner], results.testNames.size());
    AppendTableEnd(page);
}

// The tests of every class of the school, in Russian order.
std::vector<std::wstring> SchoolTestNames(const std::vector<SchoolClass>& school)
{
    std::vector<std::wstring> names;
    for (const SchoolClass& schoolClass : school)
        names.insert(names.end(), schoolClass.results.testNames.begin(), schoolClass.results.testNames.end());
    // std::unique drops only equal neighbours, so the names must be sorted first. Classes with
    // tests А, Б and Б, В give the columns А, Б, В.
    std::sort(names.begin(), names.end(),
              [](const std::wstring& a, const std::wstring& b) { return CompareRussian(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Used for both the link in the school's table and the heading it leads to, so the two cannot
// drift apart as long as both pass the same index.
void AppendClassAnchor(Utf8Out& page, std::size_t index)
{
    page.Bytes("class-");
    AppendCount(page, index + 1);
}

// A class's share of a test over the last runs of the learners who took it, and how many
// of its learners did.
void AppendSchoolCell(Utf8Out& page, const ClassResults& results, const std::wstring& testName)
{
    // Looked up by name, because a test's position in the school's list can differ from its
    // position in the class's own.
    const ClassTestSummary summary = SummaryOf(results, testName);
    if (summary.learnersTaken == 0) {
        page.Bytes("<td class=\"none\">не проходили</td>");
        return;
    }
    page.Bytes("<td>");
    // The percentage covers only learners who took the test, and the bracket tells how many that
    // was: "(18 из 25)" means that seven learners are not in the share.
    AppendPercentOrNone(page, PercentOfRight(summary.lastRight, summary.questions));
    page.Bytes(" <span class=\"when\">(");
    AppendCountOf(page, summary.learnersTaken, results.learners.size());
    page.Bytes(")</span></td>");
}

// Classes by tests.
void AppendSchoolOverview(Utf8Out& page, const std::vector<SchoolClass>& school)
{
    // The same list makes the headings and the cells of every class, so a class without one of the
    // tests still fills that column.
    const std::vector<std::wstring> tests = SchoolTestNames(school);
    page.Bytes("<h2 id=\"school\">Сводка по школе</h2>\n"
               "<p>Доля правильных ответов в последних попытках учеников класса, прошедших тест, и сколько "
               "учеников класса его прошли.</p>\n<table class=\"school\">\n<thead><tr><th>Класс</th>"
               "<th>Учеников</th>");
    for (const std::wstring& name : tests) {
        page.Bytes("<th>");
        AppendEscaped(page, name);
        page.Bytes("</th>");
    }
    page.Bytes("</tr></thead>\n<tbody>\n");
    for (std::size_t index = 0; index < school.size(); ++index) {
        page.Bytes("<tr><td><a href=\"#");
        AppendClassAnchor(page, index);
        page.Bytes("\">");
        AppendEscaped(page, school[index].name);
        page.Bytes("</a></td><td>");
        AppendCount(page, school[index].results.learners.size());
        page.Bytes("</td>");
        for (const std::wstring& name : tests)
            AppendSchoolCell(page, school[index].results, name);
        page.Bytes("</tr>\n");
    }
    AppendTableEnd(page);
}

// The class's own page lies in its folder, beside the school's.
void AppendClassSection(Utf8Out& page, const SchoolClass& schoolClass, std::size_t index)
{
    page.Bytes("<h2 id=\"");
    AppendClassAnchor(page, index);
    page.Bytes("\">Класс «");
    AppendEscaped(page, schoolClass.name);
    page.Bytes("»</h2>\n<p><a href=\"");
    // Folder and page name are encoded one at a time, so the slash between them remains the only
    // separator. The link is relative and works while the class's folder lies beside the school's
    // page; escaping then makes the result fit for the attribute.
    AppendEscaped(page, UrlPathSegment(schoolClass.name));
    page.Bytes("/");
    AppendEscaped(page, UrlPathSegment(schoolClass.pageName));
    page.Bytes("\">Журнал класса</a></p>\n");
    // A class without tests is still listed, with a note in place of a table that would have no
    // columns.
    if (schoolClass.results.testNames.empty()) {
        page.Bytes("<p class=\"note\">Попыток в этом классе ещё нет.</p>\n");
        return;
    }
    AppendOverviewNote(page, schoolClass.results);
    // The rows are made for this call alone and freed when it returns, so the escaped names of
    // only one class are held here at a time.
    AppendOverviewTable(page, schoolClass.results, RowsOf(schoolClass.results));
}

}  // namespace

std::string EscapeHtml(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    // Markup is escaped while the text is still wide, and the result is encoded afterwards.
    // Apostrophes are escaped too, so the text can stand inside an attribute as well as between
    // tags.
    AppendEscapedMarkup(escaped, text, {.apostrophe = true, .lineBreaksAndTabs = false});
    return TextToUtf8(escaped, false);
}

// Prepares what several tables need again and again, so that names are escaped once and not for
// every row. The grid holds pointers to runs, not copies, so the results must stay alive and
// unchanged while the rows are in use.
LearnerRows RowsOf(const ClassResults& results)
{
    LearnerRows rows{{}, RunsByTest(results)};
    rows.escapedLearners.reserve(results.learners.size());
    // The mark is markup and is added after the escaping; the other way round, its tags would show
    // as text. Names stay in the order of results.learners, which is how every table finds them.
    for (const LearnerResults& learner : results.learners)
        rows.escapedLearners.push_back(EscapeHtml(learner.learner) +
                                       (learner.notOnList ? kNotOnListMark : std::string()));
    return rows;
}

// Rows must come from RowsOf on the same results. The warnings stand ahead of the tables, and the
// contents' links to #overview and #totals lead to the two sections written last.
void ComposeHtmlReport(Utf8Out& page, const ClassResults& results, const LearnerRows& rows,
                       const std::wstring& folder, const SYSTEMTIME& made, const PageLinks& links)
{
    AppendPageHead(page, kClassTitle);
    AppendMade(page, made);
    AppendCounts(page, results, folder);
    AppendAttention(page, results);
    AppendContents(page, results, links);
    AppendOverview(page, results, rows);
    AppendTotalsTable(page, results, rows);
    page.Bytes(kPageEnd);
}

void ComposeTestPage(Utf8Out& page, const ClassResults& results, const LearnerRows& rows, std::size_t index,
                     const SYSTEMTIME& made, const PageLinks& links)
{
    // The index must be below testNames.size(). The name is escaped here because AppendPageStart
    // puts its title into the markup unchanged.
    const std::string escapedName = EscapeHtml(results.testNames[index]);
    AppendPageStart(page, "Тест «" + escapedName + "» — " + kClassTitle);
    page.Bytes("<p class=\"back\"><a href=\"");
    // Written into the attribute as it comes, so the link back must already be encoded.
    page.Bytes(links.journal);
    page.Bytes("\">");
    page.Bytes(kClassTitle);
    page.Bytes("</a></p>\n");
    AppendMade(page, made);
    AppendTestSection(page, results, rows, index);
    page.Bytes(kPageEnd);
}

void ComposeSchoolReport(Utf8Out& page, const std::vector<SchoolClass>& school, const std::wstring& folder,
                         const SYSTEMTIME& made)
{
    AppendPageHead(page, kSchoolTitle);
    AppendMade(page, made);
    page.Bytes("<p>Папка: ");
    AppendEscaped(page, folder);
    page.Bytes("</p>\n<p>Классов: ");
    AppendCount(page, school.size());
    page.Bytes(".</p>\n");
    // The table comes first and links to the class sections below it, which take their anchors
    // from the same positions in school.
    AppendSchoolOverview(page, school);
    for (std::size_t index = 0; index < school.size(); ++index)
        AppendClassSection(page, school[index], index);
    page.Bytes(kPageEnd);
}
