// The edits a teacher makes to a test in the editor, on its tree alone: questions added,
// removed, copied and moved, a question's kind and its answers' right marks changed, and
// the short lines the editor's lists show of them. The numbers of questions and answers
// count from 0 among the elements of their kind.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "editor/TestTree.h"
#include "model/QuestionKinds.h"

// The kinds in the order the editor offers them, with their names for the teacher.
struct KindChoice {
    QuestionKind kind;
    const wchar_t* value;  // of "Kind"; empty for single choice, which carries none
    const wchar_t* caption;
    // The kind in the questions' list, in a word.
    const wchar_t* word;
};
const std::vector<KindChoice>& KindChoices();

// A new test: its name, one question without text, with two empty answers.
TestNode NewTest(const std::wstring& name);

// The positions among the root's children of its "Question" elements.
std::vector<std::size_t> QuestionPositions(const TestNode& root);
std::size_t CountQuestions(const TestNode& root);
TestNode& QuestionAt(TestNode& root, std::size_t question);
const TestNode& QuestionAt(const TestNode& root, std::size_t question);

// Each returns the number of the question to select after it. A new question goes after
// the one given (first in an empty test); a copy right after its original; a question
// moves past its neighbouring question, the test's other elements staying where they are.
std::size_t AddQuestion(TestNode& root, std::optional<std::size_t> after);
std::size_t DuplicateQuestion(TestNode& root, std::size_t question);
// The question before it is selected, or the new first one; an empty test keeps none.
std::optional<std::size_t> DeleteQuestion(TestNode& root, std::size_t question);
// Nothing when it cannot move that way.
std::optional<std::size_t> MoveQuestion(TestNode& root, std::size_t question, int step);

QuestionKind KindOf(const TestNode& question);
// The right marks follow the kind: one right answer of a single choice becomes the one
// marked right of several and back (the first marked when several were), and the kinds
// that take no marks drop them. A typed word or number keeps one blank answer at most; the
// other kinds get blank answers up to the two they need.
void ChangeKind(TestNode& question, QuestionKind kind);

// A matching's right item without a left one is a distractor: an empty left text goes.
void SettleAnswer(TestNode& question, std::size_t answer);

std::size_t CountAnswers(const TestNode& question);
TestNode& AnswerAt(TestNode& question, std::size_t answer);
const TestNode& AnswerAt(const TestNode& question, std::size_t answer);
bool IsMarkedRight(const TestNode& question, std::size_t answer);
// Single choice: marking one answer right takes the mark from the other; unmarking it
// leaves the question without a right answer.
void MarkRight(TestNode& question, std::size_t answer, bool right);

// The answer to select after the edit, as for the questions. The single choice's right
// answer stays the same answer whatever moves or goes before it; removing it removes the
// mark.
std::size_t AddAnswer(TestNode& question, std::optional<std::size_t> after);
std::optional<std::size_t> DeleteAnswer(TestNode& question, std::size_t answer);
std::optional<std::size_t> MoveAnswer(TestNode& question, std::size_t answer, int step);

// The line of the questions' list: its number from 1, its kind, the first words of its
// text, and "!" when the check found a problem in it; tabs between the columns.
std::wstring QuestionLine(const TestNode& question, std::size_t number, bool hasProblem);
// The line of the answers' list: the mark of a right answer and the answer as its kind
// reads it ("Кит → млекопитающее", "3 ± 0,5", "от 1 до 5").
std::wstring AnswerLine(const TestNode& question, std::size_t answer);
