// The problems pane's findings: pack's own messages, each tied to its question, answer and
// field, numbered among questions and answers whatever else the test holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Problems.h"
#include "editor/TestTree.h"
#include "tests/support/TempFolder.h"

namespace {

// The folder has to end with a separator, since the file name is simply appended. It matters for
// pictures, which are looked for beside the test.
std::vector<Problem> ProblemsOf(const std::wstring& body, const std::wstring& folder)
{
    const std::wstring text = L"<?xml version=\"1.0\"?>\r\n<Test Name=\"Т\">\r\n" + body + L"</Test>\r\n";
    return FindProblems(text, ReadTestTree(text), folder + L"т.tst");
}

// A question without findings. Put before a faulty one, it moves that one to index 1, so a finding
// that always named the first question would be caught.
const std::wstring kGood = L"<Question Text=\"Хорошо\" RightAnswer=\"1\"><Answer Text=\"а\"/><Answer Text=\"б\"/></Question>\r\n";

TEST(Problems, EachFindingNamesItsQuestionAndLeadsToItsField)
{
    const TempFolder folder;
    struct Case {
        const char* what;
        std::wstring body;
        bool refusal;
        // Indexes count from 0 while the messages count from 1: question 1 goes with "Вопрос 2".
        // An empty answer means that the finding concerns the question as a whole.
        std::optional<std::size_t> question;
        std::optional<std::size_t> answer;
        ProblemField field;
        std::wstring start;
    };
    // Each body holds one fault. In the last one the section is the first child, yet the faulty
    // question, third among the children, still has index 1.
    const Case cases[] = {
        {"an empty question text", kGood + L"<Question Text=\"\" RightAnswer=\"1\"><Answer Text=\"а\"/></Question>\r\n",
         true, 1, std::nullopt, ProblemField::QuestionText, L"Вопрос 2: атрибут \"Text\" пуст"},
        {"a right answer that names none", kGood + L"<Question Text=\"в\" RightAnswer=\"5\"><Answer Text=\"а\"/></Question>\r\n",
         true, 1, std::nullopt, ProblemField::RightMark, L"Вопрос 2: \"RightAnswer\" = \"5\" не номер"},
        {"an empty answer", L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/>\r\n<Answer Text=\"\"/></Question>\r\n",
         false, 0, 1, ProblemField::AnswerText, L"Вопрос 1, ответ 2: ответ без текста"},
        {"a missing picture", L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/>\r\n<Answer Image=\"нет.bmp\"/></Question>\r\n",
         false, 0, 1, ProblemField::Picture, L"Вопрос 1, ответ 2: нет файла картинки"},
        {"an element before the questions", L"<Section Name=\"С\" Count=\"1\"/>\r\n" + kGood +
                                                L"<Question Text=\"\" RightAnswer=\"1\"><Answer Text=\"а\"/></Question>\r\n",
         true, 1, std::nullopt, ProblemField::QuestionText, L"Вопрос 2: атрибут \"Text\" пуст"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Problem> problems = ProblemsOf(c.body, folder.Path());
        // Exactly one: a fault isn't reported twice and kGood adds nothing. Being fatal, it also
        // keeps front() off an empty list.
        ASSERT_EQ(problems.size(), 1u);
        const Problem& problem = problems.front();
        EXPECT_EQ(problem.refusal, c.refusal);
        EXPECT_EQ(problem.question, c.question);
        EXPECT_EQ(problem.answer, c.answer);
        EXPECT_EQ(problem.field, c.field);
        // substr stops at the end of a shorter message, which then compares unequal instead of
        // throwing.
        EXPECT_EQ(problem.text.substr(0, c.start.size()), c.start) << testing::PrintToString(problem.text);
    }
}

TEST(Problems, AFindingAboutTheTestItselfNamesNoQuestion)
{
    const TempFolder folder;
    // The limit of 700 is the one fault here; the same test without it has no findings, as the
    // last check shows.
    const std::wstring text = L"<Test Name=\"Т\" TimeLimit=\"700\">" + kGood + L"</Test>";
    const std::vector<Problem> problems = FindProblems(text, ReadTestTree(text), folder / L"т.tst");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].refusal);
    EXPECT_EQ(problems[0].question, std::nullopt);
    EXPECT_EQ(problems[0].field, ProblemField::Test);
    // 37 is the length of the expected beginning, so the two have to change together.
    EXPECT_EQ(problems[0].text.substr(0, 37), L"\"Test\": атрибут \"TimeLimit\" = \"700\" н");
    // A refusal's line begins with this word; the 8 counts its colon and space.
    EXPECT_EQ(ProblemLine(problems[0]).substr(0, 8), L"Ошибка: ");
    EXPECT_TRUE(FindProblems(L"<Test Name=\"Т\">" + kGood + L"</Test>", ReadTestTree(L"<Test Name=\"Т\">" + kGood + L"</Test>"),
                             folder / L"т.tst")
                    .empty());
}

}  // namespace
