// The web page of the gradebook. Everything from outside (learner, test and file names,
// the folder, the system's texts) passes through AppendEscaped; the page holds no script
// and needs no file beside it: its bars are drawn by the inline style sheet, which also
// lays the page out for paper. A class of a thousand learners makes a page of a hundred
// thousand rows, so every piece is appended to the one page in place, and the rows carry
// no more markup than they need.
#include <algorithm>
#include <vector>

#include "common/MarkupText.h"
#include "common/Numbers.h"
#include "gradebook/QuestionAnalysis.h"
#include "gradebook/Report.h"

namespace {

constexpr wchar_t kNoValue[] = L"—";

const wchar_t kPageHead[] =
    L"<!DOCTYPE html>\n"
    L"<html lang=\"ru\">\n"
    L"<head>\n"
    L"<meta charset=\"utf-8\">\n"
    L"<title>Журнал класса</title>\n"
    L"<style>\n"
    L"body { font-family: sans-serif; margin: 1.5em; color: #222; }\n"
    L"h1 { font-size: 1.6em; margin-bottom: 0.2em; }\n"
    L"h2 { font-size: 1.2em; margin-top: 1.6em; }\n"
    L"h3 { font-size: 1em; margin-top: 1.2em; }\n"
    L"p.made { margin-top: 0; color: #555; }\n"
    L"table { border-collapse: collapse; margin-bottom: 1em; }\n"
    L"th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }\n"
    L"th { background: #eef1f5; }\n"
    L"td:first-child { white-space: nowrap; }\n"
    L"table.test td:nth-child(2), table.totals td:nth-child(3), table.runs td:nth-child(2), table.questions td:first-child, "
    L"table.overview td { text-align: right; }\n"
    L"table.overview td:first-child { text-align: left; }\n"
    L"table.overview th { max-width: 9em; font-weight: normal; overflow-wrap: anywhere; }\n"
    L".bar { display: inline-block; width: 10em; height: 0.8em; background: #e4e4e4; vertical-align: middle; "
    L"margin-right: 0.5em; }\n"
    L".bar span { display: block; height: 100%; background: #3a7bd5; }\n"
    L"section.attention { border-left: 4px solid #c60; padding-left: 1em; }\n"
    L"table.unread td:nth-child(2) { color: #a00; }\n"
    L"td.system { color: #666; font-size: 0.9em; }\n"
    L".when { color: #555; font-size: 0.85em; white-space: nowrap; }\n"
    L"p.note { color: #555; }\n"
    L"td.mark-5 { background: #b9e4b9; } td.mark-4 { background: #dcefc4; } "
    L"td.mark-3 { background: #fbeaa5; } td.mark-2 { background: #f6c1c1; }\n"
    L"td .mark { font-weight: bold; margin-left: 0.4em; }\n"

