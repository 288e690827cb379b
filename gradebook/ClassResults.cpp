#include "gradebook/ClassResults.h"

#include <windows.h>

#include <algorithm>
#include <set>

namespace {

constexpr std::wstring_view kStatisticsExtension = L".res";

bool RussianLess(const std::wstring& left, const std::wstring& right) { return CompareRussian(left, right) < 0; }

std::vector<std::wstring> TestNamesOf(const std::vector<LearnerResults>& learners)
{
    std::set<std::wstring> names;
    for (const LearnerResults& learner : learners) {
        for (const auto& [name, summary] : learner.tests)
            names.insert(name);
    }
    std::vector<std::wstring> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end(), RussianLess);
    return sorted;
}

wchar_t LatinLower(wchar_t unit) { return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit; }

}  // namespace

TestSummary SummariseTest(const std::vector<TryRecord>& runs, std::int32_t questionCount)
{
    TestSummary summary;
    summary.questionCount = questionCount;
    summary.runs = runs.size();
    if (runs.empty())
        return summary;
    summary.lastRight = runs.back().rightAnswers;
    summary.bestRight = std::max_element(runs.begin(), runs.end(), [](const TryRecord& a, const TryRecord& b) {
                            return a.rightAnswers < b.rightAnswers;
                        })->rightAnswers;
    return summary;
}

LearnerResults SummariseLearner(std::wstring learner, TriesMap tries,
                                const QuestionNumbersMap& questionNumbers)
{
    LearnerResults results{std::move(learner), {}};
    while (!tries.empty()) {
        auto entry = tries.extract(tries.begin());
        const auto number = questionNumbers.find(entry.key());
        const TestSummary summary =
            SummariseTest(entry.mapped(), number == questionNumbers.end() ? 0 : number->second);
        // The names come in the map's own order: each goes to the end.
        results.tests.emplace_hint(results.tests.end(), std::move(entry.key()), summary);
    }
    return results;
}

LearnerTotals TotalOf(const LearnerResults& learner)
{
    LearnerTotals totals;
    for (const auto& [name, summary] : learner.tests) {
        totals.runs += summary.runs;
        if (summary.runs == 0)
            continue;
        ++totals.testsTaken;
        totals.lastRight += summary.lastRight;
        totals.questions += summary.questionCount;
    }
    return totals;
}

ClassResults GatherClass(std::vector<LearnerResults> learners, std::vector<UnreadFile> unread)
{
    std::sort(learners.begin(), learners.end(),
              [](const LearnerResults& a, const LearnerResults& b) { return RussianLess(a.learner, b.learner); });
    std::sort(unread.begin(), unread.end(),
              [](const UnreadFile& a, const UnreadFile& b) { return RussianLess(a.fileName, b.fileName); });
    ClassResults gathered;
    gathered.testNames = TestNamesOf(learners);
    gathered.learners = std::move(learners);
    gathered.unread = std::move(unread);
    return gathered;
}

int CompareRussian(const std::wstring& left, const std::wstring& right)
{
    const int order = CompareStringEx(L"ru-RU", 0, left.data(), static_cast<int>(left.size()), right.data(),
                                      static_cast<int>(right.size()), nullptr, nullptr, 0);
    if (order == CSTR_LESS_THAN)
        return -1;
    if (order == CSTR_GREATER_THAN)
        return 1;
    return left.compare(right);
}

std::optional<std::int64_t> SharePercent(std::int64_t right, std::int64_t questions)
{
    if (questions <= 0)
        return std::nullopt;
    const std::int64_t doubled = 200 * right + questions;
    const std::int64_t divisor = 2 * questions;
    // Rounding half up also for the negative counts an edited file may hold.
    return doubled >= 0 ? doubled / divisor : -((-doubled + divisor - 1) / divisor);
}

bool IsStatisticsFileName(const std::wstring& fileName)
{
    if (fileName.size() <= kStatisticsExtension.size())
        return false;
    const std::wstring_view tail = std::wstring_view(fileName).substr(fileName.size() - kStatisticsExtension.size());
    return std::equal(tail.begin(), tail.end(), kStatisticsExtension.begin(),
                      [](wchar_t a, wchar_t b) { return LatinLower(a) == b; });
}

std::wstring LearnerNameOf(const std::wstring& fileName)
{
    return IsStatisticsFileName(fileName) ? fileName.substr(0, fileName.size() - kStatisticsExtension.size())
                                          : fileName;
}
