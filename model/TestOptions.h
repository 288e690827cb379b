// The teacher's choices for a test, from optional attributes of its "Test" element, and
// the rules for their values, which the program's loader and Testpack share. A test
// without them runs as tests always have.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/QuestionKinds.h"

struct TestOptions {
    bool shuffleQuestions = false;
    bool shuffleAnswers = false;
    // How many questions a run asks, drawn at random; none: every question.
    std::optional<std::int32_t> questionCount;
    std::optional<std::int32_t> timeLimitMinutes;
    // The lowest shares in per cent for the marks 5, 4 and 3, highest first.
    using Marks = std::array<std::int32_t, 3>;
    std::optional<Marks> marks;
    bool showMistakes = false;
    // A run left before its end is recorded as left, with the answers given so far.
    bool keepLeftRuns = false;
    // The counters show only once the run has ended.
    bool hideCounters = false;
    // How many runs of the test a learner may make, counted from the learner's statistics.
    std::optional<std::int32_t> attempts;
    // The review shows the answers given, not the right ones.
    bool hideRightAnswers = false;
    // Asked before the first question; a run starts only when it is typed as it stands.
    std::optional<std::wstring> password;
    // A question of several answers, a matching and an order earn a share of their points
    // for a response partly right (ScoreResponse).
    bool partCredit = false;
    bool operator==(const TestOptions&) const = default;
};

// The options among the attributes of a "Test" element; the others are left alone.
// Raises CError, with a message that names the attribute, its value and what it
// allows, for a value that is not allowed.
TestOptions ReadTestOptions(const std::map<std::wstring, std::wstring>& attributes);

// The right answers as a whole per cent of the questions, rounded to the nearest, a half
// upwards (also for the negative counts an edited statistics file may hold); 0 for a run
// of no questions. A run with a wrong answer never reads 100 %, and one with a right
// answer never 0 %: those two figures mean all and none. The journal shows the share
// the learner saw.
std::int64_t RightSharePercent(std::int64_t rightAnswers, std::int64_t questions);

// The same share of a run's points earned among the asked questions' total, the points
// taken to two decimals.
std::int64_t PointsSharePercent(double earned, std::int32_t maxPoints);

// The mark 5, 4, 3 or 2 for a run's share of right answers in whole per cent, as the
// end of the run shows it.
std::int32_t MarkFor(const TestOptions::Marks& marks, std::int32_t sharePercent);

// A "Section" of a test: its name, and how many of its questions each run draws.
struct TestSection {
    std::wstring name;
    std::int32_t count = 0;
    bool operator==(const TestSection&) const = default;
};

// The positions of the questions a run asks, in the order it asks them, from a test of
// count questions: all in file order without options; a random draw of questionCount
// of them, in file order unless shuffleQuestions; shuffled with shuffleQuestions.
std::vector<std::size_t> ChooseQuestionOrder(std::size_t count, const TestOptions& options, std::mt19937& engine);
// The same for a test with sections. sectionOf gives for each question of the file the
// index of its section among sections, none for a question every run asks. The run
// takes those questions and the count of each section drawn at random, and from them
// as above.
std::vector<std::size_t> ChooseQuestionOrder(const std::vector<std::optional<std::size_t>>& sectionOf,
                                             const std::vector<TestSection>& sections, const TestOptions& options,
                                             std::mt19937& engine);
// For each question's "Section" value, the index of the section of that name; none for
// an empty value and for a name no section has.
std::vector<std::optional<std::size_t>> SectionIndices(const std::vector<std::wstring>& questionSections,
                                                       const std::vector<TestSection>& sections);

// The order a run shows a question's count answers in, as their positions in the file's
// order: that order, or shuffled with shuffleAnswers.
std::vector<std::size_t> ChooseAnswerOrder(std::size_t count, const TestOptions& options, std::mt19937& engine);
// The same for a question of that kind: an order's items shuffled whatever the options
// (ChooseShuffledOrder), the answers of the other kinds as above.
std::vector<std::size_t> ChooseAnswerOrder(QuestionKind kind, std::size_t count, const TestOptions& options,
                                           std::mt19937& engine);
// The order a run shows an order's items or a matching's right items in, as positions in
// the file's order: shuffled at every run, and never the file's order itself when there
// are two or more, which would show the right answer.
std::vector<std::size_t> ChooseShuffledOrder(std::size_t count, std::mt19937& engine);

// What the draw of a run needs to know of a question of the file.
struct QuestionShape {
    std::size_t answers = 0;
    QuestionKind kind = QuestionKind::Single;
    // The index of its section among the test's sections; none for a question every run
    // asks.
    std::optional<std::size_t> section = {};
    // A matching's right items (RightResponse::matchItems).
    std::size_t matchItems = 0;
};

// A question a run asks: its position among the file's questions, the positions of its
// answers in the order they are shown, and of a matching's right items.
struct AskedQuestion {
    std::size_t question = 0;
    std::vector<std::size_t> answers;
    std::vector<std::size_t> matchItems = {};
    bool operator==(const AskedQuestion&) const = default;
};

// The questions of a run in the order it asks them, each with its answers' order: the
// questions by ChooseQuestionOrder (from the sections, for a test that has them), then
// for each asked question in turn its answers by ChooseAnswerOrder and its right items
// by ChooseShuffledOrder, all from the one engine. Examdesk's run and a printed variant
// are both drawn by it, so that paper and screen follow one rule.
std::vector<AskedQuestion> ArrangeRun(const std::vector<QuestionShape>& questions, const TestOptions& options,
                                      std::mt19937& engine, const std::vector<TestSection>& sections = {});

// The milliseconds a run may take; none without a time limit.
std::optional<unsigned long long> TimeLimitMilliseconds(const TestOptions& options);
