// The test options: the rules for their values, the questions a run asks and in which
// order, answers shuffled with the right one followed, the time limit and the marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/Error.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "model/TestOptions.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TestClock.h"

namespace {

using Attributes = std::map<std::wstring, std::wstring>;

// Returns the full refusal text, or "accepted" when nothing is thrown. That word cannot begin like
// a refusal, so a value wrongly let through fails the caller's comparison. Every refusal is also
// expected to carry error code 0.
std::wstring RefusalOf(const Attributes& attributes)
{
    try {
        ReadTestOptions(attributes);
    } catch (const CError& error) {
        EXPECT_EQ(error.Code(), 0u);
        return error.GetFullText();
    }
    return L"accepted";
}

}  // namespace

// Attributes that are not options, such as Name, are passed over without a refusal, and the result
// equals a default-constructed set of options.
TEST(TestOptions, AbsentOptionsLeaveEveryRunAsBefore)
{
    EXPECT_EQ(ReadTestOptions({{L"Name", L"Тест"}, {L"Other", L"x"}}), TestOptions());
}

TEST(TestOptions, AllowedValuesAreRead)
{
    TestOptions expected;
    expected.shuffleQuestions = true;
    // A switch written as "0" is accepted and means the same as leaving it out.
    expected.shuffleAnswers = false;
    expected.questionCount = 10;
    expected.timeLimitMinutes = 600;
    expected.marks = TestOptions::Marks{85, 70, 50};
    expected.showMistakes = true;
    expected.keepLeftRuns = true;
    expected.hideCounters = true;
    expected.attempts = 3;
    expected.hideRightAnswers = true;
    expected.password = L"Синица 7";
    EXPECT_EQ(ReadTestOptions({{L"ShuffleQuestions", L"1"},
                               {L"ShuffleAnswers", L"0"},
                               {L"QuestionCount", L"10"},
                               {L"TimeLimit", L"600"},
                               {L"Marks", L"85 70 50"},
                               {L"ShowMistakes", L"1"},
                               {L"KeepLeftRuns", L"1"},
                               {L"HideCounters", L"1"},
                               {L"Attempts", L"3"},
                               {L"HideRightAnswers", L"1"},
                               {L"Password", L"Синица 7"}}),
              expected);
    // The ends of the ranges: 1 and 600 minutes are both allowed, a question count may reach the
    // largest 32-bit value, and marks may span the whole way from 100 down to 0.
    EXPECT_EQ(ReadTestOptions({{L"TimeLimit", L"1"}}).timeLimitMinutes, 1);
    EXPECT_EQ(ReadTestOptions({{L"QuestionCount", L"2147483647"}}).questionCount, 2147483647);
    EXPECT_EQ(ReadTestOptions({{L"Marks", L"100 1 0"}}).marks, (TestOptions::Marks{100, 1, 0}));
}

