// The web page of the gradebook. Everything from outside (learner, test and file names,
// the folder, the reasons) passes through AppendEscaped; the page holds no script and
// needs no file beside it: its bars are drawn by the inline style sheet. A class of a
// thousand learners makes a page of a hundred thousand rows, so every piece is appended
// to the one page in place, and the rows carry no more markup than they need.
#include <algorithm>
#include <vector>

#include "common/MarkupText.h"
#include "common/Numbers.h"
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
    L"h1 { font-size: 1.6em; }\n"
    L"h2 { font-size: 1.2em; margin-top: 1.6em; }\n"
    L"table { border-collapse: collapse; margin-bottom: 1em; }\n"
    L"th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; }\n"
    L"th { background: #eef1f5; }\n"
    L"td:first-child { white-space: nowrap; }\n"
    L"table.test td:nth-child(2), table.totals td:nth-child(3) { text-align: right; }\n"
    L".bar { display: inline-block; width: 10em; height: 0.8em; background: #e4e4e4; vertical-align: middle; "
    L"margin-right: 0.5em; }\n"
    L".bar span { display: block; height: 100%; background: #3a7bd5; }\n"
    L"table.unread td { color: #a00; }\n"
    L"</style>\n"
    L"</head>\n"
    L"<body>\n"
    L"<h1>Журнал класса</h1>\n";

const wchar_t kTestColumns[] =
    L"<thead><tr><th>Ученик</th><th>Попыток</th><th>Последняя попытка</th><th>Лучшая попытка</th>"
    L"<th>Доля правильных ответов в последней попытке</th></tr></thead>\n<tbody>\n";

const wchar_t kTotalsColumns[] =
    L"<thead><tr><th>Ученик</th><th>Пройдено тестов</th><th>Попыток</th>"
    L"<th>Правильных ответов в последних попытках</th><th>Доля правильных ответов</th></tr></thead>\n<tbody>\n";

const wchar_t kUnreadHead[] =
    L"<h2 id=\"unread\">Не удалось прочитать</h2>\n"
    L"<p>Эти файлы не вошли в журнал: они повреждены, заняты другой программой или не являются "
    L"файлами статистики.</p>\n"
    L"<table class=\"unread\">\n<thead><tr><th>Файл</th><th>Причина</th></tr></thead>\n<tbody>\n";

const wchar_t kTableEnd[] = L"</tbody>\n</table>\n";

void AppendEscaped(std::wstring& page, const std::wstring& text)
{
    AppendEscapedMarkup(page, text, {.apostrophe = true, .lineBreaksAndTabs = false});
}

void AppendNumber(std::wstring& page, std::int64_t value) { page += DecimalText(value); }

void AppendRightOf(std::wstring& page, std::int64_t right, std::int64_t questions)
{
    AppendNumber(page, right);
    page += L" из ";
    AppendNumber(page, questions);
}

// The percentage with its bar; the bar stays within its frame for shares beyond 0 to 100.
void AppendShare(std::wstring& page, std::int64_t right, std::int64_t questions)
{
    const std::optional<std::int64_t> percent = SharePercent(right, questions);
    if (!percent) {
        page += kNoValue;
        return;
    }
    page += L"<span class=\"bar\"><span style=\"width: ";
    AppendNumber(page, std::clamp<std::int64_t>(*percent, 0, 100));
    page += L"%\"></span></span>";
    AppendNumber(page, *percent);
    page += L"\u00A0%";
}

// The learner's name comes escaped: it stands in a row of every test's table.
void AppendLearnerCell(std::wstring& page, const std::wstring& escapedLearner)
{
    page += L"<tr><td>";
    page += escapedLearner;
    page += L"</td><td>";
}

void AppendTestRow(std::wstring& page, const std::wstring& escapedLearner, const TestSummary* summary)
{
    AppendLearnerCell(page, escapedLearner);
    if (summary == nullptr || summary->runs == 0) {
        page += L"0</td><td>—</td><td>—</td><td>—</td></tr>\n";
        return;
    }
    AppendNumber(page, static_cast<std::int64_t>(summary->runs));
    page += L"</td><td>";
    AppendRightOf(page, summary->lastRight, summary->questionCount);
    page += L"</td><td>";
    AppendRightOf(page, summary->bestRight, summary->questionCount);
    page += L"</td><td>";
    AppendShare(page, summary->lastRight, summary->questionCount);
    page += L"</td></tr>\n";
}

