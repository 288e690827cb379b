#include "gradebook/QuestionAnalysis.h"

#include <algorithm>
#include <map>

namespace {

// One question's count of runs per answer chosen (0: none chosen in time).
using AnswerCounts = std::map<std::int32_t, std::size_t>;

bool Matches(const TestKey& key, const std::vector<GivenAnswer>& answers)
{
    return std::all_of(answers.begin(), answers.end(), [&](const GivenAnswer& given) {
        if (given.question < 1 || static_cast<std::size_t>(given.question) > key.questions.size())
            return false;
        const std::size_t answerCount = key.questions[static_cast<std::size_t>(given.question) - 1].answers.size();
        return given.answer >= 0 && static_cast<std::size_t>(given.answer) <= answerCount;
    });
}

QuestionFacts FactsOf(const TestKey& key, std::size_t index, const AnswerCounts& counts)
{
    QuestionFacts facts;
    facts.number = static_cast<std::int32_t>(index + 1);
    const std::int32_t rightAnswer = key.questions[index].rightAnswer;
    for (const auto& [answer, runs] : counts) {
        facts.asked += runs;
        if (answer == rightAnswer)
            facts.right += runs;
        else if (answer == 0)
            facts.unanswered += runs;
        else if (runs > facts.commonWrongRuns) {
            facts.commonWrong = answer;
            facts.commonWrongRuns = runs;
        }
    }
    return facts;
}

// Shares compared without rounding: right / asked, crosswise.
bool Harder(const QuestionFacts& a, const QuestionFacts& b)
{
    if ((a.asked == 0) != (b.asked == 0))
        return b.asked == 0;
    const std::uint64_t left = std::uint64_t{a.right} * b.asked;
    const std::uint64_t right = std::uint64_t{b.right} * a.asked;
    return left != right ? left < right : a.number < b.number;
}

}  // namespace

TestAnalysis AnalyseQuestions(const TestKey& key, const ClassResults& results, const std::wstring& testName)
{
    TestAnalysis analysis;
    std::vector<AnswerCounts> counts(key.questions.size());
    for (const LearnerResults& learner : results.learners) {
        const auto test = learner.tests.find(testName);
        if (test == learner.tests.end())
            continue;
        for (const TryRecord& run : test->second.runs) {
            if (!run.answers) {
                ++analysis.runsWithoutAnswers;
                continue;
            }
            if (!Matches(key, *run.answers)) {
                ++analysis.runsNotMatching;
                continue;
            }
            ++analysis.runsWithAnswers;
            for (const GivenAnswer& given : *run.answers)
                ++counts[static_cast<std::size_t>(given.question) - 1][given.answer];
        }
    }
    for (std::size_t index = 0; index < key.questions.size(); ++index)
        analysis.questions.push_back(FactsOf(key, index, counts[index]));
    std::sort(analysis.questions.begin(), analysis.questions.end(), Harder);
    return analysis;
}

std::optional<std::vector<GivenAnswer>> MistakesOfLastRun(const TestKey& key, const TestRuns& test)
{
    const TryRecord& last = test.runs.back();
    if (!last.answers || !Matches(key, *last.answers))
        return std::nullopt;
    std::vector<GivenAnswer> mistakes;
    for (const GivenAnswer& given : *last.answers) {
        if (given.answer != key.questions[static_cast<std::size_t>(given.question) - 1].rightAnswer)
            mistakes.push_back(given);
    }
    return mistakes;
}
