/*
 * Turns the stored answers of a class's runs into facts per question, and lists what a learner's
 * last run got wrong. Each run is first checked as a whole against the test key; the counting and
 * mistake code then indexes questions and dereferences entries without checking again, so that
 * order must be kept. Single choice is tallied by answer number, the other kinds by a text key
 * under which equal responses meet. Tallies lie in the order of the key's questions until they
 * become facts, which are sorted hardest first.
 */
#include "gradebook/QuestionAnalysis.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "model/ResponseTexts.h"

namespace {

// One question's count of runs per answer chosen (0: none chosen in time).
using AnswerCounts = std::map<std::int32_t, std::size_t>;

// The wrong responses to a question of another kind, by what makes two of them alike,
// in the order they were first given.
struct WrongTally {
    // Maps a comparison key to its index in responses. The indexes hold only while responses grows
    // at its end, so sorting has to work on a copy.
    std::map<std::wstring, std::size_t> positions;
    std::vector<WrongResponse> responses;
};

// What the class gave to one question.
struct QuestionTally {
    // Filled only for single choice, whose totals are derived from it later; the other fields stay
    // at zero for that kind.
    AnswerCounts answers;
    // A matching's run may give several wrong pairs: the runs are counted apart.
    std::size_t asked = 0;
    std::size_t right = 0;
    std::size_t unanswered = 0;
    WrongTally wrong;
};

// Numbers start at 1, so question 1 is read from index 0. There is no range check here: the number
// must have passed the one in AnswerFits.
const QuestionKey& QuestionOf(const TestKey& key, std::int32_t number)
{
    return key.questions[static_cast<std::size_t>(number) - 1];
}

bool NumbersWithin(const std::vector<std::int32_t>& numbers, std::int32_t lowest, std::int32_t highest)
{
    return std::all_of(numbers.begin(), numbers.end(),
                       [&](std::int32_t number) { return number >= lowest && number <= highest; });
}

// Whether the response names only answers, items and places the question has.
bool Fits(const QuestionKey& question, const GivenResponse& given)
{
    const auto count = [](std::size_t size) { return static_cast<std::int32_t>(size); };
    switch (question.kind) {
    case QuestionKind::Single: return false;
    // Answers are numbered from 1, so a 0 is refused here, while the length of the list is left
    // open.
    case QuestionKind::Multiple: return NumbersWithin(given.numbers, 1, count(question.answers.size()));
    case QuestionKind::Text:
    case QuestionKind::Number: return true;
    case QuestionKind::Matching:
        // One number per left item, 0 where none was chosen for it. The equal length lets
        // CountWrongPairs use one position for both lists.
        return given.numbers.size() == question.right.matches.size() &&
               NumbersWithin(given.numbers, 0, count(question.right.matchItems.size()));
    case QuestionKind::Order:
        // With 4 items, the list 2, 0, 1, 3 fits; a list of three numbers, or one holding a 5,
        // does not.
        return count(given.numbers.size()) == question.right.items &&
               NumbersWithin(given.numbers, 0, question.right.items);
    }
    return false;
}

// The response a run gave to a question of another kind, from its stored entry; none when
// the entry does not fit the question.
std::optional<GivenResponse> ResponseTo(const QuestionKey& question, const std::wstring& entry)
{
    // Nothing given, whatever the kind.
    if (entry.empty())
        return GivenResponse{};
    std::optional<GivenResponse> given = ParseResponseEntry(question.kind, entry);
    if (!given || !Fits(question, *given))
        return std::nullopt;
    return given;
}

// Single choice keeps its answer in the number, from 0 to the count of answers, and its entry is
// not looked at. The other kinds must have the number 0 and an entry that fits. The question
// number is checked first because QuestionOf indexes with it.
bool AnswerFits(const TestKey& key, const GivenAnswer& given, const std::wstring* entry)
{
    if (given.question < 1 || static_cast<std::size_t>(given.question) > key.questions.size())
        return false;
    const QuestionKey& question = QuestionOf(key, given.question);
    if (question.kind != QuestionKind::Single)
        return given.answer == 0 && entry != nullptr && ResponseTo(question, *entry);
    return given.answer >= 0 && static_cast<std::size_t>(given.answer) <= question.answers.size();
}

// The stored entry of the run's answer at that position; null where the run kept none.
const std::wstring* EntryOf(const TryRecord& run, std::size_t position)
{
    if (!run.responses || position >= run.responses->size())
        return nullptr;
    // Points into the run's own list, so it must not be used after the run is gone or that list
    // has changed.
    return &(*run.responses)[position];
}

// One answer that does not fit refuses the whole run, so no run is counted in part. A true result
// is the precondition of CountRun and MistakeAt.
bool Matches(const TestKey& key, const TryRecord& run)
{
    const std::vector<GivenAnswer>& answers = *run.answers;
    // Entries belong to answers by position, so lists of different lengths cannot be paired. A run
    // without such a list can still fit if it asked only single choice questions.
    if (run.responses && run.responses->size() != answers.size())
        return false;
    for (std::size_t position = 0; position < answers.size(); ++position) {
        if (!AnswerFits(key, answers[position], EntryOf(run, position)))
            return false;
    }
    return true;
}

// Spaces alone are nothing typed.
bool IsEmpty(const GivenResponse& given)
{
    return ComparableTypedText(given.typed).empty() &&
           std::all_of(given.numbers.begin(), given.numbers.end(), [](std::int32_t number) { return number == 0; });
}

// The comma after each number keeps different lists apart: 1 and 12 give "1,12,", while 11 and 2
// give "11,2,".
std::wstring NumbersKey(const std::vector<std::int32_t>& numbers)
{
    std::wostringstream key;
    for (const std::int32_t number : numbers)
        key << number << L',';
    return key.str();
}

// Typed numbers alike by their value, whichever way they were written; a typed text that
// is no number as words are compared.
std::wstring TypedNumberKey(const std::wstring& typed)
{
    const std::optional<double> number = ParseTypedNumber(typed);
    if (!number)
        return L"text:" + ComparableTypedText(typed);
    std::wostringstream key;
    // Seventeen significant digits tell different doubles apart; the default of six would merge
    // 1234567 and 1234568.
    key.precision(17);
    key << L"number:" << *number;
    return key.str();
}

// The keys A, B, A leave two responses, with 2 runs and 1 run. The text shown stays the one that
// came with the first of equal keys.
void CountWrong(WrongTally& tally, const std::wstring& key, const std::wstring& shown)
{
    // The size is the index that a new response gets from the push_back below; for a known key
    // try_emplace keeps the stored index.
    const auto [found, isNew] = tally.positions.try_emplace(key, tally.responses.size());
    if (isNew)
        tally.responses.push_back({shown, 0});
    ++tally.responses[found->second].runs;
}

// The pair of the left item at that position and the right item chosen for it, as a
// matching of that left item alone shows it.
std::wstring PairText(const QuestionKey& question, std::size_t left, std::int32_t chosen)
{
    // The copy keeps its whole list of right items, so the chosen number still means the same item
    // after the left side is cut to one.
    QuestionKey pair = question;
    pair.right.leftItems = {question.right.leftItems[left]};
    pair.right.matches = {question.right.matches[left]};
    return ResponseText(pair, GivenResponse{{chosen}, {}});
}

// Each left item paired wrong counts on its own.
void CountWrongPairs(WrongTally& tally, const QuestionKey& question, const GivenResponse& given)
{
    for (std::size_t left = 0; left < given.numbers.size(); ++left) {
        const std::int32_t chosen = given.numbers[left];
        // With matches 2, 1, 3 and the numbers 2, 3, 0, only the second left item is counted,
        // under the key "1,3,". An item left without a pair is not a wrong pair.
        if (chosen == 0 || chosen == question.right.matches[left])
            continue;
        CountWrong(tally, NumbersKey({static_cast<std::int32_t>(left), chosen}), PairText(question, left, chosen));
    }
}

void CountWrongResponse(WrongTally& tally, const QuestionKey& question, const GivenResponse& given)
{
    switch (question.kind) {
    case QuestionKind::Text: CountWrong(tally, ComparableTypedText(given.typed), given.typed); return;
    case QuestionKind::Number: CountWrong(tally, TypedNumberKey(given.typed), given.typed); return;
    case QuestionKind::Matching: CountWrongPairs(tally, question, given); return;
    case QuestionKind::Single:
    case QuestionKind::Multiple:
    case QuestionKind::Order: CountWrong(tally, NumbersKey(given.numbers), ResponseText(question, given)); return;
    }
}

// Each response raises exactly one of unanswered and right, or goes to the wrong tally. Emptiness
// is tested first, so an empty response is neither scored nor listed as wrong.
void CountResponse(QuestionTally& tally, const QuestionKey& question, const GivenResponse& given, bool partCredit)
{
    ++tally.asked;
    if (IsEmpty(given))
        ++tally.unanswered;
    else if (ScoreResponse(question.right, given, partCredit).right)
        ++tally.right;
    else
        CountWrongResponse(tally.wrong, question, given);
}

// The run must have passed Matches: that makes the question numbers valid indexes and guarantees
// an entry that ResponseTo can read wherever one is dereferenced.
void CountRun(std::vector<QuestionTally>& tallies, const TestKey& key, const TryRecord& run)
{
    for (std::size_t position = 0; position < run.answers->size(); ++position) {
        const GivenAnswer& given = (*run.answers)[position];
        const QuestionKey& question = QuestionOf(key, given.question);
        QuestionTally& tally = tallies[static_cast<std::size_t>(given.question) - 1];
        if (question.kind == QuestionKind::Single)
            ++tally.answers[given.answer];
        else
            CountResponse(tally, question, *ResponseTo(question, *EntryOf(run, position)), key.options.partCredit);
    }
}

// The map runs by ascending answer number and an equal count does not replace the earlier one, so
// the lowest number wins a tie. If 2 is right and answers 1, 2, 3 have 4, 6, 4 runs, asked becomes
// 14, right 6, and the common wrong answer is 1 with 4 runs.
void AddSingleChoice(QuestionFacts& facts, const QuestionKey& question, const AnswerCounts& counts)
{
    for (const auto& [answer, runs] : counts) {
        facts.asked += runs;
        if (answer == question.rightAnswer)
            facts.right += runs;
        else if (answer == 0)
            facts.unanswered += runs;
        else if (runs > facts.commonWrongRuns) {
            facts.commonWrong = answer;
            facts.commonWrongRuns = runs;
        }
    }
}

// The wrong responses given most often, of equally frequent ones the first given.
std::vector<WrongResponse> MostCommon(std::vector<WrongResponse> responses)
{
    // The responses arrive in the order first given, which the stable sort keeps among equals:
    // counts of 2, 5, 2, 2 become 5, 2, 2, and the last response given drops out.
    std::stable_sort(responses.begin(), responses.end(),
                     [](const WrongResponse& a, const WrongResponse& b) { return a.runs > b.runs; });
    if (responses.size() > kCommonWrongResponses)
        responses.resize(kCommonWrongResponses);
    return responses;
}

void AddOtherKind(QuestionFacts& facts, const QuestionTally& tally)
{
    facts.right = tally.right;
    facts.unanswered = tally.unanswered;
    facts.asked = tally.asked;
    facts.commonWrongResponses = MostCommon(tally.wrong.responses);
}

QuestionFacts FactsOf(const TestKey& key, std::size_t index, const QuestionTally& tally)
{
    QuestionFacts facts;
    facts.number = static_cast<std::int32_t>(index + 1);
    if (key.questions[index].kind == QuestionKind::Single)
        AddSingleChoice(facts, key.questions[index], tally.answers);
    else
        AddOtherKind(facts, tally);
    return facts;
}

// Shares compared without rounding: right / asked, crosswise.
bool Harder(const QuestionFacts& a, const QuestionFacts& b)
{
    // A question no run asked has only zero products below and would tie with every other
    // question, which breaks the consistent order std::sort requires.
    if ((a.asked == 0) != (b.asked == 0))
        return b.asked == 0;
    // For 3 of 4 against 5 of 8 this compares 3 * 8 = 24 with 5 * 4 = 20, so the second question,
    // with the smaller share, is the harder.
    const std::uint64_t left = std::uint64_t{a.right} * b.asked;
    const std::uint64_t right = std::uint64_t{b.right} * a.asked;
    return left != right ? left < right : a.number < b.number;
}

// The mistake of a run at that position of its answers; none for an answer wholly right.
std::optional<RunMistake> MistakeAt(const TestKey& key, const TryRecord& run, std::size_t position)
{
    const GivenAnswer& given = (*run.answers)[position];
    const QuestionKey& question = QuestionOf(key, given.question);
    if (question.kind == QuestionKind::Single) {
        if (given.answer == question.rightAnswer)
            return std::nullopt;
        // An answer of 0, none given in time, also counts as a mistake and is passed on as 0.
        return RunMistake{given.question, given.answer};
    }
    // Both dereferences rely on MistakesOfLastRun having checked the run with Matches.
    const GivenResponse response = *ResponseTo(question, *EntryOf(run, position));
    if (IsEmpty(response))
        return RunMistake{given.question, 0};
    if (ScoreResponse(question.right, response, key.options.partCredit).right)
        return std::nullopt;
    return RunMistake{given.question, 0, response};
}

}  // namespace

