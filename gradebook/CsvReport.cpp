// The table for spreadsheets as teachers here use them: ";" between fields (the list
// separator of a Russian Windows), led by the byte-order mark so that the spreadsheet
// reads the text as UTF-8.
#include <algorithm>
#include <string_view>
#include <vector>

#include "common/TextEncoding.h"
#include "model/StatisticsText.h"
#include "gradebook/Report.h"

namespace {

// Spreadsheets may take a field that begins with one of these for a formula, even when the field
// is quoted.
constexpr std::wstring_view kFormulaStarts = L"=+-@\t\r";
// Units that would end a field or a row too early, and the quote itself.
constexpr std::wstring_view kQuotedUnits = L";\"\r\n";

const char kHeader[] =
    "Ученик;Тест;Вопросов;Попытка;Окончена;Длительность, с;Правильных;Доля правильных, %;"
    "Первая, лучшая или последняя;Прервана;Оценка";
// After the others, where some test of the class counts points: a spreadsheet made for
// the table of a class without points reads its columns where they always stood.
const char kPointsHeader[] = ";Баллы;Из баллов;Доля баллов, %";

// Which of the learner's picked runs this one is, as words a filter can look for.
void AppendPickWords(Utf8Out& table, const RunPicks& picks, std::size_t run)
{
    bool first = true;
    const std::pair<std::size_t, const char*> kinds[] = {
        {picks.first, "первая"}, {picks.best, "лучшая"}, {picks.last, "последняя"}};
    for (const auto& [picked, word] : kinds) {
        // One run can be picked several ways: a learner's only run gets all three words, parted by
        // commas, which need no quoting in a table separated by ";".
        if (picked != run)
            continue;
        if (!first)
            table.Bytes(", ");
        table.Bytes(word);
        first = false;
    }
}

// The mark the run earns by the test's marks, as the page colours it; nothing for a
// test without marks or without its file.
void AppendMark(Utf8Out& table, const TestKey* key, const TryRecord& run, std::int32_t questionCount)
{
    if (key == nullptr || !key->options.marks)
        return;
    if (const auto mark = MarkOfRun(*key->options.marks, run, questionCount))
        table.Number(*mark);
}

// The points as the statistics keep them, to two decimals, with the decimal comma a
// Russian spreadsheet reads numbers by.
std::wstring SpreadsheetPointsText(double points)
{
    std::wstring text = ComposePointsText(points);
    std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// Empty fields for a run of a test that counted no points when it was run.
void AppendPoints(Utf8Out& table, const TryRecord& run, std::int32_t questionCount)
{
    if (!CountsPoints(run)) {
        table.Bytes(";;;");
        return;
    }
    table.Bytes(";");
    table.Text(SpreadsheetPointsText(*run.points));
    table.Bytes(";");
    table.Number(*run.maxPoints);
    table.Bytes(";");
    if (const auto percent = PercentOfRun(run, questionCount))
        table.Number(*percent);
}

// The learner's and the test's fields come guarded and quoted.
void AppendRuns(Utf8Out& table, const std::string& learnerField, const std::string& testField, const TestRuns& test,
                const TestKey* key, bool withPoints)
{
    const std::optional<RunPicks> picks = PickRuns(test);
    for (std::size_t run = 0; run < test.runs.size(); ++run) {
        table.Bytes(learnerField);
        table.Bytes(";");
        table.Bytes(testField);
        table.Bytes(";");
        table.Number(test.questionCount);
        table.Bytes(";");
        table.Number(static_cast<std::int64_t>(run + 1));
        table.Bytes(";");
        table.Bytes(RunDateText(test.runs[run].date));
        table.Bytes(";");
        if (test.runs[run].seconds && *test.runs[run].seconds >= 0)
            table.Number(*test.runs[run].seconds);
        table.Bytes(";");
        table.Number(test.runs[run].rightAnswers);
        table.Bytes(";");
        if (const auto percent = PercentOfRight(test.runs[run].rightAnswers, test.questionCount))
            table.Number(*percent);
        table.Bytes(";");
        AppendPickWords(table, *picks, run);
        table.Bytes(test.runs[run].left ? ";да;" : ";;");
        AppendMark(table, key, test.runs[run], test.questionCount);
        if (withPoints)
            AppendPoints(table, test.runs[run], test.questionCount);
        table.Bytes("\r\n");
    }
}

// Guarding and quoting come before the encoding; no byte-order mark here, as the table has its one
// at the start.
std::string Utf8Field(const std::wstring& text) { return TextToUtf8(CsvTextField(text), false); }

}  // namespace

std::wstring CsvTextField(const std::wstring& text)
{
    std::wstring field = text;
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =a;b
    // becomes "'=a;b".
    if (!field.empty() && kFormulaStarts.find(field.front()) != std::wstring_view::npos)
        field.insert(field.begin(), L'\'');
    if (field.find_first_of(kQuotedUnits) == std::wstring::npos)
        return field;
    std::wstring quoted = L"\"";
    for (const wchar_t unit : field) {
        // A quote within a quoted field is written twice: a"b becomes "a""b".
        if (unit == L'"')
            quoted += L'"';
        quoted += unit;
    }
    return quoted + L"\"";
}

void ComposeCsvReport(Utf8Out& table, const ClassResults& results)
{
    const bool withPoints = ClassCountsPoints(results);
    table.Bytes(kUtf8ByteOrderMark);
    table.Bytes(kHeader);
    if (withPoints)
        table.Bytes(kPointsHeader);
    table.Bytes("\r\n");
    std::vector<std::string> testFields;
    std::vector<const TestKey*> keys;
    for (const std::wstring& testName : results.testNames) {
        testFields.push_back(Utf8Field(testName));
        keys.push_back(FindTestKey(results, testName));
    }
    const RunsGrid runs = RunsByTest(results);
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        const std::string learnerField = Utf8Field(results.learners[learner].learner);
        for (std::size_t test = 0; test < results.testNames.size(); ++test) {
            if (const TestRuns* found = runs[learner][test])
                AppendRuns(table, learnerField, testFields[test], *found, keys[test], withPoints);
        }
    }
}
