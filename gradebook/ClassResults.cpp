/*
 * Gathers the learners' results of a class and works out what is shown of them: names in Russian
 * order, runs laid out by test, totals, percents and marks. LearnerSink fills one learner's map of
 * tests; JoinClassList may then add learners from a class list, and GatherClass sorts everyone and
 * builds the list of test names and the groups of similar names. The later functions read the
 * gathered results without changing them. Those that weigh runs ask CountsPoints first, since a
 * run may carry points or only right answers.
 */
#include "gradebook/ClassResults.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <set>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Numbers.h"
#include "model/ResponseTexts.h"
#include "model/TestOptions.h"

namespace {

bool RussianLess(const std::wstring& left, const std::wstring& right) { return CompareRussian(left, right) < 0; }

// Of two runs of one test, whether the first scored lower: by their shares of the points
// or of the right answers, compared crosswise without rounding, when either counts
// points; else by their right answers.
bool ScoredLower(const TryRecord& a, const TryRecord& b, std::int32_t questionCount)
{
    // Six points of 8 against 7 right answers of 10 questions compares 6 * 10 = 60 with 7 * 8 =
    // 56, so the second run scored lower.
    if (!CountsPoints(a) && !CountsPoints(b))
        return a.rightAnswers < b.rightAnswers;
    const auto earned = [](const TryRecord& run) { return CountsPoints(run) ? *run.points : double(run.rightAnswers); };
    const auto most = [&](const TryRecord& run) { return CountsPoints(run) ? double(*run.maxPoints) : double(questionCount); };
    return earned(a) * most(b) < earned(b) * most(a);
}

std::vector<std::wstring> TestNamesOf(const std::vector<LearnerResults>& learners)
{
    // Each learner's names come in the set's own order: each is looked for just after
    // the one before, where it most often is already.
    std::set<std::wstring> names;
    for (const LearnerResults& learner : learners) {
        auto next = names.begin();
        for (const auto& [name, runs] : learner.tests)
            next = std::next(names.insert(next, name));
    }
    std::vector<std::wstring> sorted(names.begin(), names.end());
    // The set keeps code unit order, which puts "B" before "a" and "Ё" before "А"; the names are
    // shown in the order a Russian reader expects.
    std::sort(sorted.begin(), sorted.end(), RussianLess);
    return sorted;
}

// Groups positions in the list as given, so the learners must already be in their final order:
// sorting or inserting afterwards would make the groups point at other learners.
std::vector<std::vector<std::size_t>> SimilarNamesOf(const std::vector<LearnerResults>& learners)
{
    std::map<std::wstring, std::size_t> groupOfName;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t learner = 0; learner < learners.size(); ++learner) {
        // A new name takes the index its group is about to get, and the group is added at once, so
        // map and groups stay in step.
        const auto [found, isNew] = groupOfName.try_emplace(FoldedName(learners[learner].learner), groups.size());
        if (isNew)
            groups.emplace_back();
        groups[found->second].push_back(learner);
    }
    // Single names go only now; dropping them earlier would shift the indexes the map holds.
    std::erase_if(groups, [](const std::vector<std::size_t>& group) { return group.size() < 2; });
    return groups;
}

// The positions of the test names in the order of the code units, the order of each
// learner's map.
std::vector<std::size_t> CodeUnitOrder(const std::vector<std::wstring>& names)
{
    std::vector<std::size_t> order(names.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    // For the names {"a", "B"} the order is {1, 0}, as "B" has the smaller code unit.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
    return order;
}

// One walk along the learner's map and the names at once, both in the order of the code
// units.
std::vector<const TestRuns*> RunsOfLearner(const LearnerResults& learner, const std::vector<std::wstring>& names,
                                           const std::vector<std::size_t>& order)
{
    std::vector<const TestRuns*> runs(names.size(), nullptr);
    auto position = order.begin();
    for (const auto& [name, test] : learner.tests) {
        // The position only moves forward, so a learner costs one pass over the names. It stays on
        // a match, and the learner's next name, being greater, moves it on.
        while (position != order.end() && names[*position] < name)
            ++position;
        if (position == order.end())
            break;
        // A test listed without runs stays null, so a pointer in the grid means at least one run.
        if (names[*position] == name && !test.runs.empty())
            runs[*position] = &test;
    }
    return runs;
}

}  // namespace