// Each refusal names the attribute, the value and what the attribute allows.
TEST(TestOptions, ValuesNotAllowedAreRefusedWithWhatIsAllowed)
{
    // These are only beginnings of the message tail, each starting with the quote that closes the
    // refused value. The attribute and the value are put in front when the cases are compared.
    const std::wstring switchAllowed = L"\" не подходит: допускается \"1\"";
    const std::wstring minutes = L"\" не подходит: допускается целое число минут от 1 до 600, записанное одними цифрами";
    const std::wstring count = L"\" не подходит: допускается целое число вопросов от 1, записанное одними цифрами";
    const std::wstring marks = L"\" не подходит: допускаются три целых числа процентов";
    struct Case { std::wstring attribute; std::wstring value; std::wstring start; };
    // The cases sit just past each rule: 601 is one over the limit, 2147483648 one over 32 bits,
    // and "85 85 50" fails because each mark must be lower than the one before. Signs, leading or
    // trailing blanks, a doubled space and commas are refused as well, so nothing is trimmed or
    // guessed.
    const Case cases[] = {
        {L"ShuffleQuestions", L"да", switchAllowed},
        {L"ShuffleQuestions", L"", switchAllowed},
        {L"ShuffleAnswers", L"true", switchAllowed},
        {L"ShowMistakes", L"01", switchAllowed},
        {L"ShowMistakes", L" 1", switchAllowed},
        {L"KeepLeftRuns", L"2", switchAllowed},
        {L"HideCounters", L"yes", switchAllowed},
        {L"HideRightAnswers", L"да", switchAllowed},
        {L"Attempts", L"0", L"\" не подходит: допускается целое число попыток от 1, записанное одними цифрами"},
        {L"Attempts", L"два", L"\" не подходит: допускается целое число попыток от 1"},
        {L"Password", L"", L"\" не подходит: допускается непустой пароль"},
        {L"TimeLimit", L"0", minutes},
        {L"TimeLimit", L"601", minutes},
        {L"TimeLimit", L"1.5", minutes},
        {L"TimeLimit", L"-5", minutes},
        {L"TimeLimit", L"+5", minutes},
        {L"TimeLimit", L"10 ", minutes},
        {L"TimeLimit", L"99999999999", minutes},
        {L"QuestionCount", L"0", count},
        {L"QuestionCount", L"", count},
        {L"QuestionCount", L"пять", count},
        {L"QuestionCount", L"2147483648", count},
        {L"Marks", L"85 70", marks},
        {L"Marks", L"85 70 50 30", marks},
        {L"Marks", L"50 70 85", marks},
        {L"Marks", L"85 85 50", marks},
        {L"Marks", L"101 70 50", marks},
        {L"Marks", L"85  70 50", marks},
        {L"Marks", L"85,70,50", marks},
        {L"Marks", L"", marks},
    };
    for (const Case& c : cases) {
        const std::wstring refusal = RefusalOf({{c.attribute, c.value}});
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with" and anything else is npos.
        EXPECT_EQ(refusal.rfind(L"атрибут \"" + c.attribute + L"\" = \"" + c.value + c.start, 0), 0u)
            << testing::PrintToString(refusal);
    }
    // One refusal is compared whole, since the cases above check only how the text begins.
    EXPECT_EQ(RefusalOf({{L"Marks", L"70 85 50"}}),
              L"атрибут \"Marks\" = \"70 85 50\" не подходит: допускаются три целых числа процентов от 0 до 100 через "
              L"пробел, каждое меньше предыдущего: нижние границы оценок 5, 4 и 3, например \"85 70 50\"");
}

// The bounds are inclusive: with 85, 70, 50 a share of 85 earns a 5 and 84 a 4. Below the last
// bound the mark is 2, so 49 gives 2.
TEST(TestOptions, MarksAreTheHighestWhoseLowestShareIsReached)
{
    const TestOptions::Marks marks = {85, 70, 50};
    struct Case { std::int32_t share; std::int32_t mark; };
    const Case cases[] = {{100, 5}, {85, 5}, {84, 4}, {70, 4}, {69, 3}, {50, 3}, {49, 2}, {0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(MarkFor(marks, c.share), c.mark) << c.share;
    EXPECT_EQ(MarkFor({100, 99, 0}, 0), 3) << "a lowest share of 0 is always reached";
}

// Asking for more questions than there are, 9 of 4, gives all of them and is not an error. An
// empty test gives an empty order.
TEST(QuestionOrder, WithoutOptionsEveryQuestionInFileOrder)
{
    std::mt19937 engine(1);
    EXPECT_EQ(ChooseQuestionOrder(4, TestOptions(), engine), (std::vector<std::size_t>{0, 1, 2, 3}));
    TestOptions more;
    more.questionCount = 9;
    EXPECT_EQ(ChooseQuestionOrder(4, more, engine), (std::vector<std::size_t>{0, 1, 2, 3})) << "all of a smaller test";
    EXPECT_TRUE(ChooseQuestionOrder(0, more, engine).empty());
}

namespace {

// The orders a choice of four gives over many seeds, each holding every position once.
std::set<std::vector<std::size_t>> OrdersOfFour(const std::function<std::vector<std::size_t>(std::mt19937&)>& choose)
{
    std::set<std::vector<std::size_t>> orders;
    // Fixed seeds make the outcome repeatable. There are enough of them for each of the 24
    // possible orders to turn up.
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 engine(seed);
        std::vector<std::size_t> order = choose(engine);
        // Stored before sorting, because sorting turns every order into 0, 1, 2, 3. The set keeps
        // repeated orders once, so its size is the number of different orders seen.
        orders.insert(order);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
    }
    return orders;
}

}  // namespace

// Over many seeds: every question once, each order turns up, and a drawn pool is a set
// of distinct questions in file order unless shuffled, each question drawn sometime.
TEST(QuestionOrder, ShuffledAndDrawnOrdersUseEveryQuestionOnce)
{
    TestOptions shuffled;
    shuffled.shuffleQuestions = true;
    TestOptions drawn;
    drawn.questionCount = 2;
    // Draws two questions like the one above, and shuffles them too.
    TestOptions both = drawn;
    both.shuffleQuestions = true;
    // Four questions can stand in 4 * 3 * 2 * 1 = 24 orders.
    EXPECT_EQ(OrdersOfFour([&](std::mt19937& engine) { return ChooseQuestionOrder(4, shuffled, engine); }).size(), 24u)
        << "every order of four questions";
    std::set<std::size_t> drawnQuestions;
    bool bothOutOfOrder = false;
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 engine(seed);
        const std::vector<std::size_t> pool = ChooseQuestionOrder(4, drawn, engine);
        ASSERT_EQ(pool.size(), 2u);
        EXPECT_LT(pool[0], pool[1]) << "distinct, in file order";
        drawnQuestions.insert(pool.begin(), pool.end());

        // Goes on with the same engine, so this draw is independent of the one above and need not
        // pick the same two questions.
        const std::vector<std::size_t> shuffledPool = ChooseQuestionOrder(4, both, engine);
        ASSERT_EQ(shuffledPool.size(), 2u);
        EXPECT_NE(shuffledPool[0], shuffledPool[1]);
        // A shuffled pair may well come out in file order for a given seed, so this cannot be
        // demanded each time. It is enough that one seed gives the reverse.
        bothOutOfOrder = bothOutOfOrder || shuffledPool[0] > shuffledPool[1];
    }
    EXPECT_EQ(drawnQuestions.size(), 4u);
    EXPECT_TRUE(bothOutOfOrder);
}

