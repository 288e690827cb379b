/*
 * Scores a learner's response to a question and turns the response into a text entry and back.
 * ScoreResponse picks the rule by the question's kind: numbers are compared with the right ones,
 * while typed text and typed numbers are matched against the accepted answers, the best weight
 * deciding. A score pairs a flag for a wholly right response with a share of the credit.
 * ParseResponseEntry reads the form ComposeResponseEntry writes, so the two must change together.
 * Nothing here keeps state between calls.
 */
#include "model/QuestionKinds.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/Numbers.h"

namespace {

bool IsTypedSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\u00A0'; }

std::wstring_view TrimmedSpaces(std::wstring_view text)
{
    while (!text.empty() && IsTypedSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTypedSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

ResponseScore WhollyOrNot(bool right) { return {right, right ? 1.0 : 0.0}; }

// The share of positions where the given number is the right one; a response shorter
// than the right one counts the missing positions wrong.
double ShareInPlace(const std::vector<std::int32_t>& right, const std::vector<std::int32_t>& given)
{
    std::size_t same = 0;
    for (std::size_t index = 0; index < right.size() && index < given.size(); ++index)
        same += right[index] == given[index] ? 1 : 0;
    return right.empty() ? 0.0 : static_cast<double>(same) / static_cast<double>(right.size());
}

// With part credit, right {2,1,3} and given {2,3,1} agree in the first place only and earn 1/3. An
// empty right response is never wholly right, even when nothing was given.
ResponseScore ScoreByPlaces(const std::vector<std::int32_t>& right, const std::vector<std::int32_t>& given,
                            bool partCredit)
{
    const bool whole = !right.empty() && given == right;
    if (!partCredit)
        return WhollyOrNot(whole);
    return {whole, whole ? 1.0 : ShareInPlace(right, given)};
}

ResponseScore ScoreSingle(const RightResponse& right, const GivenResponse& given)
{
    // A missing number on either side is compared as 0.
    const std::int32_t rightNumber = right.answers.empty() ? 0 : right.answers.front();
    const std::int32_t givenNumber = given.numbers.empty() ? 0 : given.numbers.front();
    return WhollyOrNot(rightNumber == givenNumber);
}

// The right answers must be in ascending order for the binary search, and the given numbers in the
// same order for the comparison of the whole lists.
ResponseScore ScoreMultiple(const RightResponse& right, const GivenResponse& given, bool partCredit)
{
    if (!partCredit || right.answers.empty())
        return WhollyOrNot(!right.answers.empty() && given.numbers == right.answers);
    // A wrong choice takes back what a right one earns, so marking everything does not pay: with
    // right {1,3,4}, given {1,3,5} earns 1 + 1 - 1 = 1, a share of 1/3. A sum below zero counts as
    // 0.
    std::int32_t earned = 0;
    for (const std::int32_t number : given.numbers)
        earned += std::binary_search(right.answers.begin(), right.answers.end(), number) ? 1 : -1;
    const double share = std::max(0.0, static_cast<double>(earned) / static_cast<double>(right.answers.size()));
    return {given.numbers == right.answers, share};
}

// A number within the range, its ends included: the decimal texts of the file and of the
// learner need not sum to the same binary value, so the ends take a little slack.
bool WithinRange(const NumberRange& range, double number)
{
    // Relative for large ends and absolute for small ones: 2000 gets a slack of 0.000002, while
    // 0.5 gets 0.000000001.
    const auto slack = [](double end) { return 1e-9 * std::max(1.0, std::fabs(end)); };
    return number >= range.low - slack(range.low) && number <= range.high + slack(range.high);
}

// The weight of the best accepted answer the typed one matches, 0 for none.
template <class Matches>
std::int32_t BestWeight(const RightResponse& right, Matches matches)
{
    std::int32_t best = 0;
    for (const AcceptedAnswer& accepted : right.accepted)
        if (matches(accepted))
            best = std::max(best, accepted.weight);
    return best;
}

// A weight of 50 gives half the credit and is not wholly right; weights beyond 0 to 100 are
// clamped for the share.
ResponseScore ScoreByWeight(std::int32_t weight)
{
    return {weight >= 100, static_cast<double>(std::clamp(weight, 0, 100)) / 100.0};
}

ResponseScore ScoreText(const RightResponse& right, const GivenResponse& given)
{
    const std::wstring typed = ComparableTypedText(given.typed);
    // A blank response earns nothing, even if an accepted text is blank too once made comparable.
    if (typed.empty())
        return {};
    return ScoreByWeight(BestWeight(right, [&typed](const AcceptedAnswer& accepted) {
        return ComparableTypedText(accepted.text) == typed;
    }));
}

ResponseScore ScoreNumber(const RightResponse& right, const GivenResponse& given)
{
    const std::optional<double> typed = ParseTypedNumber(given.typed);
    if (!typed)
        return {};
    return ScoreByWeight(BestWeight(right, [typed](const AcceptedAnswer& accepted) {
        // An accepted answer without a number range is passed over, not read as zero.
        return accepted.number && WithinRange(*accepted.number, *typed);
    }));
}

// Each item's right place is its place in the file.
std::vector<std::int32_t> PlacesInOrder(std::int32_t items)
{
    // A negative count is taken as 0 before the cast, which would otherwise turn it into an
    // enormous size.
    std::vector<std::int32_t> places(static_cast<std::size_t>(std::max(items, 0)));
    for (std::size_t index = 0; index < places.size(); ++index)
        places[index] = static_cast<std::int32_t>(index + 1);
    return places;
}

}  // namespace

ResponseScore ScoreResponse(const RightResponse& right, const GivenResponse& given, bool partCredit)
{
    switch (right.kind) {
    case QuestionKind::Single: return ScoreSingle(right, given);
    case QuestionKind::Multiple: return ScoreMultiple(right, given, partCredit);
    case QuestionKind::Text: return ScoreText(right, given);
    case QuestionKind::Number: return ScoreNumber(right, given);
    case QuestionKind::Matching: return ScoreByPlaces(right.matches, given.numbers, partCredit);
    case QuestionKind::Order: return ScoreByPlaces(PlacesInOrder(right.items), given.numbers, partCredit);
    }
    // Reached only by a kind outside those listed above.
    return {};
}

// Gives the form in which two texts are compared; accepted and typed texts must both pass through
// it. Runs of inner spaces become one, letter case is dropped and ё counts as е, so "  Ёлка
// зелёная " becomes "елка зеленая".
std::wstring ComparableTypedText(std::wstring_view typed)
{
    std::wstring text;
    bool space = false;
    for (const wchar_t c : TrimmedSpaces(typed)) {
        if (IsTypedSpace(c)) {
            space = true;
            continue;
        }
        // The space is written only once another character follows it, so a run of any length
        // leaves one.
        if (space)
            text += L' ';
        space = false;
        text += c;
    }
    if (!text.empty())
        CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    // Done after the lowering, so that a capital Ё, by now ё, is replaced too.
    std::replace(text.begin(), text.end(), L'ё', L'е');
    return text;
}

// Takes a comma or a point as the decimal separator, so "-1,5" gives -1.5. A second separator, an
// inner space or an exponent refuses the whole text.
std::optional<double> ParseTypedNumber(std::wstring_view typed)
{
    const std::wstring_view text = TrimmedSpaces(typed);
    std::string ascii;
    std::size_t digits = 0;
    bool separator = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t c = text[index];
        if ((c == L'-' || c == L'+') && index == 0) {
            // A plus is accepted but not copied, because from_chars takes no leading plus.
            if (c == L'-')
                ascii += '-';
        } else if ((c == L'.' || c == L',') && !separator) {
            separator = true;
            ascii += '.';
        } else if (c >= L'0' && c <= L'9') {
            ++digits;
            ascii += static_cast<char>(c);
        } else {
            return std::nullopt;
        }
    }
    // Refuses a text of only a sign or a separator, as well as an empty one.
    if (digits == 0)
        return std::nullopt;
    double number = 0;
    // from_chars reads the point whatever the locale, which is why a comma was rewritten above; a
    // value out of a double's range comes back as an error.
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::wstring ComposeResponseEntry(QuestionKind kind, const GivenResponse& given)
{
    if (kind == QuestionKind::Single)
        return std::wstring();
    if (kind == QuestionKind::Text || kind == QuestionKind::Number) {
        std::wstring typed = given.typed;
        // Control characters, line ends and tabs among them, become spaces, so typed text cannot
        // break the entry into lines.
        std::replace_if(typed.begin(), typed.end(), [](wchar_t c) { return c < L' '; }, L' ');
        return typed;
    }
    std::wstring entry;
    for (const std::int32_t number : given.numbers)
        entry += (entry.empty() ? L"" : L",") + DecimalText(number);
    return entry;
}

std::optional<GivenResponse> ParseResponseEntry(QuestionKind kind, std::wstring_view entry)
{
    GivenResponse given;
    if (kind == QuestionKind::Text || kind == QuestionKind::Number) {
        given.typed = entry;
        return given;
    }
    // A single choice has no entry of its own, so anything but an empty one is refused.
    if (kind == QuestionKind::Single)
        return entry.empty() ? std::optional(given) : std::nullopt;
    for (std::size_t start = 0; start < entry.size();) {
        const std::size_t comma = std::min(entry.find(L',', start), entry.size());
        const std::optional<std::int32_t> number = ParseDigits(entry.substr(start, comma - start));
        // A closing comma is refused here: in "1,2," the second comma is the last character, and
        // the loop would otherwise end as if the entry were complete. Without a further comma,
        // `comma` equals the size and the next start ends the loop.
        if (!number || (comma + 1 == entry.size()))
            return std::nullopt;
        given.numbers.push_back(*number);
        start = comma + 1;
    }
    return given;
}
