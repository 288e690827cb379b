// The edits of a test's tree: the single choice's right answer follows its answer through
// every change, the right marks follow a change of kind, and the lists' lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/QuestionEdits.h"
#include "editor/RecentFiles.h"
#include "editor/TestTree.h"

namespace {

// The braces fill name, attributes and children in that order.
TestNode Answer(const std::wstring& text) { return TestNode{L"Answer", {{L"Text", text}}, {}}; }

// A single choice of answers "а", "б", "в", "г" whose right answer is the given one.
TestNode SingleChoice(const std::wstring& rightAnswer)
{
    // RightAnswer counts from 1 and is kept as text, so "1" means "а", which the edits address as
    // index 0.
    TestNode question{L"Question", {{L"Text", L"Вопрос"}}, {Answer(L"а"), Answer(L"б"), Answer(L"в"), Answer(L"г")}};
    question.SetOrRemove(L"RightAnswer", rightAnswer);
    return question;
}

// The letters in order show which answers are left and where they stand. A blank answer adds
// nothing, so the string is the same before and after one is inserted.
std::wstring Texts(const TestNode& question)
{
    std::wstring texts;
    for (std::size_t a = 0; a < CountAnswers(question); ++a)
        texts += AnswerAt(question, a).Value(L"Text");
    return texts;
}

TEST(QuestionEdits, TheSingleChoicesRightAnswerStaysOnItsAnswer)
{
    struct Case {
        const char* edit;
        std::wstring rightBefore;
        std::function<void(TestNode&)> change;
        std::wstring texts;
        std::wstring rightAfter;
    };
    // The right answer has to be the same letter before and after a move. With "3" it is "в";
    // moving index 2 up gives "авбг", where "в" is second, hence "2". Deleting or unmarking the
    // right answer leaves the value empty rather than passing it to a neighbour, and a move past
    // the end changes nothing.
    const Case cases[] = {
        {"answer added before it", L"2", [](TestNode& q) { AddAnswer(q, std::nullopt); }, L"абвг", L"3"},
        {"answer added after it", L"2", [](TestNode& q) { AddAnswer(q, 2); }, L"абвг", L"2"},
        {"answer before it deleted", L"3", [](TestNode& q) { DeleteAnswer(q, 0); }, L"бвг", L"2"},
        {"it deleted", L"3", [](TestNode& q) { DeleteAnswer(q, 2); }, L"абг", L""},
        {"answer after it deleted", L"1", [](TestNode& q) { DeleteAnswer(q, 3); }, L"абв", L"1"},
        {"it moved up", L"3", [](TestNode& q) { MoveAnswer(q, 2, -1); }, L"авбг", L"2"},
        {"the one above moved down past it", L"3", [](TestNode& q) { MoveAnswer(q, 1, 1); }, L"авбг", L"2"},
        {"others swapped", L"4", [](TestNode& q) { MoveAnswer(q, 0, 1); }, L"бавг", L"4"},
        {"the first moved up", L"1", [](TestNode& q) { MoveAnswer(q, 0, -1); }, L"абвг", L"1"},
        {"another marked right", L"1", [](TestNode& q) { MarkRight(q, 3, true); }, L"абвг", L"4"},
        {"it unmarked", L"2", [](TestNode& q) { MarkRight(q, 1, false); }, L"абвг", L""},
        {"another unmarked", L"2", [](TestNode& q) { MarkRight(q, 0, false); }, L"абвг", L"2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // Built anew for each case, so that no edit carries over into the next.
        TestNode question = SingleChoice(c.rightBefore);
        c.change(question);
        // The inserted answer is empty.
        std::wstring texts = Texts(question);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(question.Value(L"RightAnswer"), c.rightAfter);
    }
}

TEST(QuestionEdits, TheRightMarksFollowAChangeOfKind)
{
    TestNode question = SingleChoice(L"3");
    // The one number on the question turns into a mark on the answer itself: RightAnswer "3" goes,
    // and the answer at index 2 gets Right "1".
    ChangeKind(question, QuestionKind::Multiple);
    EXPECT_EQ(question.Value(L"Kind"), L"Multiple");
    EXPECT_FALSE(question.Has(L"RightAnswer"));
    EXPECT_EQ(AnswerAt(question, 2).Value(L"Right"), L"1");
    // In a multiple choice a mark is added to the others, while in a single choice it replaces the
    // earlier one.
    MarkRight(question, 0, true);
    EXPECT_TRUE(IsMarkedRight(question, 0));
    EXPECT_TRUE(IsMarkedRight(question, 2));

    // Of several marked, the first stays the one right answer.
    ChangeKind(question, QuestionKind::Single);
    EXPECT_FALSE(question.Has(L"Kind"));
    EXPECT_EQ(question.Value(L"RightAnswer"), L"1");
    EXPECT_FALSE(AnswerAt(question, 2).Has(L"Right"));

    // The typed kinds take no marks.
    ChangeKind(question, QuestionKind::Text);
    EXPECT_EQ(question.Value(L"Kind"), L"Text");
    EXPECT_FALSE(question.Has(L"RightAnswer"));
    EXPECT_FALSE(IsMarkedRight(question, 0));
    // The earlier right answer isn't remembered: once a typed kind has dropped it, going back
    // leaves the question with none.
    ChangeKind(question, QuestionKind::Single);
    EXPECT_FALSE(question.Has(L"RightAnswer"));
}

TEST(QuestionEdits, ATypedKindKeepsOneBlankAnswerOfANewQuestion)
{
    TestNode test{L"Test", {}, {}};
    AddQuestion(test, std::nullopt);
    // A reference into the test's children, so no question may be added or deleted while it is in
    // use.
    TestNode& question = QuestionAt(test, 0);
    // A new question starts with two blank answers, and the change to a typed kind removes one of
    // them.
    ChangeKind(question, QuestionKind::Number);
    EXPECT_EQ(CountAnswers(question), 1u);
    // Answers that say something stay, however many.
    AddAnswer(question, 0);
    // Now one answer is filled and one is blank, so the next change has to drop the blank one and
    // keep the "3".
    AnswerAt(question, 0).attributes[L"Value"] = L"3";
    ChangeKind(question, QuestionKind::Text);
    EXPECT_EQ(CountAnswers(question), 1u);
    EXPECT_EQ(AnswerAt(question, 0).Value(L"Value"), L"3");
    const TestNode typed = SingleChoice(L"1");
    TestNode copy = typed;
    ChangeKind(copy, QuestionKind::Text);
    // None of the four is blank, so none is dropped.
    EXPECT_EQ(CountAnswers(copy), 4u);
    // Back to a kind of choices, the blank answers come back.
    ChangeKind(question, QuestionKind::Order);
    // The filled answer stays first, and one blank answer is added after it to make the two that a
    // choice starts with.
    EXPECT_EQ(CountAnswers(question), 2u);
    EXPECT_EQ(AnswerAt(question, 1), (TestNode{L"Answer", {{L"Text", L""}}, {}}));
}

TEST(QuestionEdits, QuestionsMoveAmongQuestionsAndTheTestsOtherElementsStay)
{
    // The section stands between the questions, so question 1 is children[2]: question indexes and
    // child indexes differ from here on.
    TestNode test{L"Test", {{L"Name", L"Т"}}, {}};
    test.children.push_back(TestNode{L"Question", {{L"Text", L"1"}}, {}});
    test.children.push_back(TestNode{L"Section", {{L"Name", L"Алгебра"}}, {}});
    test.children.push_back(TestNode{L"Question", {{L"Text", L"2"}}, {}});
    // The result is the question's new index. The questions trade places around the section, which
    // stays at children[1].
    EXPECT_EQ(MoveQuestion(test, 1, -1), std::optional<std::size_t>(0));
    EXPECT_EQ(test.children[0].Value(L"Text"), L"2");
    EXPECT_EQ(test.children[1].name, L"Section");
    // A move past either end is refused with an empty result.
    EXPECT_EQ(MoveQuestion(test, 0, -1), std::nullopt);
    EXPECT_EQ(MoveQuestion(test, 1, 1), std::nullopt);

    // The copy goes right after its original, and its index is returned.
    EXPECT_EQ(DuplicateQuestion(test, 0), 1u);
    EXPECT_EQ(CountQuestions(test), 3u);
    EXPECT_EQ(QuestionAt(test, 1), QuestionAt(test, 0));
    // A question added at index 2 goes after that one, so it becomes 3.
    EXPECT_EQ(AddQuestion(test, 2), 3u);
    EXPECT_EQ(QuestionAt(test, 3).Value(L"Text"), L"");
    EXPECT_EQ(CountAnswers(QuestionAt(test, 3)), 2u);

    // The result is the question to select next: the one that took the deleted place, or the new
    // last one. Of four, deleting 0 gives 0; of three, deleting the last, 2, gives 1; of two,
    // deleting 1 gives 0; after the last there is none.
    EXPECT_EQ(DeleteQuestion(test, 0), std::optional<std::size_t>(0));
    EXPECT_EQ(DeleteQuestion(test, 2), std::optional<std::size_t>(1));
    EXPECT_EQ(DeleteQuestion(test, 1), std::optional<std::size_t>(0));
    EXPECT_EQ(DeleteQuestion(test, 0), std::nullopt);
    EXPECT_EQ(CountQuestions(test), 0u);
    EXPECT_EQ(test.children.size(), 1u);
    // A new question of an empty test goes after the other elements.
    EXPECT_EQ(AddQuestion(test, std::nullopt), 0u);
    EXPECT_EQ(test.children[1].name, L"Question");
}

TEST(QuestionEdits, TheListsLinesReadAsTheKindReadsItsAnswers)
{
    TestNode question = SingleChoice(L"2");
    // The double space and the line break each have to come out as one space, since the list shows
    // the question on one line.
    question.attributes[L"Text"] = L"Какое  животное\r\nиз этих — млекопитающее, а не рыба?";
    // The index counts from 0 and the line from 1; tabs part the columns. The text is cut to 39
    // characters and the ellipsis, 40 in all. The flag puts "! " in front.
    EXPECT_EQ(QuestionLine(question, 0, false), L"1\tодин\tКакое животное из этих — млекопитающее,…");
    EXPECT_EQ(QuestionLine(question, 4, true), L"! 5\tодин\tКакое животное из этих — млекопитающее,…");
    EXPECT_EQ(AnswerLine(question, 1), L"[верный] б");
    EXPECT_EQ(AnswerLine(question, 0), L"а");

    // Numbers are stored with a point and shown with a comma. A matching answer without Text is
    // shown as a spare, and an order answer gets its place, counted from 1.
    const struct {
        QuestionKind kind;
        TestNode answer;
        std::wstring line;
    } cases[] = {
        {QuestionKind::Number, TestNode{L"Answer", {{L"Value", L"3.5"}, {L"Tolerance", L"0.5"}}, {}}, L"3,5 ± 0,5"},
        {QuestionKind::Number, TestNode{L"Answer", {{L"Min", L"1"}, {L"Max", L"5"}, {L"Weight", L"50"}}, {}},
         L"от 1 до 5 (50 %)"},
        {QuestionKind::Text, TestNode{L"Answer", {{L"Text", L"Москва"}}, {}}, L"Москва"},
        {QuestionKind::Matching, TestNode{L"Answer", {{L"Text", L"Кит"}, {L"Match", L"млекопитающее"}}, {}},
         L"Кит → млекопитающее"},
        {QuestionKind::Matching, TestNode{L"Answer", {{L"Match", L"птица"}}, {}}, L"(лишний) → птица"},
        {QuestionKind::Order, TestNode{L"Answer", {{L"Text", L"Весна"}}, {}}, L"1. Весна"},
        {QuestionKind::Multiple, TestNode{L"Answer", {{L"Image", L"кит.bmp"}, {L"Right", L"1"}}, {}},
         L"[верный] [картинка кит.bmp]"},
    };
    for (const auto& c : cases) {
        TestNode typed{L"Question", {{L"Text", L"В"}}, {c.answer}};
        ChangeKind(typed, c.kind);
        // ChangeKind may rewrite the answers, their right marks among them, so the case's own
        // answer is put back before its line is read.
        typed.children[0] = c.answer;
        EXPECT_EQ(AnswerLine(typed, 0), c.line);
    }
}

TEST(RecentFiles, TheLatestComesFirstOnceAndTheListStaysShort)
{
    const std::vector<std::wstring> five = {L"C:\\1.tst", L"C:\\2.tst", L"C:\\3.tst", L"C:\\4.tst", L"C:\\5.tst"};
    EXPECT_EQ(WithRecentFile({}, L"C:\\1.tst"), std::vector<std::wstring>{L"C:\\1.tst"});
    // Paths are compared without regard to case: the third entry moves to the front in its new
    // spelling, and the list stays at five.
    EXPECT_EQ(WithRecentFile(five, L"c:\\3.TST"),
              (std::vector<std::wstring>{L"c:\\3.TST", L"C:\\1.tst", L"C:\\2.tst", L"C:\\4.tst", L"C:\\5.tst"}));
    // A sixth file pushes out the last, 5.tst.
    EXPECT_EQ(WithRecentFile(five, L"C:\\6.tst"),
              (std::vector<std::wstring>{L"C:\\6.tst", L"C:\\1.tst", L"C:\\2.tst", L"C:\\3.tst", L"C:\\4.tst"}));
    // The digit after & is the menu's access key, counted from 1. An & in the path is doubled, or
    // the menu would take it for another key mark.
    EXPECT_EQ(RecentFileItem(0, L"C:\\Тесты & ответы\\1.tst"), L"&1 C:\\Тесты && ответы\\1.tst");
    WriteRecentFiles(five);
    EXPECT_EQ(ReadRecentFiles(), five);
    // Writing replaces the whole list, so nothing of the five may be read back after an empty one.
    WriteRecentFiles({});
    EXPECT_EQ(ReadRecentFiles(), std::vector<std::wstring>());
}

}  // namespace