// Without the option the engine has no influence on the order. With it, all 24 orders of four
// answers appear, and a question without answers gives an empty order.
TEST(AnswerOrder, InFileOrderUnlessShuffled)
{
    std::mt19937 engine(1);
    EXPECT_EQ(ChooseAnswerOrder(4, TestOptions(), engine), (std::vector<std::size_t>{0, 1, 2, 3}));
    TestOptions shuffled;
    shuffled.shuffleAnswers = true;
    EXPECT_EQ(OrdersOfFour([&](std::mt19937& seeded) { return ChooseAnswerOrder(4, shuffled, seeded); }).size(), 24u)
        << "every order of four answers";
    EXPECT_TRUE(ChooseAnswerOrder(0, shuffled, engine).empty());
}

// Questions of two, three and five answers, drawn two at a time: every asked question
// carries an order of its own answers, whichever questions were drawn.
TEST(ArrangedRun, EachAskedQuestionWithAnOrderOfItsOwnAnswers)
{
    const std::vector<QuestionShape> shapes = {{2}, {3}, {5}};
    std::mt19937 plain(1);
    // With default options the run is the file itself: each question in turn, with its answers
    // counted up from 0. The engine is needed for the call but does not show in the result.
    EXPECT_EQ(ArrangeRun(shapes, TestOptions(), plain),
              (std::vector<AskedQuestion>{{0, {0, 1}}, {1, {0, 1, 2}}, {2, {0, 1, 2, 3, 4}}}));
    TestOptions options;
    options.questionCount = 2;
    options.shuffleQuestions = true;
    options.shuffleAnswers = true;
    std::set<std::size_t> asked;
    for (unsigned seed = 0; seed < 50; ++seed) {
        std::mt19937 engine(seed);
        const std::vector<AskedQuestion> run = ArrangeRun(shapes, options, engine);
        ASSERT_EQ(run.size(), 2u);
        for (const AskedQuestion& question : run) {
            std::vector<std::size_t> answers = question.answers;
            std::sort(answers.begin(), answers.end());
            // The positions 0 to n - 1 for this question's own answer count. Equality after
            // sorting proves a permutation: the question with five answers must yield 0 to 4, each
            // once, and never the count of a neighbour.
            std::vector<std::size_t> all(shapes[question.question].answers);
            std::iota(all.begin(), all.end(), std::size_t{0});
            EXPECT_EQ(answers, all) << "question " << question.question << ", seed " << seed;
            asked.insert(question.question);
        }
        // A fresh engine is needed because the first call has already advanced the other one.
        // Equal runs show that the seed alone decides the arrangement.
        std::mt19937 again(seed);
        EXPECT_EQ(ArrangeRun(shapes, options, again), run) << "one seed, one run";
    }
    // Two are drawn each time, yet over the seeds all three questions must have been asked.
    EXPECT_EQ(asked.size(), 3u);
}