std::wstring ResponseText(const QuestionKey& question, const GivenResponse& given)
{
    std::vector<std::wstring> labels;
    for (const AnswerKey& answer : question.answers)
        labels.push_back(answer.text.empty() ? answer.image : answer.text);
    return GivenResponseText(question.right, given, labels);
}

TestAnalysis AnalyseQuestions(const TestKey& key, const ClassResults& results, const std::wstring& testName)
{
    TestAnalysis analysis;
    // The tally of a question lies at its number less one, as CountRun expects.
    std::vector<QuestionTally> tallies(key.questions.size());
    for (const LearnerResults& learner : results.learners) {
        const auto test = learner.tests.find(testName);
        if (test == learner.tests.end())
            continue;
        for (const TryRecord& run : test->second.runs) {
            // Each run of the test raises exactly one of the three run counters, and only the last
            // case reaches the tallies.
            if (!run.answers) {
                ++analysis.runsWithoutAnswers;
                continue;
            }
            if (!Matches(key, run)) {
                ++analysis.runsNotMatching;
                continue;
            }
            ++analysis.runsWithAnswers;
            CountRun(tallies, key, run);
        }
    }
    for (std::size_t index = 0; index < key.questions.size(); ++index)
        analysis.questions.push_back(FactsOf(key, index, tallies[index]));
    // After the sort a question is known by its number field, no longer by its index.
    std::sort(analysis.questions.begin(), analysis.questions.end(), Harder);
    return analysis;
}

std::optional<std::vector<RunMistake>> MistakesOfLastRun(const TestKey& key, const TestRuns& test)
{
    // The test must have at least one run, since back() needs an element.
    const TryRecord& last = test.runs.back();
    if (!last.answers || !Matches(key, last))
        return std::nullopt;
    // Stays empty for a run without mistakes, which callers must tell apart from the missing list
    // returned above.
    std::vector<RunMistake> mistakes;
    for (std::size_t position = 0; position < last.answers->size(); ++position) {
        if (std::optional<RunMistake> mistake = MistakeAt(key, last, position))
            mistakes.push_back(std::move(*mistake));
    }
    return mistakes;
}
