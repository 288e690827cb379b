// The journal of tests with questions of every kind and with points, and the journal of
// a class whose tests have neither, which stays byte for byte what it always was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradebook/ClassResults.h"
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