// A run of a test with a section and kinds: the section gives its count, an order's items
// and a matching's right items come in another order than the file's, without options.
TEST(ArrangedRun, DrawsFromTheSectionsAndShufflesTheItemsOfTheKinds)
{
    // The third value is the index of the question's section, the fourth the number of right items
    // of a matching. The first two questions share section 0; the matching belongs to none.
    const std::vector<QuestionShape> shapes = {
        {3, QuestionKind::Order, 0}, {2, QuestionKind::Single, 0}, {4, QuestionKind::Matching, std::nullopt, 3}};
    const std::vector<TestSection> sections = {{L"Раздел", 1}};
    for (unsigned seed = 0; seed < 30; ++seed) {
        std::mt19937 engine(seed);
        const std::vector<AskedQuestion> run = ArrangeRun(shapes, TestOptions(), engine, sections);
        // One question from the section, which asks for 1, and the one outside it: 1 + 1 = 2.
        ASSERT_EQ(run.size(), 2u);
        EXPECT_LT(run[0].question, 2u) << "one of the section";
        EXPECT_EQ(run[1].question, 2u) << "the question without a section";
        // The draw decides which check applies. An order's three items must never stand as in the
        // file, while the single choice keeps its order because shuffling answers was not asked
        // for.
        if (run[0].question == 0)
            EXPECT_NE(run[0].answers, (std::vector<std::size_t>{0, 1, 2})) << "seed " << seed;
        else
            EXPECT_EQ(run[0].answers, (std::vector<std::size_t>{0, 1}));
        // Of a matching only the right items are mixed. The left ones keep the file's order, so
        // mixing one side is enough to hide the pairs.
        EXPECT_EQ(run[1].answers, (std::vector<std::size_t>{0, 1, 2, 3}));
        EXPECT_EQ(run[1].matchItems.size(), 3u);
        EXPECT_NE(run[1].matchItems, (std::vector<std::size_t>{0, 1, 2}));
    }
}

// RightAnswer is a place counted from 1 and has to be rewritten when the answers move, while
// Number keeps the place in the file. If the fourth answer comes first, RightAnswer becomes 1 and
// Answers[0].Number stays 4.
TEST(ShuffledAnswers, TheRightNumberFollowsTheRightAnswer)
{
    TestOptions shuffled;
    shuffled.shuffleAnswers = true;
    for (unsigned seed = 0; seed < 50; ++seed) {
        Question question;
        for (int number = 1; number <= 5; ++number) {
            Answer answer;
            answer.SetText(L"Ответ " + std::to_wstring(number));
            question.AddAnswer(answer);
        }
        question.SetRightAnswer(L"4");
        std::mt19937 engine(seed);
        question.ArrangeAnswers(ChooseAnswerOrder(question.Answers.size(), shuffled, engine));
        // Must hold before the lines below use RightAnswer - 1 as an index; a lost right answer
        // would otherwise read before the first element.
        ASSERT_GE(question.RightAnswer, 1);
        EXPECT_EQ(question.Answers[question.RightAnswer - 1].Text, L"Ответ 4");
        EXPECT_EQ(question.Answers[question.RightAnswer - 1].Number, 4);
    }
    // Right answer 0 names no answer, so rearranging must not turn it into a valid place.
    Question none;
    Answer answer;
    none.AddAnswer(answer);
    none.AddAnswer(answer);
    none.SetRightAnswer(L"0");
    std::mt19937 engine(3);
    none.ArrangeAnswers(ChooseAnswerOrder(none.Answers.size(), shuffled, engine));
    EXPECT_EQ(none.RightAnswer, 0) << "a number that names no answer still names none";
}

// These tests work on the process-wide g_test and g_results. The state is reset before as well as
// after, so a run left behind by another test cannot leak in, nor this one out.
class TimedRunTest : public testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    // A test of three questions of two answers each, the first answer right.
    void LoadTimedTest(std::int32_t minutes, bool showMistakes)
    {
        g_test.SetName(L"Время");
        for (int number = 1; number <= 3; ++number) {
            Question question;
            question.SetText(L"Вопрос " + std::to_wstring(number));
            question.SetRightAnswer(L"1");
            for (const wchar_t* text : {L"да", L"нет"}) {
                Answer answer;
                answer.SetText(text);
                question.AddAnswer(answer);
            }
            g_test.AddQuestion(question);
        }
        // The options are set before Start, so the run begins with them already in force.
        g_test.Options.timeLimitMinutes = minutes;
        g_test.Options.showMistakes = showMistakes;
        g_test.Start();
    }
};

