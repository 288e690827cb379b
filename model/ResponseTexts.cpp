/*
 * Turns numbered responses into the text a learner reads, and points into numbers with a decimal
 * comma. GivenResponseText and RightResponseText choose by the question's kind and feed the same
 * helpers, so what was given and what is right come out in one form. Answers and right items are
 * numbered from 1, with 0 for none, and a number outside its list gives an empty label or a dash
 * instead of a failure.
 */
#include "model/ResponseTexts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/Numbers.h"

namespace {

constexpr wchar_t kSeparator[] = L"; ";
constexpr wchar_t kNone[] = L"—";

// The separator is added only once the text is non-empty, so empty parts at the start leave no
// trace: "" and "B" give "B", while "A" and "" give "A; ".
std::wstring Joined(const std::vector<std::wstring>& parts)
{
    std::wstring text;
    for (const std::wstring& part : parts)
        text += (text.empty() ? L"" : kSeparator) + part;
    return text;
}

// The label of the answer of that number (from 1), empty for a number beyond them.
std::wstring LabelOf(const std::vector<std::wstring>& labels, std::int32_t number)
{
    if (number < 1 || static_cast<std::size_t>(number) > labels.size())
        return std::wstring();
    return labels[static_cast<std::size_t>(number - 1)];
}

std::wstring ChosenLabels(const std::vector<std::int32_t>& numbers, const std::vector<std::wstring>& labels)
{
    std::vector<std::wstring> parts;
    for (const std::int32_t number : numbers)
        parts.push_back(LabelOf(labels, number));
    return Joined(parts);
}

// Each left item with the right item of that number among the right items, «—» for none.
std::wstring PairsText(const RightResponse& right, const std::vector<std::int32_t>& chosen,
                       const std::vector<std::wstring>& labels)
{
    std::vector<std::wstring> parts;
    // The left items drive the loop, not the choices: a response shorter than the list still names
    // each left item, with a dash where no choice exists.
    for (std::size_t index = 0; index < right.leftItems.size(); ++index) {
        const std::int32_t item = index < chosen.size() ? chosen[index] : 0;
        const bool named = item >= 1 && static_cast<std::size_t>(item) <= right.matchItems.size();
        parts.push_back(LabelOf(labels, right.leftItems[index]) + L" → " +
                        (named ? right.matchItems[static_cast<std::size_t>(item - 1)] : kNone));
    }
    return Joined(parts);
}

// The items in the order of their places, from 1; an item without a place last.
std::wstring PlacesText(const std::vector<std::int32_t>& places, const std::vector<std::wstring>& labels)
{
    std::vector<std::size_t> items(places.size());
    std::iota(items.begin(), items.end(), std::size_t{0});
    const auto rank = [&places](std::size_t item) { return places[item] < 1 ? INT32_MAX : places[item]; };
    // Places {2, 0, 1} for A, B, C rank as 2, INT32_MAX, 1 and give "1. C; 2. A; —. B". The stable
    // sort keeps the file's order among items with equal places or none.
    std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    std::vector<std::wstring> parts;
    for (const std::size_t item : items)
        parts.push_back((places[item] < 1 ? std::wstring(kNone) : DecimalText(places[item])) + L". " +
                        LabelOf(labels, static_cast<std::int32_t>(item + 1)));
    return Joined(parts);
}

// Zeros count as nothing, and so does an empty list, for which all_of is true.
bool NothingGiven(const GivenResponse& given)
{
    return given.typed.empty() &&
           std::all_of(given.numbers.begin(), given.numbers.end(), [](std::int32_t number) { return number == 0; });
}

}  // namespace

std::wstring GivenResponseText(const RightResponse& right, const GivenResponse& given,
                               const std::vector<std::wstring>& labels)
{
    // Without this check a matching or an order left untouched would come out as a row of dashes
    // instead of empty text.
    if (NothingGiven(given))
        return std::wstring();
    switch (right.kind) {
    case QuestionKind::Single:
    case QuestionKind::Multiple: return ChosenLabels(given.numbers, labels);
    case QuestionKind::Text:
    case QuestionKind::Number: return given.typed;
    case QuestionKind::Matching: return PairsText(right, given.numbers, labels);
    case QuestionKind::Order: return PlacesText(given.numbers, labels);
    }
    return std::wstring();
}

std::wstring RightResponseText(const RightResponse& right, const std::vector<std::wstring>& labels)
{
    switch (right.kind) {
    case QuestionKind::Single:
    case QuestionKind::Multiple: return ChosenLabels(right.answers, labels);
    case QuestionKind::Text:
    case QuestionKind::Number: return right.accepted.empty() ? std::wstring() : right.accepted.front().text;
    case QuestionKind::Matching: return PairsText(right, right.matches, labels);
    case QuestionKind::Order: {
        // In the right order each item's place is its own number, so three items give {1, 2, 3}. A
        // negative count is taken as 0 before the cast, which would otherwise ask for a huge
        // vector.
        std::vector<std::int32_t> places(static_cast<std::size_t>(std::max(right.items, 0)));
        std::iota(places.begin(), places.end(), 1);
        return PlacesText(places, labels);
    }
    }
    return std::wstring();
}

std::wstring PointsNumberText(double points)
{
    // Rounding to whole tenths first lets a carry reach the whole part: 17.96 becomes 180 tenths
    // and reads "18", 17.46 becomes 175 and reads "17,5".
    const long long tenths = std::llround(points * 10);
    const std::wstring whole = DecimalText(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + L"," + DecimalText(std::llabs(tenths % 10));
}

std::wstring ComposePointsSentence(double earned, std::int32_t maxPoints)
{
    return L"Баллы: " + PointsNumberText(earned) + L" из " + DecimalText(maxPoints);
}
