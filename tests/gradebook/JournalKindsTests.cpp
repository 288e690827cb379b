// The journal of tests with questions of every kind and with points, and the journal of
// a class whose tests have neither, which stays byte for byte what it always was.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Error.h"
#include "gradebook/ClassResults.h"
#include "gradebook/QuestionAnalysis.h"
#include "tests/gradebook/ComposedReports.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TestClock.h"

namespace {

const SYSTEMTIME kMade = LocalTime(2026, 12, 26, 9, 5, 0);

TryRecord Run(std::int32_t right, std::wstring date, std::optional<std::int32_t> seconds,
              std::optional<std::vector<GivenAnswer>> answers, bool left = false)
{
    TryRecord run{right, std::move(date), seconds, std::move(answers)};
    run.left = left;
    return run;
}

// A class of single choice tests as every journal so far held: runs with and without
// their answers, a left run, a test with marks and pictures, a test without its file,
// learners on and off the class list.
ClassResults SingleChoiceClass()
{
    TestKey nature{{{L"Кто живёт в воде?", 2, {{L"Заяц", L""}, {L"Окунь", L""}, {L"", L"bird.bmp", "BM<bird>"}}},
                    {L"Сколько лап у жука?", 1, {{L"6", L""}, {L"8", L""}}},
                    {L"Зимой медведь…", 3, {{L"охотится", L""}, {L"ловит рыбу", L""}, {L"спит", L""}}}},
                   {}};
    nature.options.marks = TestOptions::Marks{90, 70, 50};
    std::vector<LearnerResults> learners = {
        {L"Иванова Анна",
         {{L"Природа", TestRuns{3, {Run(1, L"", std::nullopt, std::nullopt),
                                    Run(2, L"2026-12-20T10:15:00", 245, std::vector<GivenAnswer>{{1, 2}, {2, 2}, {3, 3}})}}},
          {L"Без файла", TestRuns{4, {Run(3, L"2026-12-21T09:00:00", 60, std::vector<GivenAnswer>{{1, 1}})}}}}},
        {L"Петров Пётр",
         {{L"Природа", TestRuns{3, {Run(0, L"2026-12-20T10:20:00", 30,
                                        std::vector<GivenAnswer>{{1, 3}, {2, 0}, {3, 0}}, true),
                                    Run(3, L"2026-12-22T11:00:00", 3725,
                                        std::vector<GivenAnswer>{{3, 3}, {1, 2}, {2, 1}})}}}}},
        {L"=Сидоров;\"К\"", {{L"Природа", TestRuns{3, {Run(1, L"2026-12-20T10:30:00", 59,
                                                          std::vector<GivenAnswer>{{1, 1}, {2, 1}, {3, 1}})}}}}},
    };
    JoinClassList(learners, ClassList{{L"Иванова Анна", L"Петров Пётр", L"Яковлева Дарья"}, false});
    ClassResults results = GatherClass(std::move(learners), {}, {});
    results.testKeys.emplace(L"Природа", nature);
    return results;
}

std::string ExpectedBytes(const std::wstring& name) { return ReadBytes(WindowsPathOf(EXPECTED_UNIX_FOLDER) + name); }

}  // namespace

// The pages and the table as the journal made them before tests had points or other
// kinds of question, kept in files beside the tests.
TEST(SingleChoiceJournal, IsTheSameToTheByteAsEver)
{
    const ClassResults results = SingleChoiceClass();
    EXPECT_EQ(PageBytes(results, L"D:\\7Б\\", kMade), ExpectedBytes(L"single-choice-class.html"));
    EXPECT_EQ(TableBytes(results), ExpectedBytes(L"single-choice-class.csv"));
}

