// The web page of the gradebook. Everything from outside (learner, test and file names,
// the folder, the system's texts) passes through AppendEscaped; the page holds no script
// and needs no file beside it: its bars are drawn by the inline style sheet, which also
// lays the page out for paper. A class of a thousand learners makes a page of a hundred
// thousand rows, so the page is composed straight into its UTF-8 bytes, piece by piece
// as the file takes them, and the rows carry no more markup than they need.
#include <algorithm>
#include <vector>

#include "common/MarkupText.h"
#include "common/TextEncoding.h"
#include "common/Utf8Out.h"
#include "gradebook/QuestionAnalysis.h"
#include "gradebook/Report.h"

namespace {

constexpr char kNoValue[] = "—";

const char kPageHead[] =
    "<!DOCTYPE html>\n"
    "<html lang=\"ru\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<title>Журнал класса</title>\n"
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
    "td.mark-5 { background: #b9e4b9; } td.mark-4 { background: #dcefc4; } "
    "td.mark-3 { background: #fbeaa5; } td.mark-2 { background: #f6c1c1; }\n"
    "td .mark { font-weight: bold; margin-left: 0.4em; }\n"
    ".left { color: #a00; font-size: 0.85em; }\n"

    "@media print {\n"
    "  body { margin: 0; font-size: 10pt; color: #000; }\n"
    "  ul.contents { display: none; }\n"
    "  h2, h3 { break-after: avoid; }\n"
    "  tr { break-inside: avoid; }\n"
    "  thead { display: table-header-group; }\n"
    "  th { background: none; }\n"
    "  th, td { padding: 0.2em 0.4em; }\n"
    "  .bar { width: 5em; }\n"
    "  .bar, .bar span, td[class^=\"mark-\"] { print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
    "}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>Журнал класса</h1>\n";

const char kTestColumns[] =
    "<thead><tr><th>Ученик</th><th>Попыток</th><th>Первая попытка</th><th>Лучшая попытка</th>"
    "<th>Последняя попытка</th><th>Доля правильных ответов в последней попытке</th></tr></thead>\n<tbody>\n";

const char kRunsColumns[] =
    "<thead><tr><th>Ученик</th><th>Попытка</th><th>Окончена</th><th>Длительность</th><th>Правильных ответов</th>"
    "<th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";

const char kQuestionColumns[] =
    "<thead><tr><th>№</th><th>Вопрос</th><th>Ответили верно</th><th>Неверный ответ, который выбирали чаще всего</th>"
    "</tr></thead>\n<tbody>\n";

const char kNoTestFile[] =
    "<p class=\"note\">Файла этого теста нет в папке Tests рядом с программой, поэтому журнал не знает ни "
    "текстов вопросов, ни правильных ответов и разбора вопросов не составил.</p>\n";

const char kTotalsColumns[] =
    "<thead><tr><th>Ученик</th><th>Пройдено тестов</th><th>Попыток</th>"
    "<th>Правильных ответов в последних попытках</th><th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";

const char kUnreadHead[] =
    "<h2 id=\"unread\">Не удалось прочитать</h2>\n"
    "<p>Результатов из этих файлов в журнале нет.</p>\n"
    "<table class=\"unread\">\n<thead><tr><th>Файл</th><th>Что с ним</th><th>Сообщение системы</th></tr></thead>\n"
    "<tbody>\n";

const char kSetAsideHead[] =
    "<h2 id=\"set-aside\">Отложенные файлы</h2>\n"
    "<p>Examdesk не смог прочитать эти файлы истории, переименовал их, чтобы ничего не пропало, и начал историю "
    "ученика заново. Попыток из них в журнале нет: покажите файлы тому, кто обслуживает компьютеры, или верните "
    "историю из резервной копии.</p>\n"
    "<table class=\"set-aside\">\n<thead><tr><th>Файл</th><th>Размер</th><th>Изменён</th></tr></thead>\n<tbody>\n";

const char kSimilarHead[] =
    "<h2 id=\"similar\">Возможно, один и тот же ученик</h2>\n"
    "<p>Эти имена отличаются только заглавными буквами, буквой «ё» или пробелами: возможно, ученик входил "
    "по-разному. Журнал показывает их отдельно.</p>\n"
    "<table class=\"similar\">\n<thead><tr><th>Имена</th><th>Попыток у каждого</th></tr></thead>\n<tbody>\n";

const char kTableEnd[] = "</tbody>\n</table>\n";

void AppendEscaped(Utf8Out& page, const std::wstring& text) { page.Bytes(EscapeHtml(text)); }

void AppendNumber(Utf8Out& page, std::int64_t value) { page.Number(value); }

void AppendCount(Utf8Out& page, std::size_t value) { AppendNumber(page, static_cast<std::int64_t>(value)); }

void AppendRightOf(Utf8Out& page, std::int64_t right, std::int64_t questions)
{
    AppendNumber(page, right);
    page.Bytes(" из ");
    AppendNumber(page, questions);
}

void AppendPercent(Utf8Out& page, std::int64_t percent)
{
    AppendNumber(page, percent);
    page.Bytes("\u00A0%");
}

void AppendPercentOrNone(Utf8Out& page, std::optional<std::int64_t> percent)
{
    if (percent)
        AppendPercent(page, *percent);
    else
        page.Bytes(kNoValue);
}

// The percentage with its bar; the bar stays within its frame for shares beyond 0 to 100.
void AppendShare(Utf8Out& page, std::int64_t right, std::int64_t questions)
{
    const std::optional<std::int64_t> percent = PercentOfRight(right, questions);
    if (!percent) {
        page.Bytes(kNoValue);
        return;
    }
    page.Bytes("<span class=\"bar\"><span style=\"width: ");
    AppendNumber(page, std::clamp<std::int64_t>(*percent, 0, 100));
    page.Bytes("%\"></span></span>");
    AppendPercent(page, *percent);
}

// The learner's name comes escaped: it stands in a row of every test's table.
void AppendLearnerCell(Utf8Out& page, const std::string& escapedLearner)
{
    page.Bytes("<tr><td>");
    page.Bytes(escapedLearner);
    page.Bytes("</td><td>");
}

// What every test's tables repeat for each learner: the name escaped once, and the runs
// of each test found once.
struct LearnerRows {
    std::vector<std::string> escapedLearners;
    RunsGrid runs;
};

LearnerRows RowsOf(const ClassResults& results)
{
    LearnerRows rows{{}, RunsByTest(results)};
    rows.escapedLearners.reserve(results.learners.size());
    for (const LearnerResults& learner : results.learners)
        rows.escapedLearners.push_back(EscapeHtml(learner.learner));
    return rows;
}

void AppendTableEnd(Utf8Out& page) { page.Bytes(kTableEnd); }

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

void AppendUnreadTable(Utf8Out& page, const std::vector<UnreadFile>& unread)
{
    page.Bytes(kUnreadHead);
    for (const UnreadFile& file : unread) {
        page.Bytes("<tr><td>");
        AppendEscaped(page, file.fileName);
        page.Bytes("</td><td>");
        page.Text(TroubleText(file.trouble));
        page.Bytes(".</td><td class=\"system\">");
        AppendEscaped(page, file.systemText);
        page.Bytes("</td></tr>\n");
    }
    AppendTableEnd(page);
}

void AppendSetAsideTable(Utf8Out& page, const std::vector<SetAsideFile>& setAside)
{
    page.Bytes(kSetAsideHead);
    for (const SetAsideFile& file : setAside) {
        page.Bytes("<tr><td>");
        AppendEscaped(page, file.fileName);
        page.Bytes("</td><td>");
        page.Bytes(FileSizeText(file.size));
        page.Bytes("</td><td>");
        page.Bytes(DateTimeText(file.lastWrite));
        page.Bytes("</td></tr>\n");
    }
    AppendTableEnd(page);
}

std::size_t RunCountOf(const LearnerResults& learner)
{
    std::size_t runs = 0;
    for (const auto& [name, test] : learner.tests)
        runs += test.runs.size();
    return runs;
}

void AppendSimilarTable(Utf8Out& page, const ClassResults& results)
{
    page.Bytes(kSimilarHead);
    for (const std::vector<std::size_t>& group : results.similarNames) {
        std::string names;
        std::string runs;
        for (const std::size_t learner : group) {
            const char* separator = names.empty() ? "" : "<br>";
            names += separator;
            names += EscapeHtml(results.learners[learner].learner);
            runs += separator;
            runs += std::to_string(RunCountOf(results.learners[learner]));
        }
        page.Bytes("<tr><td>" + names + "</td><td>" + runs + "</td></tr>\n");
    }
    AppendTableEnd(page);
}

// What the teacher should look at before reading the results.
void AppendAttention(Utf8Out& page, const ClassResults& results)
{
    if (results.unread.empty() && results.setAside.empty() && results.similarNames.empty())
        return;
    page.Bytes("<section class=\"attention\">\n");
    if (!results.unread.empty())
        AppendUnreadTable(page, results.unread);
    if (!results.setAside.empty())
        AppendSetAsideTable(page, results.setAside);
    if (!results.similarNames.empty())
        AppendSimilarTable(page, results);
    page.Bytes("</section>\n");
}

void AppendAnchor(Utf8Out& page, std::size_t index)
{
    page.Bytes("test-");
    AppendCount(page, index + 1);
}

void AppendContents(Utf8Out& page, const ClassResults& results)
{
    if (results.testNames.empty())
        return;
    page.Bytes("<ul class=\"contents\">\n<li><a href=\"#overview\">Сводка по классу</a></li>\n");
    for (std::size_t index = 0; index < results.testNames.size(); ++index) {
        page.Bytes("<li><a href=\"#");
        AppendAnchor(page, index);
        page.Bytes("\">");
        AppendEscaped(page, results.testNames[index]);
        page.Bytes("</a></li>\n");
    }
    page.Bytes("<li><a href=\"#totals\">Итоги по ученикам</a></li>\n</ul>\n");
}

const TestKey* FindKey(const ClassResults& results, const std::wstring& testName)
{
    const auto found = results.testKeys.find(testName);
    return found == results.testKeys.end() ? nullptr : &found->second;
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
    const std::optional<std::int64_t> percent =
        test == nullptr ? std::nullopt : PercentOfRight(test->runs.back().rightAnswers, test->questionCount);
    if (!percent || key == nullptr || !key->options.marks) {
        page.Bytes("<td>");
        AppendPercentOrNone(page, percent);
        if (test != nullptr)
            AppendLeftMark(page, test->runs.back());
        page.Bytes("</td>");
        return;
    }
    // An edited file's share beyond the whole earns what the whole would.
    const auto share = static_cast<std::int32_t>(std::clamp<std::int64_t>(*percent, 0, 100));
    const std::string mark = std::to_string(MarkFor(*key->options.marks, share));
    page.Bytes("<td class=\"mark-" + mark + "\">");
    AppendPercent(page, *percent);
    page.Bytes("<span class=\"mark\">" + mark + "</span>");
    AppendLeftMark(page, test->runs.back());
    page.Bytes("</td>");
}

// Learners by tests, each cell the share of the learner's last run.
void AppendOverview(Utf8Out& page, const ClassResults& results, const LearnerRows& rows)
{
    if (results.testNames.empty())
        return;
    page.Bytes("<h2 id=\"overview\">Сводка по классу</h2>\n"
               "<p>Доля правильных ответов в последней попытке каждого теста; у тестов с оценками — и оценка, "
               "клетка окрашена по ней.</p>\n"
               "<table class=\"overview\">\n<thead><tr><th>Ученик</th>");
    std::vector<const TestKey*> keys;
    for (const std::wstring& name : results.testNames) {
        keys.push_back(FindKey(results, name));
        page.Bytes("<th>");
        AppendEscaped(page, name);
        page.Bytes("</th>");
    }
    page.Bytes("</tr></thead>\n<tbody>\n");
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        page.Bytes("<tr><td>");
        page.Bytes(rows.escapedLearners[learner]);
        page.Bytes("</td>");
        for (std::size_t test = 0; test < results.testNames.size(); ++test)
            AppendOverviewCell(page, rows.runs[learner][test], keys[test]);
        page.Bytes("</tr>\n");
    }
    AppendTableEnd(page);
}