// One row for each learner and one column for each test name, in the order of the results. The
// cells point into the results, which must outlive the grid and keep their tests unchanged. The
// order of the names is worked out once for the whole class.
RunsGrid RunsByTest(const ClassResults& results)
{
    const std::vector<std::size_t> order = CodeUnitOrder(results.testNames);
    RunsGrid grid;
    grid.reserve(results.learners.size());
    for (const LearnerResults& learner : results.learners)
        grid.push_back(RunsOfLearner(learner, results.testNames, order));
    return grid;
}

std::vector<TryRecord>& LearnerSink::Test(std::wstring name, std::int32_t questionCount)
{
    // A file lists its tests in the map's order: each name is first tried at its end.
    TestRuns& test = results.tests.try_emplace(results.tests.end(), std::move(name))->second;
    test.questionCount = questionCount;
    return test.runs;
}

// Equal counts pass: 10 right answers of 10 questions are accepted, 11 are refused. Points are
// compared only when the run carries both its points and their maximum.
void CheckRunsWithinTheirTests(const LearnerResults& learner)
{
    for (const auto& [name, test] : learner.tests) {
        for (std::size_t run = 0; run < test.runs.size(); ++run) {
            const TryRecord& record = test.runs[run];
            const std::wstring where = L"Тест \"" + name + L"\", попытка " + DecimalText(static_cast<std::int64_t>(run + 1));
            if (record.rightAnswers > test.questionCount)
                Refuse(where + L": правильных ответов " + DecimalText(record.rightAnswers) + L", а вопросов в тесте " +
                       DecimalText(test.questionCount));
            if (CountsPoints(record) && *record.points > *record.maxPoints)
                Refuse(where + L": баллов " + PointsNumberText(*record.points) + L", а вопросы стоили " +
                       DecimalText(*record.maxPoints));
        }
    }
}

std::optional<RunPicks> PickRuns(const TestRuns& test)
{
    const std::vector<TryRecord>& runs = test.runs;
    if (runs.empty())
        return std::nullopt;
    // The first of equal runs wins: right answers of 4, 7 and 7 give positions 0, 1 and 2 for the
    // first, the best and the last run.
    const auto best = std::max_element(runs.begin(), runs.end(), [&](const TryRecord& a, const TryRecord& b) {
        return ScoredLower(a, b, test.questionCount);
    });
    return RunPicks{0, static_cast<std::size_t>(best - runs.begin()), runs.size() - 1};
}

// Tests that both values are present, not what they are: a run with 0 points still counts points.
// Callers read the two values only after this holds.
bool CountsPoints(const TryRecord& run) { return run.points && run.maxPoints; }

bool AnyCountsPoints(const std::vector<TryRecord>& runs) { return std::any_of(runs.begin(), runs.end(), CountsPoints); }

LearnerTotals TotalOf(const LearnerResults& learner)
{
    LearnerTotals totals;
    for (const auto& [name, test] : learner.tests) {
        totals.runs += test.runs.size();
        if (test.runs.empty())
            continue;
        ++totals.testsTaken;
        // Only the last run of a test counts, against its questions once: last runs with 8 of 10
        // and 15 of 20 right make 23 of 30, however many tries came before.
        totals.lastRight += test.runs.back().rightAnswers;
        totals.questions += test.questionCount;
    }
    return totals;
}

bool ClassCountsPoints(const ClassResults& results)
{
    return std::any_of(results.learners.begin(), results.learners.end(), [](const LearnerResults& learner) {
        return std::any_of(learner.tests.begin(), learner.tests.end(),
                           [](const auto& test) { return AnyCountsPoints(test.second.runs); });
    });
}

// Names are matched by case alone, not by FoldedName: "Пётр" in a file and "Петр" on the list stay
// two learners, the first marked as not on the list and the second added without tests.
// SimilarNamesOf can then pair them. Added learners go to the end, so this belongs before
// GatherClass, which sorts.
void JoinClassList(std::vector<LearnerResults>& learners, const ClassList& list)
{
    std::set<std::wstring> listed;
    for (const std::wstring& name : list.names)
        listed.insert(CaseFolded(name));
    std::set<std::wstring> present;
    for (LearnerResults& learner : learners) {
        const std::wstring folded = CaseFolded(learner.learner);
        learner.notOnList = listed.count(folded) == 0;
        present.insert(folded);
    }
    for (const std::wstring& name : list.names)
        if (present.insert(CaseFolded(name)).second)
            learners.push_back({name, {}});
}

