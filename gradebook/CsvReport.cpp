// The table for spreadsheets as teachers here use them: ";" between fields (the list
// separator of a Russian Windows), the byte-order mark added by the writer so that the
// spreadsheet reads the text as UTF-8.
#include <string_view>
#include <vector>

#include "common/Numbers.h"
#include "gradebook/Report.h"

namespace {

constexpr std::wstring_view kFormulaStarts = L"=+-@\t\r";
constexpr std::wstring_view kQuotedUnits = L";\"\r\n";

const wchar_t kHeader[] =
    L"Ученик;Тест;Вопросов;Попытка;Окончена;Длительность, с;Правильных;Доля правильных, %;"
    L"Первая, лучшая или последняя\r\n";

void AppendNumber(std::wstring& table, std::int64_t value) { table += DecimalText(value); }

// Which of the learner's picked runs this one is, as words a filter can look for.
std::wstring PickWords(const RunPicks& picks, std::size_t run)
{
    std::wstring words;
    const std::pair<std::size_t, const wchar_t*> kinds[] = {
        {picks.first, L"первая"}, {picks.best, L"лучшая"}, {picks.last, L"последняя"}};
    for (const auto& [picked, word] : kinds) {
        if (picked != run)
            continue;
        if (!words.empty())
            words += L", ";
        words += word;
    }
    return words;
}

// The learner's and the test's fields come guarded and quoted.
void AppendRuns(std::wstring& table, const std::wstring& learnerField, const std::wstring& testField,
                const TestRuns& test)
{
    const std::optional<RunPicks> picks = PickRuns(test.runs);
    for (std::size_t run = 0; run < test.runs.size(); ++run) {
        table += learnerField;
        table += L';';
        table += testField;
        table += L';';
        AppendNumber(table, test.questionCount);
        table += L';';
        AppendNumber(table, static_cast<std::int64_t>(run + 1));
        table += L';';
        table += RunDateText(test.runs[run].date);
        table += L';';
        if (test.runs[run].seconds && *test.runs[run].seconds >= 0)
            AppendNumber(table, *test.runs[run].seconds);
        table += L';';
        AppendNumber(table, test.runs[run].rightAnswers);
        table += L';';
        if (const auto percent = PercentOfRight(test.runs[run].rightAnswers, test.questionCount))
            AppendNumber(table, *percent);
        table += L';';
        table += PickWords(*picks, run);
        table += L"\r\n";
    }
}

}  // namespace

std::wstring CsvTextField(const std::wstring& text)
{
    std::wstring field = text;
    if (!field.empty() && kFormulaStarts.find(field.front()) != std::wstring_view::npos)
        field.insert(field.begin(), L'\'');
    if (field.find_first_of(kQuotedUnits) == std::wstring::npos)
        return field;
    std::wstring quoted = L"\"";
    for (const wchar_t unit : field) {
        if (unit == L'"')
            quoted += L'"';
        quoted += unit;
    }
    return quoted + L"\"";
}

std::wstring ComposeCsvReport(const ClassResults& results)
{
    std::wstring table = kHeader;
    std::vector<std::wstring> testFields;
    for (const std::wstring& testName : results.testNames)
        testFields.push_back(CsvTextField(testName));
    const RunsGrid runs = RunsByTest(results);
    for (std::size_t learner = 0; learner < results.learners.size(); ++learner) {
        const std::wstring learnerField = CsvTextField(results.learners[learner].learner);
        for (std::size_t test = 0; test < results.testNames.size(); ++test) {
            if (const TestRuns* found = runs[learner][test])
                AppendRuns(table, learnerField, testFields[test], *found);
        }
    }
    return table;
}