void AppendRunCell(Utf8Out& page, const TestRuns& test, std::size_t run)
{
    page.Bytes("</td><td>");
    AppendRightOf(page, test.runs[run].rightAnswers, test.questionCount);
    AppendLeftMark(page, test.runs[run]);
    const std::string date = RunDateText(test.runs[run].date);
    if (date.empty())
        return;
    page.Bytes("<br><span class=\"when\">");
    page.Bytes(date);
    page.Bytes("</span>");
}

void AppendTextOrNone(Utf8Out& page, const std::string& text)
{
    page.Bytes(text.empty() ? std::string_view(kNoValue) : std::string_view(text));
}

void AppendTestRow(Utf8Out& page, const std::string& escapedLearner, const TestRuns* test)
{
    AppendLearnerCell(page, escapedLearner);
    const std::optional<RunPicks> picks = test == nullptr ? std::nullopt : PickRuns(test->runs);
    if (!picks) {
        page.Bytes("0</td><td>—</td><td>—</td><td>—</td><td>—</td></tr>\n");
        return;
    }
    AppendCount(page, test->runs.size());
    AppendRunCell(page, *test, picks->first);
    AppendRunCell(page, *test, picks->best);
    AppendRunCell(page, *test, picks->last);
    page.Bytes("</td><td>");
    AppendShare(page, test->runs.back().rightAnswers, test->questionCount);
    page.Bytes("</td></tr>\n");
}