namespace {

AnswerKey Text(std::wstring text) { return {std::move(text), L""}; }

AcceptedAnswer Accepted(std::wstring text, std::int32_t weight = 100) { return {std::move(text), std::nullopt, weight}; }

// A question of every kind: which of them are fish (1 and 3), a calf's name, a spider's
// legs, whose class each animal is, and a butterfly's life in its order.
TestKey EveryKind()
{
    QuestionKey multiple{L"Какие из них — рыбы?", 0, {Text(L"Окунь"), Text(L"Дельфин"), Text(L"Акула")},
                         QuestionKind::Multiple, 2};
    multiple.right = {QuestionKind::Multiple, {1, 3}};
    QuestionKey text{L"Детёныш коровы — это…", 0, {Text(L"телёнок"), Text(L"бычок")}, QuestionKind::Text, 1};
    text.right = {QuestionKind::Text, {}, {Accepted(L"телёнок"), Accepted(L"бычок", 50)}};
    QuestionKey number{L"Сколько ног у паука?", 0, {Text(L"")}, QuestionKind::Number, 1};
    number.right = {QuestionKind::Number, {}, {{L"", NumberRange{8, 8}}}};
    QuestionKey matching{L"Кто есть кто?", 0, {Text(L"Кит"), Text(L"Окунь"), Text(L"Орёл")}, QuestionKind::Matching, 3};
    matching.right = {QuestionKind::Matching, {}, {}, {L"млекопитающее", L"рыба", L"птица"}, {1, 2, 3}, 0, {1, 2, 3}};
    QuestionKey order{L"Как растёт бабочка?", 0,
                      {Text(L"яйцо"), Text(L"гусеница"), Text(L"куколка"), Text(L"бабочка")}, QuestionKind::Order, 2};
    order.right = {QuestionKind::Order, {}, {}, {}, {}, 4};
    QuestionKey single{L"Кит — это…", 1, {Text(L"млекопитающее"), Text(L"рыба")}};
    single.right = {QuestionKind::Single, {1}};
    TestKey key{{multiple, text, number, matching, order, single}, {}, true};
    return key;
}

// A run that asked the questions in the file's order, with these responses to the five
// of other kinds and that answer to the single choice.
TryRecord AnsweredRun(std::vector<std::wstring> responses, std::int32_t single)
{
    TryRecord run{0, L"", std::nullopt, std::vector<GivenAnswer>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, single}}};
    responses.push_back(L"");
    run.responses = std::move(responses);
    return run;
}

ClassResults ClassOf(std::vector<TryRecord> runs)
{
    std::vector<LearnerResults> learners;
    for (std::size_t index = 0; index < runs.size(); ++index)
        learners.push_back({L"Ученик " + std::to_wstring(index + 10), {{L"Т", TestRuns{6, {runs[index]}}}}});
    return GatherClass(std::move(learners), {}, {});
}

const QuestionFacts& FactsOf(const TestAnalysis& analysis, std::int32_t number)
{
    for (const QuestionFacts& facts : analysis.questions)
        if (facts.number == number)
            return facts;
    throw std::runtime_error("no such question");
}

}  // namespace