std::optional<std::int64_t> PercentOfRun(const TryRecord& run, std::int32_t questionCount)
{
    if (!CountsPoints(run))
        return PercentOfRight(run.rightAnswers, questionCount);
    // A run worth no points has no share to speak of, and dividing by its maximum is avoided.
    if (*run.maxPoints <= 0)
        return std::nullopt;
    return PointsSharePercent(*run.points, *run.maxPoints);
}

std::optional<std::int32_t> MarkOfRun(const TestOptions::Marks& marks, const TryRecord& run,
                                      std::int32_t questionCount)
{
    const std::optional<std::int64_t> percent = PercentOfRun(run, questionCount);
    if (!percent)
        return std::nullopt;
    // The clamp keeps the mark's input within 0 to 100 and makes the narrowing cast exact. A run
    // without a percent has already returned with no mark, rather than the mark for 0.
    return MarkFor(marks, static_cast<std::int32_t>(std::clamp<std::int64_t>(*percent, 0, 100)));
}

ClassTestSummary SummaryOf(const ClassResults& results, const std::wstring& testName)
{
    ClassTestSummary summary;
    for (const LearnerResults& learner : results.learners) {
        const auto test = learner.tests.find(testName);
        // Learners without a run of the test are left out of both sums, so they do not lower the
        // class's share.
        if (test == learner.tests.end() || test->second.runs.empty())
            continue;
        ++summary.learnersTaken;
        summary.lastRight += test->second.runs.back().rightAnswers;
        summary.questions += test->second.questionCount;
    }
    return summary;
}

const TestKey* FindTestKey(const ClassResults& results, const std::wstring& testName)
{
    const auto found = results.testKeys.find(testName);
    // The key belongs to the results; the pointer is good only while they keep it.
    return found == results.testKeys.end() ? nullptr : &found->second;
}

ClassResults GatherClass(std::vector<LearnerResults> learners, std::vector<UnreadFile> unread,
                         std::vector<SetAsideFile> setAside)
{
    std::sort(learners.begin(), learners.end(),
              [](const LearnerResults& a, const LearnerResults& b) { return RussianLess(a.learner, b.learner); });
    std::sort(unread.begin(), unread.end(),
              [](const UnreadFile& a, const UnreadFile& b) { return RussianLess(a.fileName, b.fileName); });
    std::sort(setAside.begin(), setAside.end(),
              [](const SetAsideFile& a, const SetAsideFile& b) { return RussianLess(a.fileName, b.fileName); });
    ClassResults gathered;
    gathered.testNames = TestNamesOf(learners);
    // Taken after the sort, because the groups hold positions, and before the learners are moved
    // away.
    gathered.similarNames = SimilarNamesOf(learners);
    gathered.learners = std::move(learners);
    gathered.unread = std::move(unread);
    gathered.setAside = std::move(setAside);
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
    // Reached when the locale finds the names equal or the comparison fails. Code units then
    // decide, so only identical strings give 0 and the sorted order does not vary between runs.
    return left.compare(right);
}

std::wstring FoldedName(const std::wstring& name)
{
    std::wstring folded;
    for (const wchar_t unit : CaseFolded(name)) {
        // What iswspace accepts depends on the C locale, so the no-break space is named outright.
        if (std::iswspace(unit) || unit == L'\u00A0')
            continue;
        // Only the capital letter is replaced, which relies on CaseFolded giving capitals.
        // "Фёдоров Пётр" and "федоров  петр" both become "ФЕДОРОВПЕТР".
        folded += unit == L'Ё' ? L'Е' : unit;
    }
    return folded;
}

std::optional<std::int64_t> PercentOfRight(std::int64_t right, std::int64_t questions)
{
    if (questions <= 0)
        return std::nullopt;
    return RightSharePercent(right, questions);
}