void AppendRunRows(Utf8Out& page, const std::string& escapedLearner, const TestRuns& test)
{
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
        AppendPercentOrNone(page, PercentOfRight(record.rightAnswers, test.questionCount));
        page.Bytes("</td></tr>\n");
    }
}

void AppendCountOf(Utf8Out& page, std::size_t part, std::size_t whole)
{
    AppendRightOf(page, static_cast<std::int64_t>(part), static_cast<std::int64_t>(whole));
}

// An answer by its text, by its picture's file when it has none, else by its number.
void AppendMarks(Utf8Out& page, const TestKey* key)
{
    if (key == nullptr || !key->options.marks)
        return;
    const TestOptions::Marks& marks = *key->options.marks;
    page.Bytes("<p>Оценки: 5 — от ");
    AppendPercent(page, marks[0]);
    page.Bytes(", 4 — от ");
    AppendPercent(page, marks[1]);
    page.Bytes(", 3 — от ");
    AppendPercent(page, marks[2]);
    page.Bytes(", ниже — 2.</p>\n");
}

void AppendAnswerText(Utf8Out& page, const QuestionKey& question, std::int32_t number)
{
    const AnswerKey& answer = question.answers[static_cast<std::size_t>(number) - 1];
    if (!answer.text.empty() || answer.image.empty()) {
        page.Bytes("«");
        AppendEscaped(page, answer.text);
        page.Bytes("»");
    }
    if (!answer.image.empty()) {
        page.Bytes("картинка «");
        AppendEscaped(page, answer.image);
        page.Bytes("»");
    }
    if (answer.text.empty() && answer.image.empty()) {
        page.Bytes(" (ответ ");
        AppendNumber(page, number);
        page.Bytes(")");
    }
}

