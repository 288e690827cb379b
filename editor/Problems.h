// The problems pane's findings: exactly what Testpack's pack would refuse and warn about
// in the test as it stands, each tied to the question, the answer and the field it is
// about, so that a double click can take the teacher there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "editor/TestTree.h"

// The fields of the editor's form a finding can be about.
enum class ProblemField { Test, QuestionText, Kind, Points, Answers, AnswerText, RightMark, Match, Number, Weight, Picture };

struct Problem {
    // Pack's message without the line and column of the text, which the teacher never sees.
    std::wstring text;
    // Pack would refuse the test: it cannot be saved.
    bool refusal = false;
    std::optional<std::size_t> question;
    std::optional<std::size_t> answer;
    ProblemField field = ProblemField::Test;
};

// The findings of pack's check of the text, whose tree is given, as a test to be written
// to target (its pictures and its namesakes are looked for beside it): the refusal alone,
// or the warnings.
std::vector<Problem> FindProblems(const std::wstring& text, const TestNode& tree, const std::wstring& target);

// The field a message is about, from the attribute it names.
ProblemField FieldOfMessage(const std::wstring& message, bool aboutAnswer);

// The line of the pane: "Ошибка: ..." or "Предупреждение: ...".
std::wstring ProblemLine(const Problem& problem);