// Each kind's wrong responses grouped as its answers are compared: a word whatever its
// case, "ё" and spaces, a number by its value, a set of boxes and an order as a whole,
// a matching pair by pair.
TEST(AnalyseQuestions, GroupsEachKindsWrongResponsesAsTheyAreCompared)
{
    const ClassResults results = ClassOf({
        AnsweredRun({L"1,2", L"Бычок", L"6", L"2,1,3", L"2,1,3,4"}, 2),
        AnsweredRun({L"1", L" бычок  ", L"6,0", L"2,2,3", L"1,2,3,4"}, 1),
        AnsweredRun({L"1,2", L"БЫЧОК", L"шесть", L"1,2,3", L"2,1,3,4"}, 1),
        AnsweredRun({L"1,3", L"тЕлёнок", L"6.", L"2,0,0", L""}, 0),
        AnsweredRun({L"", L"телята", L" 8 ", L"0,0,0", L"4,3,2,1"}, 2),
    });
    const TestAnalysis analysis = AnalyseQuestions(EveryKind(), results, L"Т");
    EXPECT_EQ(analysis.runsWithAnswers, 5u);
    EXPECT_EQ(analysis.runsNotMatching, 0u);
    struct Case {
        std::int32_t question;
        std::size_t right;
        std::size_t unanswered;
        std::vector<WrongResponse> wrong;
    };
    const Case cases[] = {
        {1, 1, 1, {{L"Окунь; Дельфин", 2}, {L"Окунь", 1}}},
        // "бычок" earns half the points: not wholly right.
        {2, 1, 0, {{L"Бычок", 3}, {L"телята", 1}}},
        {3, 1, 0, {{L"6", 3}, {L"шесть", 1}}},
        {4, 1, 1, {{L"Кит → рыба", 3}, {L"Окунь → млекопитающее", 1}}},
        {5, 1, 1, {{L"1. гусеница; 2. яйцо; 3. куколка; 4. бабочка", 2}, {L"1. бабочка; 2. куколка; 3. гусеница; 4. яйцо", 1}}},
    };
    for (const Case& c : cases) {
        const QuestionFacts& facts = FactsOf(analysis, c.question);
        EXPECT_EQ(facts.asked, 5u) << c.question;
        EXPECT_EQ(facts.right, c.right) << c.question;
        EXPECT_EQ(facts.unanswered, c.unanswered) << c.question;
        EXPECT_EQ(facts.commonWrongResponses, c.wrong) << c.question;
    }
    const QuestionFacts& single = FactsOf(analysis, 6);
    EXPECT_EQ(single.right, 2u);
    EXPECT_EQ(single.commonWrong, 2);
    EXPECT_TRUE(single.commonWrongResponses.empty());
}

namespace {

TryRecord PointsRun(std::int32_t right, double points, std::int32_t maxPoints)
{
    TryRecord run{right};
    run.points = points;
    run.maxPoints = maxPoints;
    return run;
}

// Иванова's first run earned the larger share of the points with fewer right answers;
// Петров ran the test once before it counted points.
ClassResults PointsClass()
{
    TestKey key;
    key.options.marks = TestOptions::Marks{90, 70, 50};
    key.countsPoints = true;
    ClassResults results = GatherClass(
        {{L"Иванова", {{L"Т", TestRuns{10, {PointsRun(8, 17.5, 20), PointsRun(9, 16, 20)}}}}},
         {L"Петров", {{L"Т", TestRuns{10, {TryRecord{9}, PointsRun(4, 0.33, 21)}}}}},
         {L"Сидоров", {{L"Старый", TestRuns{5, {TryRecord{5}}}}}}},
        {}, {});
    results.testKeys.emplace(L"Т", key);
    return results;
}

}  // namespace

TEST(PointsJournal, PicksTheBestRunByItsShareOfThePoints)
{
    const std::optional<RunPicks> picks = PickRuns(PointsClass().learners[0].tests.at(L"Т"));
    ASSERT_TRUE(picks);
    EXPECT_EQ(picks->best, 0u);
    // A run before the test counted points is compared by its share of right answers.
    const std::optional<RunPicks> mixed = PickRuns(TestRuns{10, {PointsRun(7, 12, 20), TryRecord{7}, PointsRun(9, 13, 20)}});
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->best, 1u);
}

TEST(PointsJournal, ShareAndMarkAreOfThePointsWhereTheRunCountsThem)
{
    struct Case {
        TryRecord run;
        std::optional<std::int64_t> percent;
        std::optional<std::int32_t> mark;
    };
    const Case cases[] = {
        {PointsRun(8, 17.5, 20), 88, 4},
        {PointsRun(10, 18, 20), 90, 5},
        {PointsRun(0, 0, 20), 0, 2},
        {PointsRun(1, 0.33, 21), 2, 2},
        {PointsRun(0, 0, 0), std::nullopt, std::nullopt},
        {TryRecord{9}, 90, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentOfRun(c.run, 10), c.percent) << c.run.points.value_or(-1);
        EXPECT_EQ(MarkOfRun(TestOptions::Marks{90, 70, 50}, c.run, 10), c.mark) << c.run.points.value_or(-1);
    }
}