void AppendCommonWrong(Utf8Out& page, const QuestionKey& question, const QuestionFacts& facts)
{
    if (facts.commonWrong == 0)
        page.Bytes(kNoValue);
    else {
        AppendAnswerText(page, question, facts.commonWrong);
        page.Bytes(": ");
        AppendCountOf(page, facts.commonWrongRuns, facts.asked);
    }
    if (facts.unanswered == 0)
        return;
    page.Bytes("<br>не успели ответить: ");
    AppendCountOf(page, facts.unanswered, facts.asked);
}

void AppendQuestionRow(Utf8Out& page, const TestKey& key, const QuestionFacts& facts)
{
    const QuestionKey& question = key.questions[static_cast<std::size_t>(facts.number) - 1];
    page.Bytes("<tr><td>");
    AppendNumber(page, facts.number);
    page.Bytes("</td><td>");
    AppendEscaped(page, question.text);
    page.Bytes("</td><td>");
    if (facts.asked == 0) {
        page.Bytes("не задавался</td><td>—</td></tr>\n");
        return;
    }
    AppendShare(page, static_cast<std::int64_t>(facts.right), static_cast<std::int64_t>(facts.asked));
    page.Bytes(" <span class=\"when\">(");
    AppendCountOf(page, facts.right, facts.asked);
    page.Bytes(")</span></td><td>");
    AppendCommonWrong(page, question, facts);
    page.Bytes("</td></tr>\n");
}

