// Tests imported from question banks by the real Testpack.exe, loaded by Examdesk's
// loader into its current test and answered through the answers' radio buttons; the
// banks of every kind loaded as their kinds.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "model/ProcessObjects.h"
#include "model/Results.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/packer/TestpackProcess.h"
#include "tests/support/AnswerButtons.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

// The build passes the banks' folder as a Unix path, while Testpack.exe takes Windows paths. Bank
// names are appended to this string with nothing between, so the folder must end with a separator.
const std::wstring kBanksFolder = WindowsPathOf(BANKS_UNIX_FOLDER);

// Loading fills the globals g_test and g_results, which outlive a test, so the fixture resets the
// state after each one.
class ImportedTest : public testing::Test {
protected:
    void TearDown() override { ResetProcessState(); }

    TempFolder folder;
    ParentWindow parent;
};

// Every other question answered right, starting with the first; the rest with another answer.
TEST_F(ImportedTest, LoadsWithoutAMessageAndScoresEachAnswerAgainstTheBanksRightOne)
{
    const struct {
        const wchar_t* bank;
        // The name serves three times: as the .tst file's name, as the name the loaded test must
        // have, and as the key of its tries in g_results. The two names differ, so the first
        // case's try is not counted in the second.
        const wchar_t* name;
        std::size_t questions;
    } cases[] = {{L"aiken-ru.txt", L"aiken-ru", 4}, {L"aiken-en.txt", L"aiken-en", 3}};
    ASSERT_NE(parent.Get(), nullptr) << "no X display for the test windows";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.bank)));
        const std::wstring path = folder / (std::wstring(c.name) + L".tst");
        ASSERT_EQ(RunTestpackProcess({L"import", kBanksFolder + c.bank, path}).status, 0u);
        // Set up after the import and before the load, so that a message shown by the loader is
        // recorded for the check below.
        MessageBoxCatcher boxes;
        TestLoader::LoadTest(path, g_test);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(g_test.Name, c.name);
        ASSERT_EQ(g_test.Questions.size(), c.questions);
        g_test.Start();
        for (std::size_t q = 0; q < c.questions; ++q) {
            Question& question = g_test.Questions[q];
            GiveRadioButtons(parent.Get(), question);
            // RightAnswer counts from 1. The two assertions keep it within the answers before it
            // is used to pick a button.
            const std::int32_t right = question.RightAnswer;
            ASSERT_GE(right, 1);
            ASSERT_LE(right, static_cast<std::int32_t>(question.Answers.size()));
            // A wrong choice is the answer after the right one, wrapping at the end: of 4 answers,
            // right 2 gives 3 and right 4 gives 4 % 4 + 1 = 1. This needs at least two answers,
            // since with one it would give the right answer again.
            const std::int32_t chosen = q % 2 == 0 ? right : right % static_cast<std::int32_t>(question.Answers.size()) + 1;
            // SendMessageW returns once the click has been handled, so the button is already
            // chosen when Answer() runs.
            SendMessageW(question.Answers[chosen - 1].Button.Get(), BM_CLICK, 0, 0);
            ASSERT_TRUE(g_test.Answer());
        }
        // Even indexes are answered right, so an odd count rounds up: 4 questions give 2 right and
        // 2 wrong, 3 give 2 right and 1 wrong.
        const auto rightRuns = static_cast<std::int32_t>((c.questions + 1) / 2);
        EXPECT_EQ(g_test.RightCount, rightRuns);
        EXPECT_EQ(g_test.WrongCount, static_cast<std::int32_t>(c.questions) - rightRuns);
        // Answering the last question must have recorded exactly one try; the assertion also
        // guards the index 0 below.
        ASSERT_EQ(g_results.GetTryCount(c.name), 1u);
        EXPECT_EQ(g_results.tries[c.name][0].rightAnswers, rightRuns);
    }
}

// Each question of the banks of every kind loads as the kind the bank wrote it in.
TEST_F(ImportedTest, BanksOfEveryKindLoadWithoutAMessageAsTheKindsTheyHold)
{
    using Kinds = std::vector<QuestionKind>;
    constexpr QuestionKind single = QuestionKind::Single;
    const struct {
        const wchar_t* bank;
        Kinds kinds;
    } cases[] = {
        {L"gift-ru.txt", {single, single, single, single, single, single, QuestionKind::Text, QuestionKind::Number,
                          QuestionKind::Matching, QuestionKind::Multiple}},
        {L"gift-en.txt", {single, single, single, single, QuestionKind::Text, QuestionKind::Number, QuestionKind::Number,
                          QuestionKind::Matching, QuestionKind::Multiple, single, single}},
        {L"gift-kinds.txt", {single, QuestionKind::Multiple, single, QuestionKind::Text, single, QuestionKind::Number,
                             QuestionKind::Number, QuestionKind::Number, QuestionKind::Matching, QuestionKind::Order}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.bank)));
        // The same file name is used for each bank, so every import after the first must replace
        // the file already there.
        const std::wstring path = folder / L"банк.tst";
        ASSERT_EQ(RunTestpackProcess({L"import", kBanksFolder + c.bank, path}).status, 0u);
        MessageBoxCatcher boxes;
        TestLoader::LoadTest(path, g_test);
        EXPECT_TRUE(boxes.Boxes().empty());
        Kinds kinds;
        for (const Question& question : g_test.Questions)
            kinds.push_back(question.Kind);
        // Comparing whole vectors checks the number of questions and their order along with the
        // kinds.
        EXPECT_EQ(kinds, c.kinds);
    }
}

}  // namespace