    L"@media print {\n"
    L"  body { margin: 0; font-size: 10pt; color: #000; }\n"
    L"  ul.contents { display: none; }\n"
    L"  h2, h3 { break-after: avoid; }\n"
    L"  tr { break-inside: avoid; }\n"
    L"  thead { display: table-header-group; }\n"
    L"  th { background: none; }\n"
    L"  th, td { padding: 0.2em 0.4em; }\n"
    L"  .bar { width: 5em; }\n"
    L"  .bar, .bar span, td[class^=\"mark-\"] { print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
    L"}\n"
    L"</style>\n"
    L"</head>\n"
    L"<body>\n"
    L"<h1>Журнал класса</h1>\n";

const wchar_t kTestColumns[] =
    L"<thead><tr><th>Ученик</th><th>Попыток</th><th>Первая попытка</th><th>Лучшая попытка</th>"
    L"<th>Последняя попытка</th><th>Доля правильных ответов в последней попытке</th></tr></thead>\n<tbody>\n";

const wchar_t kRunsColumns[] =
    L"<thead><tr><th>Ученик</th><th>Попытка</th><th>Окончена</th><th>Длительность</th><th>Правильных ответов</th>"
    L"<th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";

const wchar_t kQuestionColumns[] =
    L"<thead><tr><th>№</th><th>Вопрос</th><th>Ответили верно</th><th>Неверный ответ, который выбирали чаще всего</th>"
    L"</tr></thead>\n<tbody>\n";

const wchar_t kNoTestFile[] =
    L"<p class=\"note\">Файла этого теста нет в папке Tests рядом с программой, поэтому журнал не знает ни "
    L"текстов вопросов, ни правильных ответов и разбора вопросов не составил.</p>\n";

const wchar_t kTotalsColumns[] =
    L"<thead><tr><th>Ученик</th><th>Пройдено тестов</th><th>Попыток</th>"
    L"<th>Правильных ответов в последних попытках</th><th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";

const wchar_t kUnreadHead[] =
    L"<h2 id=\"unread\">Не удалось прочитать</h2>\n"
    L"<p>Результатов из этих файлов в журнале нет.</p>\n"
    L"<table class=\"unread\">\n<thead><tr><th>Файл</th><th>Что с ним</th><th>Сообщение системы</th></tr></thead>\n"
    L"<tbody>\n";

const wchar_t kSetAsideHead[] =
    L"<h2 id=\"set-aside\">Отложенные файлы</h2>\n"
    L"<p>Examdesk не смог прочитать эти файлы истории, переименовал их, чтобы ничего не пропало, и начал историю "
    L"ученика заново. Попыток из них в журнале нет: покажите файлы тому, кто обслуживает компьютеры, или верните "
    L"историю из резервной копии.</p>\n"
    L"<table class=\"set-aside\">\n<thead><tr><th>Файл</th><th>Размер</th><th>Изменён</th></tr></thead>\n<tbody>\n";

const wchar_t kSimilarHead[] =
    L"<h2 id=\"similar\">Возможно, один и тот же ученик</h2>\n"
    L"<p>Эти имена отличаются только заглавными буквами, буквой «ё» или пробелами: возможно, ученик входил "
    L"по-разному. Журнал показывает их отдельно.</p>\n"
    L"<table class=\"similar\">\n<thead><tr><th>Имена</th><th>Попыток у каждого</th></tr></thead>\n<tbody>\n";

const wchar_t kTableEnd[] = L"</tbody>\n</table>\n";

void AppendEscaped(std::wstring& page, const std::wstring& text)
{
    AppendEscapedMarkup(page, text, {.apostrophe = true, .lineBreaksAndTabs = false});
}

void AppendNumber(std::wstring& page, std::int64_t value) { page += DecimalText(value); }

void AppendCount(std::wstring& page, std::size_t value) { AppendNumber(page, static_cast<std::int64_t>(value)); }

void AppendRightOf(std::wstring& page, std::int64_t right, std::int64_t questions)
{
    AppendNumber(page, right);
    page += L" из ";
    AppendNumber(page, questions);
}

void AppendPercent(std::wstring& page, std::int64_t percent)
{
    AppendNumber(page, percent);
    page += L"\u00A0%";
}

void AppendPercentOrNone(std::wstring& page, std::optional<std::int64_t> percent)
{
    if (percent)
        AppendPercent(page, *percent);
    else
        page += kNoValue;
}

// The percentage with its bar; the bar stays within its frame for shares beyond 0 to 100.
void AppendShare(std::wstring& page, std::int64_t right, std::int64_t questions)
{
    const std::optional<std::int64_t> percent = PercentOfRight(right, questions);
    if (!percent) {
        page += kNoValue;
        return;
    }
    page += L"<span class=\"bar\"><span style=\"width: ";
    AppendNumber(page, std::clamp<std::int64_t>(*percent, 0, 100));
    page += L"%\"></span></span>";
    AppendPercent(page, *percent);
}

// The learner's name comes escaped: it stands in a row of every test's table.
void AppendLearnerCell(std::wstring& page, const std::wstring& escapedLearner)
{
    page += L"<tr><td>";
    page += escapedLearner;
    page += L"</td><td>";
}

// What every test's tables repeat for each learner: the name escaped once, and the runs
// of each test found once.
struct LearnerRows {
    std::vector<std::wstring> escapedLearners;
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

void AppendTableEnd(std::wstring& page) { page += kTableEnd; }

void AppendMade(std::wstring& page, const SYSTEMTIME& made)
{
    page += L"<p class=\"made\">Составлен ";
    page += DateTimeText(made);
    page += L"</p>\n";
}

void AppendCounts(std::wstring& page, const ClassResults& results, const std::wstring& folder)
{
    page += L"<p>Папка: ";
    AppendEscaped(page, folder);
    page += L"</p>\n<p>Учеников: ";
    AppendCount(page, results.learners.size());
    page += L", тестов: ";
    AppendCount(page, results.testNames.size());
    page += L".</p>\n";
}

void AppendUnreadTable(std::wstring& page, const std::vector<UnreadFile>& unread)
{
    page += kUnreadHead;
    for (const UnreadFile& file : unread) {
        page += L"<tr><td>";
        AppendEscaped(page, file.fileName);
        page += L"</td><td>";
        page += TroubleText(file.trouble);
        page += L".</td><td class=\"system\">";
        AppendEscaped(page, file.systemText);
        page += L"</td></tr>\n";
    }
    AppendTableEnd(page);
}

void AppendSetAsideTable(std::wstring& page, const std::vector<SetAsideFile>& setAside)
{
    page += kSetAsideHead;
    for (const SetAsideFile& file : setAside) {
        page += L"<tr><td>";
        AppendEscaped(page, file.fileName);
        page += L"</td><td>";
        page += FileSizeText(file.size);
        page += L"</td><td>";
        page += DateTimeText(file.lastWrite);
        page += L"</td></tr>\n";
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

void AppendSimilarTable(std::wstring& page, const ClassResults& results)
{
    page += kSimilarHead;
    for (const std::vector<std::size_t>& group : results.similarNames) {
        std::wstring names;
        std::wstring runs;
        for (const std::size_t learner : group) {
            const wchar_t* separator = names.empty() ? L"" : L"<br>";
            names += separator;
            AppendEscaped(names, results.learners[learner].learner);
            runs += separator;
            AppendCount(runs, RunCountOf(results.learners[learner]));
        }
        page += L"<tr><td>" + names + L"</td><td>" + runs + L"</td></tr>\n";
    }
    AppendTableEnd(page);
}

// What the teacher should look at before reading the results.
void AppendAttention(std::wstring& page, const ClassResults& results)
{
    if (results.unread.empty() && results.setAside.empty() && results.similarNames.empty())
        return;
    page += L"<section class=\"attention\">\n";
    if (!results.unread.empty())
        AppendUnreadTable(page, results.unread);
    if (!results.setAside.empty())
        AppendSetAsideTable(page, results.setAside);
    if (!results.similarNames.empty())
        AppendSimilarTable(page, results);
    page += L"</section>\n";
}

void AppendAnchor(std::wstring& page, std::size_t index)
{
    page += L"test-";
    AppendCount(page, index + 1);
}

void AppendContents(std::wstring& page, const ClassResults& results)
{
    if (results.testNames.empty())
        return;
    page += L"<ul class=\"contents\">\n<li><a href=\"#overview\">Сводка по классу</a></li>\n";
    for (std::size_t index = 0; index < results.testNames.size(); ++index) {
        page += L"<li><a href=\"#";
        AppendAnchor(page, index);
        page += L"\">";
        AppendEscaped(page, results.testNames[index]);
        page += L"</a></li>\n";
    }
    page += L"<li><a href=\"#totals\">Итоги по ученикам</a></li>\n</ul>\n";
}

const TestKey* FindKey(const ClassResults& results, const std::wstring& testName)
{
    const auto found = results.testKeys.find(testName);
    return found == results.testKeys.end() ? nullptr : &found->second;
}

// The share of the last run, on the colour of its mark when the test has marks.
void AppendOverviewCell(std::wstring& page, const TestRuns* test, const TestKey* key)
{
    const std::optional<std::int64_t> percent =
        test == nullptr ? std::nullopt : PercentOfRight(test->runs.back().rightAnswers, test->questionCount);
    if (!percent || key == nullptr || !key->options.marks) {
        page += L"<td>";
        AppendPercentOrNone(page, percent);
        page += L"</td>";
        return;
    }
    // An edited file's share beyond the whole earns what the whole would.
    const auto share = static_cast<std::int32_t>(std::clamp<std::int64_t>(*percent, 0, 100));
    const std::wstring mark = std::to_wstring(MarkFor(*key->options.marks, share));
    page += L"<td class=\"mark-" + mark + L"\">";
    AppendPercent(page, *percent);
    page += L"<span class=\"mark\">" + mark + L"</span></td>";
}

// Learners by tests, each cell the share of the learner's last run.
void AppendOverview(std::wstring& page, const ClassResults& results, const LearnerRows& rows)
{
    if (results.testNames.empty())
        return;
    page += L"<h2 id=\"overview\">Сводка по классу</h2>\n"
            L"<p>Доля правильных ответов в последней попытке каждого теста; у тестов с оценками — и оценка, "
            L"клетка окрашена по ней.</p>\n"
            L"<table class=\"overview\">\n<thead><tr><th>Ученик</th>";
    std::vector<const TestKey*> keys;
    for (const std::wstring& name : results.testNames) {
        keys.push_back(FindKey(results, name));
        page += L"<th>";
        AppendEscaped(page, name);
        page += L"</th>";
    }
    page += L"</tr></thead>\n<tbody>\n";
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        page += L"<tr><td>";
        page += rows.escapedLearners[learner];
        page += L"</td>";
        for (std::size_t test = 0; test < results.testNames.size(); ++test)
            AppendOverviewCell(page, rows.runs[learner][test], keys[test]);
        page += L"</tr>\n";
    }
    AppendTableEnd(page);
}

void AppendRunCell(std::wstring& page, const TestRuns& test, std::size_t run)
{
    page += L"</td><td>";
    AppendRightOf(page, test.runs[run].rightAnswers, test.questionCount);
    const std::wstring date = RunDateText(test.runs[run].date);
    if (date.empty())
        return;
    page += L"<br><span class=\"when\">";
    page += date;
    page += L"</span>";
}

void AppendTextOrNone(std::wstring& page, const std::wstring& text) { page += text.empty() ? kNoValue : text; }

void AppendTestRow(std::wstring& page, const std::wstring& escapedLearner, const TestRuns* test)
{
    AppendLearnerCell(page, escapedLearner);
    const std::optional<RunPicks> picks = test == nullptr ? std::nullopt : PickRuns(test->runs);
    if (!picks) {
        page += L"0</td><td>—</td><td>—</td><td>—</td><td>—</td></tr>\n";
        return;
    }
    AppendCount(page, test->runs.size());
    AppendRunCell(page, *test, picks->first);
    AppendRunCell(page, *test, picks->best);
    AppendRunCell(page, *test, picks->last);
    page += L"</td><td>";
    AppendShare(page, test->runs.back().rightAnswers, test->questionCount);
    page += L"</td></tr>\n";
}

void AppendRunRows(std::wstring& page, const std::wstring& escapedLearner, const TestRuns& test)
{
    for (std::size_t run = 0; run < test.runs.size(); ++run) {
        const TryRecord& record = test.runs[run];
        AppendLearnerCell(page, escapedLearner);
        AppendCount(page, run + 1);
        page += L"</td><td>";
        AppendTextOrNone(page, RunDateText(record.date));
        page += L"</td><td>";
        AppendTextOrNone(page, DurationText(record.seconds));
        page += L"</td><td>";
        AppendRightOf(page, record.rightAnswers, test.questionCount);
        page += L"</td><td>";
        AppendPercentOrNone(page, PercentOfRight(record.rightAnswers, test.questionCount));
        page += L"</td></tr>\n";
    }
}

void AppendCountOf(std::wstring& page, std::size_t part, std::size_t whole)
{
    AppendRightOf(page, static_cast<std::int64_t>(part), static_cast<std::int64_t>(whole));
}

// An answer by its text, by its picture's file when it has none, else by its number.
void AppendMarks(std::wstring& page, const TestKey* key)
{
    if (key == nullptr || !key->options.marks)
        return;
    const TestOptions::Marks& marks = *key->options.marks;
    page += L"<p>Оценки: 5 — от ";
    AppendPercent(page, marks[0]);
    page += L", 4 — от ";
    AppendPercent(page, marks[1]);
    page += L", 3 — от ";
    AppendPercent(page, marks[2]);
    page += L", ниже — 2.</p>\n";
}

void AppendAnswerText(std::wstring& page, const QuestionKey& question, std::int32_t number)
{
    const AnswerKey& answer = question.answers[static_cast<std::size_t>(number) - 1];
    if (!answer.text.empty() || answer.image.empty()) {
        page += L"«";
        AppendEscaped(page, answer.text);
        page += L"»";
    }
    if (!answer.image.empty()) {
        page += L"картинка «";
        AppendEscaped(page, answer.image);
        page += L"»";
    }
    if (answer.text.empty() && answer.image.empty()) {
        page += L" (ответ ";
        AppendNumber(page, number);
        page += L")";
    }
}

void AppendCommonWrong(std::wstring& page, const QuestionKey& question, const QuestionFacts& facts)
{
    if (facts.commonWrong == 0)
        page += kNoValue;
    else {
        AppendAnswerText(page, question, facts.commonWrong);
        page += L": ";
        AppendCountOf(page, facts.commonWrongRuns, facts.asked);
    }
    if (facts.unanswered == 0)
        return;
    page += L"<br>не успели ответить: ";
    AppendCountOf(page, facts.unanswered, facts.asked);
}

void AppendQuestionRow(std::wstring& page, const TestKey& key, const QuestionFacts& facts)
{
    const QuestionKey& question = key.questions[static_cast<std::size_t>(facts.number) - 1];
    page += L"<tr><td>";
    AppendNumber(page, facts.number);
    page += L"</td><td>";
    AppendEscaped(page, question.text);
    page += L"</td><td>";
    if (facts.asked == 0) {
        page += L"не задавался</td><td>—</td></tr>\n";
        return;
    }
    AppendShare(page, static_cast<std::int64_t>(facts.right), static_cast<std::int64_t>(facts.asked));
    page += L" <span class=\"when\">(";
    AppendCountOf(page, facts.right, facts.asked);
    page += L")</span></td><td>";
    AppendCommonWrong(page, question, facts);
    page += L"</td></tr>\n";
}

// What the analysis leaves out, said in the page.
void AppendAnalysisNotes(std::wstring& page, const TestAnalysis& analysis)
{
    page += L"<p class=\"note\">Разобрано попыток: ";
    AppendCount(page, analysis.runsWithAnswers);
    page += L". Вопросы — от самого трудного для класса.";
    if (analysis.runsWithoutAnswers != 0) {
        page += L" Ещё попыток без сохранённых ответов (записаны до того, как Examdesk стал их сохранять): ";
        AppendCount(page, analysis.runsWithoutAnswers);
        page += L"; в разбор они не вошли.";
    }
    if (analysis.runsNotMatching != 0) {
        page += L" Попыток, ответы которых не подходят к нынешнему файлу теста (его изменили после них): ";
        AppendCount(page, analysis.runsNotMatching);
        page += L"; в разбор они не вошли.";
    }
    page += L"</p>\n";
}

void AppendQuestions(std::wstring& page, const ClassResults& results, const std::wstring& testName, const TestKey* key)
{
    page += L"<h3>Вопросы</h3>\n";
    if (key == nullptr) {
        page += kNoTestFile;
        return;
    }
    const TestAnalysis analysis = AnalyseQuestions(*key, results, testName);
    AppendAnalysisNotes(page, analysis);
    if (analysis.runsWithAnswers == 0)
        return;
    page += L"<table class=\"questions\">\n";
    page += kQuestionColumns;
    for (const QuestionFacts& facts : analysis.questions)
        AppendQuestionRow(page, *key, facts);
    AppendTableEnd(page);
}

void AppendTestSection(std::wstring& page, const ClassResults& results, const LearnerRows& rows, std::size_t index)
{
    const std::wstring& name = results.testNames[index];
    page += L"<h2 id=\"";
    AppendAnchor(page, index);
    page += L"\">Тест «";
    AppendEscaped(page, name);
    page += L"»</h2>\n";
    const TestKey* key = FindKey(results, name);
    AppendMarks(page, key);
    page += L"<table class=\"test\">\n";
    page += kTestColumns;
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTestRow(page, rows.escapedLearners[learner], rows.runs[learner][index]);
    AppendTableEnd(page);
    AppendQuestions(page, results, name, key);
    page += L"<h3>Все попытки</h3>\n<table class=\"runs\">\n";
    page += kRunsColumns;
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        if (const TestRuns* test = rows.runs[learner][index])
            AppendRunRows(page, rows.escapedLearners[learner], *test);
    }
    AppendTableEnd(page);
}

void AppendTotalsRow(std::wstring& page, const LearnerResults& learner, const std::wstring& escapedLearner,
                     std::size_t testCount)
{
    const LearnerTotals totals = TotalOf(learner);
    AppendLearnerCell(page, escapedLearner);
    AppendCountOf(page, totals.testsTaken, testCount);
    page += L"</td><td>";
    AppendCount(page, totals.runs);
    page += L"</td><td>";
    if (totals.testsTaken == 0) {
        page += L"—</td><td>—</td></tr>\n";
        return;
    }
    AppendRightOf(page, totals.lastRight, totals.questions);
    page += L"</td><td>";
    AppendShare(page, totals.lastRight, totals.questions);
    page += L"</td></tr>\n";
}

void AppendTotalsTable(std::wstring& page, const ClassResults& results, const LearnerRows& rows)
{
    page += L"<h2 id=\"totals\">Итоги по ученикам</h2>\n<table class=\"totals\">\n";
    page += kTotalsColumns;
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTotalsRow(page, results.learners[learner], rows.escapedLearners[learner], results.testNames.size());
    AppendTableEnd(page);
}


}  // namespace

std::wstring EscapeHtml(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

std::wstring ComposeHtmlReport(const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made)
{
    std::wstring page = kPageHead;
    AppendMade(page, made);
    AppendCounts(page, results, folder);
    AppendAttention(page, results);
    AppendContents(page, results);
    const LearnerRows rows = RowsOf(results);
    AppendOverview(page, results, rows);
    for (std::size_t index = 0; index < results.testNames.size(); ++index)
        AppendTestSection(page, results, rows, index);
    AppendTotalsTable(page, results, rows);
    page += L"</body>\n</html>\n";
    return page;
}