// What the analysis leaves out, said in the page.
void AppendAnalysisNotes(Utf8Out& page, const TestAnalysis& analysis)
{
    page.Bytes("<p class=\"note\">Разобрано попыток: ");
    AppendCount(page, analysis.runsWithAnswers);
    page.Bytes(". Вопросы — от самого трудного для класса.");
    if (analysis.runsWithoutAnswers != 0) {
        page.Bytes(" Ещё попыток без сохранённых ответов (записаны до того, как Examdesk стал их сохранять): ");
        AppendCount(page, analysis.runsWithoutAnswers);
        page.Bytes("; в разбор они не вошли.");
    }
    if (analysis.runsNotMatching != 0) {
        page.Bytes(" Попыток, ответы которых не подходят к нынешнему файлу теста (его изменили после них): ");
        AppendCount(page, analysis.runsNotMatching);
        page.Bytes("; в разбор они не вошли.");
    }
    page.Bytes("</p>\n");
}

void AppendQuestions(Utf8Out& page, const ClassResults& results, const std::wstring& testName, const TestKey* key)
{
    page.Bytes("<h3>Вопросы</h3>\n");
    if (key == nullptr) {
        page.Bytes(kNoTestFile);
        return;
    }
    const TestAnalysis analysis = AnalyseQuestions(*key, results, testName);
    AppendAnalysisNotes(page, analysis);
    if (analysis.runsWithAnswers == 0)
        return;
    page.Bytes("<table class=\"questions\">\n");
    page.Bytes(kQuestionColumns);
    for (const QuestionFacts& facts : analysis.questions)
        AppendQuestionRow(page, *key, facts);
    AppendTableEnd(page);
}

void AppendTestSection(Utf8Out& page, const ClassResults& results, const LearnerRows& rows, std::size_t index)
{
    const std::wstring& name = results.testNames[index];
    page.Bytes("<h2 id=\"");
    AppendAnchor(page, index);
    page.Bytes("\">Тест «");
    AppendEscaped(page, name);
    page.Bytes("»</h2>\n");
    const TestKey* key = FindKey(results, name);
    AppendMarks(page, key);
    page.Bytes("<table class=\"test\">\n");
    page.Bytes(kTestColumns);
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTestRow(page, rows.escapedLearners[learner], rows.runs[learner][index]);
    AppendTableEnd(page);
    AppendQuestions(page, results, name, key);
    page.Bytes("<h3>Все попытки</h3>\n<table class=\"runs\">\n");
    page.Bytes(kRunsColumns);
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        if (const TestRuns* test = rows.runs[learner][index])
            AppendRunRows(page, rows.escapedLearners[learner], *test);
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
    if (totals.testsTaken == 0) {
        page.Bytes("—</td><td>—</td></tr>\n");
        return;
    }
    AppendRightOf(page, totals.lastRight, totals.questions);
    page.Bytes("</td><td>");
    AppendShare(page, totals.lastRight, totals.questions);
    page.Bytes("</td></tr>\n");
}

void AppendTotalsTable(Utf8Out& page, const ClassResults& results, const LearnerRows& rows)
{
    page.Bytes("<h2 id=\"totals\">Итоги по ученикам</h2>\n<table class=\"totals\">\n");
    page.Bytes(kTotalsColumns);
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTotalsRow(page, results.learners[learner], rows.escapedLearners[learner], results.testNames.size());
    AppendTableEnd(page);
}


}  // namespace

std::string EscapeHtml(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    AppendEscapedMarkup(escaped, text, {.apostrophe = true, .lineBreaksAndTabs = false});
    return TextToUtf8(escaped, false);
}

void ComposeHtmlReport(Utf8Out& page, const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made)
{
    const LearnerRows rows = RowsOf(results);
    page.Bytes(kPageHead);
    AppendMade(page, made);
    AppendCounts(page, results, folder);
    AppendAttention(page, results);
    AppendContents(page, results);
    AppendOverview(page, results, rows);
    for (std::size_t index = 0; index < results.testNames.size(); ++index)
        AppendTestSection(page, results, rows, index);
    AppendTotalsTable(page, results, rows);
    page.Bytes("</body>\n</html>\n");
}