// Follows one run through its last millisecond: time is up at exactly 0, not at 1, and the ending
// is reported by a single call.
TEST_F(TimedRunTest, TheTimeLeftCountsDownByTheRunClockAndTheEndComesAtZero)
{
    // Created before the test is started, so that the start of the run is taken from this clock
    // and the time left depends only on Advance.
    TestClock clock(LocalTime(2026, 12, 26, 10, 0, 0));
    LoadTimedTest(2, true);
    // Two minutes are 120,000 ms. After 119,999 of them 1 ms is left and the run must still go on.
    EXPECT_EQ(g_test.TimeLeft(), 120'000u);
    clock.Advance(119'999);
    EXPECT_EQ(g_test.TimeLeft(), 1u);
    EXPECT_FALSE(g_test.EndWhenTimeIsUp());
    EXPECT_TRUE(g_test.HasCurrent());
    clock.Advance(1);
    EXPECT_EQ(g_test.TimeLeft(), 0u);
    ASSERT_TRUE(g_test.EndWhenTimeIsUp());

    EXPECT_FALSE(g_test.HasCurrent());
    EXPECT_TRUE(g_test.TimedOut);
    // Nothing was answered, and questions left open when the time runs out count as wrong.
    EXPECT_EQ(g_test.WrongCount, 3);
    // The record holds no right answers, the moment of the end, 120 seconds taken, and 0 as the
    // chosen answer of each question. Members not listed here have their defaults, so the
    // comparison also rules out extra data such as points.
    EXPECT_EQ(g_results.tries[L"Время"],
              (std::vector<TryRecord>{{0, L"2026-12-26T10:02:00", 120, std::vector<GivenAnswer>{{1, 0}, {2, 0}, {3, 0}}}}));
    EXPECT_EQ(g_test.Mistakes.size(), 3u);
    // An absent value stands for a question that was never answered, which differs from an answer
    // with empty text.
    EXPECT_EQ(g_test.Mistakes[0], (Mistake{L"Вопрос 1", std::nullopt, ShownAnswer{L"да", L""}}));
    clock.Advance(5'000);
    EXPECT_FALSE(g_test.EndWhenTimeIsUp()) << "a finished run ends once";
    EXPECT_EQ(g_results.GetTryCount(L"Время"), 1u);
}

TEST_F(TimedRunTest, WithoutATimeLimitThereIsNoTimeLeftAndNoEnd)
{
    TestClock clock(LocalTime(2026, 12, 26, 10, 0, 0));
    LoadTimedTest(1, false);
    // Removed only after the start: the limit is looked up at each question about the time, so the
    // running test loses it at once.
    g_test.Options.timeLimitMinutes.reset();
    // A whole day, far past the one minute the run began with.
    clock.Advance(24ull * 60 * 60 * 1000);
    EXPECT_EQ(g_test.TimeLeft(), std::nullopt);
    EXPECT_FALSE(g_test.EndWhenTimeIsUp());
    EXPECT_TRUE(g_test.HasCurrent());
}

// The run ends just as in the test of the countdown, with three questions wrong, but without the
// option no mistakes are stored and no review is offered.
TEST_F(TimedRunTest, MistakesAreKeptOnlyWhenTheTestOffersTheirReview)
{
    TestClock clock(LocalTime(2026, 12, 26, 10, 0, 0));
    LoadTimedTest(1, false);
    clock.Advance(60'000);
    ASSERT_TRUE(g_test.EndWhenTimeIsUp());
    EXPECT_TRUE(g_test.Mistakes.empty());
    EXPECT_FALSE(g_test.OffersReview());
}

// Over many seeds: every question without a section is asked, each section gives its
// count of distinct questions of its own, each of them drawn sometime, and the pool
// option draws from what the sections leave.
TEST(QuestionOrder, SectionsGiveTheirCountAndTheRestIsAlwaysAsked)
{
    using Positions = std::vector<std::size_t>;
    // Position in the test to index of the section: 1, 3 and 4 belong to the first, 2 and 6 to the
    // second, and 0 and 5 to none.
    const std::vector<std::optional<std::size_t>> sectionOf = {std::nullopt, 0, 1, 0, 0, std::nullopt, 1};
    const std::vector<TestSection> sections = {{L"Алгебра", 2}, {L"Геометрия", 1}};
    TestOptions drawn;
    drawn.questionCount = 3;
    std::set<std::size_t> drawnOfSections;
    std::set<Positions> pools;
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 engine(seed);
        // Default options leave the sections alone to decide the number: 2 without a section, 2
        // from the first and 1 from the second, 5 in all.
        const Positions order = ChooseQuestionOrder(sectionOf, sections, TestOptions(), engine);
        ASSERT_EQ(order.size(), 5u);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "in file order";
        // Both questions outside the sections must be there every time, once each.
        EXPECT_EQ(std::count(order.begin(), order.end(), 0u) + std::count(order.begin(), order.end(), 5u), 2);
        std::size_t algebra = 0;
        std::size_t geometry = 0;
        for (const std::size_t position : order) {
            // Comparing with an optional that holds 0 keeps section 0 apart from "no section",
            // which a plain test for a nonzero value would mix up.
            algebra += sectionOf[position] == std::optional<std::size_t>(0) ? 1 : 0;
            geometry += sectionOf[position] == std::optional<std::size_t>(1) ? 1 : 0;
            if (sectionOf[position])
                drawnOfSections.insert(position);
        }
        EXPECT_EQ(algebra, 2u);
        EXPECT_EQ(geometry, 1u);
        // Looks at neighbours only, which finds every duplicate because the order was just checked
        // to be sorted.
        EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end()) << "distinct";
        // With a count of 3 the draw is made twice: first the sections give their five, then three
        // of those are kept. Here even a question outside the sections may be left out.
        pools.insert(ChooseQuestionOrder(sectionOf, sections, drawn, engine));
    }
    EXPECT_EQ(drawnOfSections, (std::set<std::size_t>{1, 2, 3, 4, 6}));
    for (const Positions& pool : pools)
        EXPECT_EQ(pool.size(), 3u);
    // Up to 29 different sets of three can come out of these sections, so more than 10 shows a
    // real draw without depending on each one appearing.
    EXPECT_GT(pools.size(), 10u) << "three of the five asked, drawn";
}

// Two engines with one seed give equal orders only if both overloads draw from them in the same
// way. The section list is empty and none of the five questions names one, so the result must
// match the plain call.
TEST(QuestionOrder, WithoutSectionsTheDrawIsAsBefore)
{
    TestOptions both;
    both.questionCount = 3;
    both.shuffleQuestions = true;
    for (unsigned seed = 0; seed < 20; ++seed) {
        std::mt19937 plain(seed);
        std::mt19937 withNone(seed);
        EXPECT_EQ(ChooseQuestionOrder(5, both, plain),
                  ChooseQuestionOrder(std::vector<std::optional<std::size_t>>(5), {}, both, withNone));
    }
}

// Names are matched exactly, case included: "а" does not find "А". An empty or unknown name gives
// no index, and such a question is then treated as standing outside the sections.
TEST(QuestionOrder, SectionIndicesFollowTheNames)
{
    const std::vector<TestSection> sections = {{L"А", 1}, {L"Б", 2}};
    EXPECT_EQ(SectionIndices({L"Б", L"", L"А", L"В", L"а"}, sections),
              (std::vector<std::optional<std::size_t>>{1, std::nullopt, 0, std::nullopt, std::nullopt}));
}

// An order's items and a matching's right items are never shown in the file's order,
// which is the right answer, and every other order turns up.
TEST(ShuffledOrder, IsNeverTheFilesOrder)
{
    const std::vector<std::size_t> fileOrder = {0, 1, 2, 3};
    const std::set<std::vector<std::size_t>> orders =
        OrdersOfFour([](std::mt19937& engine) { return ChooseShuffledOrder(4, engine); });
    // The 24 orders of four items less the file's own.
    EXPECT_EQ(orders.size(), 23u);
    EXPECT_EQ(orders.count(fileOrder), 0u);
    std::mt19937 engine(5);
    // Two items have just one other order, so the result is fixed for any seed. A single item has
    // no other order and comes back as it is, which a shuffle repeated until the order differs
    // would never manage.
    EXPECT_EQ(ChooseShuffledOrder(2, engine), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(ChooseShuffledOrder(1, engine), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(ChooseShuffledOrder(0, engine).empty());
    EXPECT_EQ(OrdersOfFour([](std::mt19937& seeded) {
                  return ChooseAnswerOrder(QuestionKind::Order, 4, TestOptions(), seeded);
              }).size(),
              23u)
        << "an order's items shuffled without the option";
    // Kinds whose order is not the answer stay in file order unless the option asks for shuffling.
    EXPECT_EQ(ChooseAnswerOrder(QuestionKind::Multiple, 4, TestOptions(), engine), fileOrder);
}