TEST(PointsJournal, RunsShowTheirPointsAsTheirEndSaidThem)
{
    const std::wstring page = PageOf(PointsClass(), L"C:\\", kMade);
    EXPECT_NE(page.find(L"<tr><td>Иванова</td><td>2</td><td>Баллы: 17,5 из 20</td><td>Баллы: 17,5 из 20</td>"
                        L"<td>Баллы: 16 из 20</td><td><span class=\"bar\"><span style=\"width: 80%\"></span></span>"
                        L"80\u00A0%</td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>2</td><td>9 из 10</td><td>9 из 10</td><td>Баллы: 0,3 из 21</td>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<th>Доля баллов в последней попытке</th>"), std::wstring::npos);
    EXPECT_NE(page.find(L"<th>Правильных ответов</th><th>Баллы</th><th>Доля баллов</th>"), std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Иванова</td><td>1</td><td>—</td><td>—</td><td>8 из 10</td><td>17,5 из 20</td>"
                        L"<td>88\u00A0%</td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Петров</td><td>1</td><td>—</td><td>—</td><td>9 из 10</td><td>—</td><td>90\u00A0%</td>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"ниже — 2; по доле баллов.</p>"), std::wstring::npos);
    EXPECT_NE(page.find(L"у тестов с баллами — доля баллов"), std::wstring::npos);
    // The overview: the last runs' shares of the points, on their marks' colours.
    EXPECT_NE(page.find(L"<tr><td>Иванова</td><td class=\"none\">не проходил</td><td class=\"mark-4\">80\u00A0%"
                        L"<span class=\"mark\">4</span></td></tr>"),
              std::wstring::npos);
    // The test that never counted points keeps its columns.
    EXPECT_EQ(Occurrences(page, L"<th>Доля правильных ответов в последней попытке</th>"), 1u);
}

TEST(PointsJournal, TableAddsThePointsAfterTheColumnsItAlwaysHad)
{
    EXPECT_EQ(TableOf(PointsClass()),
              L"Ученик;Тест;Вопросов;Попытка;Окончена;Длительность, с;Правильных;Доля правильных, %;"
              L"Первая, лучшая или последняя;Прервана;Оценка;Баллы;Из баллов;Доля баллов, %\r\n"
              L"Иванова;Т;10;1;;;8;80;первая, лучшая;;4;17,5;20;88\r\n"
              L"Иванова;Т;10;2;;;9;90;последняя;;4;16;20;80\r\n"
              L"Петров;Т;10;1;;;9;90;первая, лучшая;;5;;;\r\n"
              L"Петров;Т;10;2;;;4;40;последняя;;2;0,33;21;2\r\n"
              L"Сидоров;Старый;5;1;;;5;100;первая, лучшая, последняя;;;;;\r\n");
}

// A run whose record does not fit the test file (which was changed after it) stays out
// of the analysis, whichever question it fails on.
TEST(AnalyseQuestions, PassesOverRunsWhoseResponsesDoNotFitTheTestFile)
{
    TryRecord chosenAnswer = AnsweredRun({L"1", L"a", L"1", L"1,2,3", L"1,2,3,4"}, 1);
    (*chosenAnswer.answers)[0].answer = 2;
    TryRecord noResponses = AnsweredRun({L"1", L"a", L"1", L"1,2,3", L"1,2,3,4"}, 1);
    noResponses.responses.reset();
    TryRecord shortResponses = AnsweredRun({L"1", L"a", L"1", L"1,2,3"}, 1);
    const std::vector<TryRecord> misfits = {
        chosenAnswer,
        noResponses,
        shortResponses,
        AnsweredRun({L"4", L"a", L"1", L"1,2,3", L"1,2,3,4"}, 1),
        AnsweredRun({L"1;3", L"a", L"1", L"1,2,3", L"1,2,3,4"}, 1),
        AnsweredRun({L"1", L"a", L"1", L"1,2", L"1,2,3,4"}, 1),
        AnsweredRun({L"1", L"a", L"1", L"1,2,4", L"1,2,3,4"}, 1),
        AnsweredRun({L"1", L"a", L"1", L"1,2,3", L"1,2,3,5"}, 1),
        AnsweredRun({L"1", L"a", L"1", L"1,2,3", L"1,2,3"}, 1),
    };
    for (std::size_t index = 0; index < misfits.size(); ++index) {
        const TestAnalysis analysis = AnalyseQuestions(EveryKind(), ClassOf({misfits[index]}), L"Т");
        EXPECT_EQ(analysis.runsNotMatching, 1u) << index;
        EXPECT_EQ(analysis.runsWithAnswers, 0u) << index;
    }
    const TestAnalysis fitting = AnalyseQuestions(
        EveryKind(), ClassOf({AnsweredRun({L"1", L"a", L"1", L"1,2,3", L"1,2,3,4"}, 1)}), L"Т");
    EXPECT_EQ(fitting.runsWithAnswers, 1u);
}

TEST(ReportOfKinds, PageListsTheCommonWrongResponsesAndEachLearnersMistakes)
{
    ClassResults results = ClassOf({
        AnsweredRun({L"1,2", L"Бычок", L"6", L"2,1,3", L"2,1,3,4"}, 2),
        AnsweredRun({L"1,2", L"бычок", L"<b>8</b>", L"1,2,3", L"1,2,3,4"}, 1),
        AnsweredRun({L"", L"телёнок", L"8", L"1,2,3", L"1,2,3,4"}, 1),
    });
    results.testKeys.emplace(L"Т", EveryKind());
    const std::wstring page = PageOf(results, L"C:\\", kMade);
    EXPECT_NE(page.find(L"<th>Неверные ответы, которые давали чаще всего</th>"), std::wstring::npos);
    EXPECT_NE(page.find(L"<td>Какие из них — рыбы?</td><td><span class=\"bar\"><span style=\"width: 0%\"></span></span>"
                        L"0\u00A0% <span class=\"when\">(0 из 3)</span></td><td>«Окунь; Дельфин»: 2 из 3<br>без ответа: "
                        L"1 из 3</td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<td>«6»: 1 из 3<br>«&lt;b&gt;8&lt;/b&gt;»: 1 из 3</td>"), std::wstring::npos);
    EXPECT_NE(page.find(L"<td>«Кит → рыба»: 1 из 3<br>«Окунь → млекопитающее»: 1 из 3</td>"), std::wstring::npos);
    EXPECT_NE(page.find(L"<td>«1. гусеница; 2. яйцо; 3. куколка; 4. бабочка»: 1 из 3</td>"), std::wstring::npos);
    // The single choice question keeps its column's one answer.
    EXPECT_NE(page.find(L"<td>«рыба»: 1 из 3</td>"), std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Ученик 10</td><td><div>1. Какие из них — рыбы? — «Окунь; Дельфин»</div><div>2. "
                        L"Детёныш коровы — это… — «Бычок»</div><div>3. Сколько ног у паука? — «6»</div><div>4. Кто есть "
                        L"кто? — «Кит → рыба; Окунь → млекопитающее; Орёл → птица»</div><div>5. Как растёт бабочка? — "
                        L"«1. гусеница; 2. яйцо; 3. куколка; 4. бабочка»</div><div>6. Кит — это… — «рыба»</div></td></tr>"),
              std::wstring::npos);
    EXPECT_NE(page.find(L"<tr><td>Ученик 12</td><td><div>1. Какие из них — рыбы? — нет ответа</div></td></tr>"),
              std::wstring::npos);
}

// Points beyond what the questions were worth are damaged data, as right answers beyond
// the questions are; a run may earn all of them.
TEST(PointsJournal, RunsBeyondTheirPointsAreRefused)
{
    const auto learner = [](TryRecord run) { return LearnerResults{L"Иванова", {{L"Т", TestRuns{10, {run}}}}}; };
    EXPECT_NO_THROW(CheckRunsWithinTheirTests(learner(PointsRun(10, 20, 20))));
    EXPECT_THROW(CheckRunsWithinTheirTests(learner(PointsRun(10, 20.5, 20))), CError);
}
