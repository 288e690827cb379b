// The kinds of question a test file holds, what each takes as right, a learner's response
// to each, and the scoring of a response, without state: the loader, Testpack, the journal
// and the editor score and explain a question by these alone. A question without a kind is
// the single choice every test file has always held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class QuestionKind {
    // One right answer among radio buttons: "RightAnswer" names it.
    Single,
    // Check boxes, the answers marked right="1" are the right ones.
    Multiple,
    // A typed word: the answers are the accepted texts.
    Text,
    // A typed number: each answer is an accepted value with its tolerance, or a range.
    Number,
    // Each answer with "Text" and "Match" is a left item paired with its right item; an
    // answer with "Match" alone is a right item no left item takes.
    Matching,
    // The answers in the file's order are the right order; the screen shuffles them.
    Order,
};

// An accepted number: a value within [low, high], both ends included.
struct NumberRange {
    double low = 0;
    double high = 0;
    bool operator==(const NumberRange&) const = default;
};

// One accepted answer of a typed question, with the share of the question's points it
// earns, in per cent (100 for a wholly right answer).
struct AcceptedAnswer {
    std::wstring text;
    std::optional<NumberRange> number;
    std::int32_t weight = 100;
    bool operator==(const AcceptedAnswer&) const = default;
};

// What a question takes as right, in the file's numbering of its answers, from 1.
struct RightResponse {
    QuestionKind kind = QuestionKind::Single;
    // Single: the right answer's number. Multiple: the numbers marked right, ascending.
    std::vector<std::int32_t> answers;
    // Text and Number: the accepted answers in the file's order.
    std::vector<AcceptedAnswer> accepted;
    // Matching: the right items, each text once, in the order they first appear in the
    // file; and for each left item, in the file's order, the number (from 1) of its own
    // right item among them.
    std::vector<std::wstring> matchItems;
    std::vector<std::int32_t> matches;
    // Order: how many items there are (the answers' count).
    std::int32_t items = 0;
    // Matching: the numbers (from 1) of the answers that are left items, in the file's
    // order; the others are right items alone.
    std::vector<std::int32_t> leftItems = {};
    bool operator==(const RightResponse&) const = default;
};

// What a learner gave, in the file's numbering, whatever order the screen showed:
// Single: the chosen answer's number, or nothing. Multiple: the checked numbers,
// ascending. Matching: for each left item in the file's order, the number of the chosen
// right item among RightResponse::matchItems, 0 for none. Order: for each answer in the
// file's order, the place the learner gave it, from 1, 0 for none. Text and Number: what
// was typed, as typed.
struct GivenResponse {
    std::vector<std::int32_t> numbers;
    std::wstring typed;
    bool operator==(const GivenResponse&) const = default;
};

struct ResponseScore {
    // Wholly right: counted among the run's right answers.
    bool right = false;
    // The share of the question's points earned, 0 to 1.
    double share = 0;
    bool operator==(const ResponseScore&) const = default;
};

// The score of a response. Without part credit, only a wholly right response earns
// anything, except that a typed answer earns the weight of the accepted answer it matches.
// With part credit: Multiple earns (right checked - wrong checked) / right marked, never
// below 0; Matching the share of left items paired right; Order the share of items in
// their right place.
ResponseScore ScoreResponse(const RightResponse& right, const GivenResponse& given, bool partCredit);

// A typed word as it is compared: letter case, "ё" against "е", spaces at the ends and
// runs of spaces do not count.
std::wstring ComparableTypedText(std::wstring_view typed);
// A typed number with a decimal point or a decimal comma, an optional sign and spaces
// at the ends; nothing for any other text.
std::optional<double> ParseTypedNumber(std::wstring_view typed);

// A response as one entry of a run's record: nothing for single choice, whose answer the
// run's pair names; the checked numbers, or the number chosen for each left item or
// each item, separated by commas ("1,3", "2,1,0"); the typed text, control characters
// as spaces.
std::wstring ComposeResponseEntry(QuestionKind kind, const GivenResponse& given);
// The response back from its entry; none for an entry that is not of that form.
std::optional<GivenResponse> ParseResponseEntry(QuestionKind kind, std::wstring_view entry);