const TestSummary* FindTest(const LearnerResults& learner, const std::wstring& testName)
{
    const auto found = learner.tests.find(testName);
    return found == learner.tests.end() ? nullptr : &found->second;
}

void AppendAnchor(std::wstring& page, std::size_t index)
{
    page += L"test-";
    AppendNumber(page, static_cast<std::int64_t>(index + 1));
}

void AppendCounts(std::wstring& page, const ClassResults& results, const std::wstring& folder)
{
    page += L"<p>Папка: ";
    AppendEscaped(page, folder);
    page += L"</p>\n<p>Учеников: ";
    AppendNumber(page, static_cast<std::int64_t>(results.learners.size()));
    page += L", тестов: ";
    AppendNumber(page, static_cast<std::int64_t>(results.testNames.size()));
    page += L".</p>\n";
}

void AppendContents(std::wstring& page, const ClassResults& results)
{
    if (results.testNames.empty())
        return;
    page += L"<ul>\n";
    for (std::size_t index = 0; index < results.testNames.size(); ++index) {
        page += L"<li><a href=\"#";
        AppendAnchor(page, index);
        page += L"\">";
        AppendEscaped(page, results.testNames[index]);
        page += L"</a></li>\n";
    }
    page += L"<li><a href=\"#totals\">Итоги по ученикам</a></li>\n</ul>\n";
}

void AppendTestTable(std::wstring& page, const ClassResults& results, const std::vector<std::wstring>& escapedLearners,
                     std::size_t index)
{
    const std::wstring& name = results.testNames[index];
    page += L"<h2 id=\"";
    AppendAnchor(page, index);
    page += L"\">Тест «";
    AppendEscaped(page, name);
    page += L"»</h2>\n<table class=\"test\">\n";
    page += kTestColumns;
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTestRow(page, escapedLearners[learner], FindTest(results.learners[learner], name));
    page += kTableEnd;
}

void AppendTotalsRow(std::wstring& page, const LearnerResults& learner, const std::wstring& escapedLearner,
                     std::size_t testCount)
{
    const LearnerTotals totals = TotalOf(learner);
    AppendLearnerCell(page, escapedLearner);
    AppendRightOf(page, static_cast<std::int64_t>(totals.testsTaken), static_cast<std::int64_t>(testCount));
    page += L"</td><td>";
    AppendNumber(page, static_cast<std::int64_t>(totals.runs));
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

void AppendTotalsTable(std::wstring& page, const ClassResults& results, const std::vector<std::wstring>& escapedLearners)
{
    page += L"<h2 id=\"totals\">Итоги по ученикам</h2>\n<table class=\"totals\">\n";
    page += kTotalsColumns;
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner)
        AppendTotalsRow(page, results.learners[learner], escapedLearners[learner], results.testNames.size());
    page += kTableEnd;
}

void AppendUnreadTable(std::wstring& page, const ClassResults& results)
{
    if (results.unread.empty())
        return;
    page += kUnreadHead;
    for (const UnreadFile& file : results.unread) {
        page += L"<tr><td>";
        AppendEscaped(page, file.fileName);
        page += L"</td><td>";
        AppendEscaped(page, file.reason);
        page += L"</td></tr>\n";
    }
    page += kTableEnd;
}

std::vector<std::wstring> EscapedLearners(const ClassResults& results)
{
    std::vector<std::wstring> escaped;
    escaped.reserve(results.learners.size());
    for (const LearnerResults& learner : results.learners)
        escaped.push_back(EscapeHtml(learner.learner));
    return escaped;
}

}  // namespace

std::wstring EscapeHtml(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

std::wstring ComposeHtmlReport(const ClassResults& results, const std::wstring& folder)
{
    std::wstring page = kPageHead;
    AppendCounts(page, results, folder);
    AppendUnreadTable(page, results);
    AppendContents(page, results);
    const std::vector<std::wstring> escapedLearners = EscapedLearners(results);
    for (std::size_t index = 0; index < results.testNames.size(); ++index)
        AppendTestTable(page, results, escapedLearners, index);
    AppendTotalsTable(page, results, escapedLearners);
    page += L"</body>\n</html>\n";
    return page;
}
