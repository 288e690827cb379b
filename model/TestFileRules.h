// The rules a test file keeps for the program's loader to take it, without state: the
// loader raises on a broken one, and Testpack explains the same finding to the teacher.
// The rules for the values of the options of "Test" are in TestOptions.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/QuestionKinds.h"
#include "model/TestOptions.h"
#include "xml/XmlEnumerator.h"

// A test file's name ends in it; a folder search finds them by the pattern.
inline constexpr wchar_t kTestFileExtension[] = L".tst";
inline constexpr wchar_t kTestFilePattern[] = L"*.tst";

inline constexpr wchar_t kTestElement[] = L"Test";
inline constexpr wchar_t kQuestionElement[] = L"Question";
inline constexpr wchar_t kAnswerElement[] = L"Answer";
inline constexpr wchar_t kNameAttribute[] = L"Name";
inline constexpr wchar_t kTextAttribute[] = L"Text";
inline constexpr wchar_t kRightAnswerAttribute[] = L"RightAnswer";
inline constexpr wchar_t kImageAttribute[] = L"Image";

// The kinds of question beside single choice, which a question without "Kind" is.
inline constexpr wchar_t kKindAttribute[] = L"Kind";
inline constexpr wchar_t kMultipleKind[] = L"Multiple";
inline constexpr wchar_t kTextKind[] = L"Text";
inline constexpr wchar_t kNumberKind[] = L"Number";
inline constexpr wchar_t kMatchingKind[] = L"Matching";
inline constexpr wchar_t kOrderKind[] = L"Order";
inline constexpr wchar_t kPointsAttribute[] = L"Points";
// On a question, the "Name" of the "Section" element it belongs to.
inline constexpr wchar_t kSectionAttribute[] = L"Section";
// The answers' marks and values of the kinds.
inline constexpr wchar_t kRightAttribute[] = L"Right";
inline constexpr wchar_t kWeightAttribute[] = L"Weight";
inline constexpr wchar_t kValueAttribute[] = L"Value";
inline constexpr wchar_t kToleranceAttribute[] = L"Tolerance";
inline constexpr wchar_t kMinAttribute[] = L"Min";
inline constexpr wchar_t kMaxAttribute[] = L"Max";
inline constexpr wchar_t kMatchAttribute[] = L"Match";
// A child of "Test" with a "Name" and the "Count" of its questions each run draws.
inline constexpr wchar_t kSectionElement[] = L"Section";
inline constexpr wchar_t kCountAttribute[] = L"Count";
// The test option of part credit.
inline constexpr wchar_t kPartCreditAttribute[] = L"PartCredit";

// A question's worth: 1 to this many points; an accepted answer's weight: 1 to 100 per cent.
inline constexpr std::int32_t kMostPoints = 1000;
inline constexpr std::int32_t kWholeWeight = 100;

enum class BrokenRule {
    NoRootElement,
    RootIsNotTest,
    TestWithoutName,
    QuestionWithoutText,
    QuestionWithoutRightAnswer,
    AnswerWithoutTextOrImage,
    // The "Image" value climbs out of the tests folder or names a drive or a stream.
    PictureOutsideTestsFolder,
    // A part of the "Image" value is a device name: opening it would open the device.
    PictureNamesDevice,
    // "Kind" names no kind.
    UnknownKind,
    // "Points" is no whole number from 1 to 1000.
    PointsOutOfRange,
    // "Weight" is no whole number from 1 to 100.
    WeightOutOfRange,
    // "Right" is neither "1" nor "0".
    RightMarkNotSwitch,
    // A question of several right answers marks none of them right.
    NoRightMark,
    // A typed question accepts no answer.
    NoAcceptedAnswer,
    // An accepted word without "Text", or with a "Text" of nothing but spaces.
    AcceptedAnswerWithoutText,
    // "Value", "Tolerance", "Min" or "Max" is no number, or the tolerance is below 0.
    NotANumber,
    // An accepted number with neither "Value" nor both "Min" and "Max".
    NumberWithoutValue,
    MinAboveMax,
    // An answer of a matching without "Match".
    PairWithoutMatch,
    // A matching of fewer than two left items.
    TooFewPairs,
    // An order of fewer than two items.
    TooFewItems,
    // A "Section" without "Name", or with an empty one.
    SectionWithoutName,
    // A "Section" whose "Count" is absent or no whole number from 1.
    SectionCountOutOfRange,
    // A second "Section" of a name an earlier one has.
    DuplicateSection,
    // A question's "Section" names no "Section" of the test.
    UnknownSection,
    // A "Section" draws more questions than name it.
    SectionCountAboveQuestions,
    // The test's "QuestionCount" asks more questions than its sections leave to a run.
    QuestionCountAboveSections,
};

// An element's attribute by its name, none where the element lacks it: the loader's two
// readings and Testpack look the values up each in their own way.
using AttributeFinder = std::function<std::optional<std::wstring_view>(std::wstring_view name)>;
AttributeFinder AttributesOf(const XmlElement& element);

// A question's kind, its worth and what it takes as right, read from its element and then
// from its answers' elements one by one, as each reading meets them. Each step gives the
// rule the element breaks, if any; the values read stay only when none is broken.
class QuestionReading {
public:
    // The question's "Text", "Kind", "Points", "Section" and, for single choice, its
    // "RightAnswer".
    std::optional<BrokenRule> ReadQuestion(const AttributeFinder& question);
    // The next "Answer" of the question, by the rules of its kind.
    std::optional<BrokenRule> ReadAnswer(const AttributeFinder& answer);
    // After the last answer: the rules of the whole question.
    std::optional<BrokenRule> Finish() const;

    QuestionKind kind = QuestionKind::Single;
    std::int32_t points = 1;
    // The question carries "Points": its test counts points.
    bool pointsGiven = false;
    std::wstring section;
    RightResponse right;

private:
    std::optional<BrokenRule> ReadRightMark(const AttributeFinder& answer);
    std::optional<BrokenRule> ReadAcceptedWord(const AttributeFinder& answer);
    std::optional<BrokenRule> ReadAcceptedNumber(const AttributeFinder& answer);
    std::optional<BrokenRule> ReadPair(const AttributeFinder& answer);

    // How many "Answer" elements were read.
    std::int32_t m_answers = 0;
};

// Where a question breaks a rule: the rule, and the answer that breaks it (from 0 among
// the question's "Answer" elements), none when it is the question's own.
struct QuestionFinding {
    BrokenRule rule;
    std::optional<std::size_t> answer;
    bool operator==(const QuestionFinding&) const = default;
};

// The whole question read at once, for a reader that holds its element and its answers'.
std::optional<QuestionFinding> ReadQuestionElements(const XmlElement& question,
                                                    const std::vector<const XmlElement*>& answers,
                                                    QuestionReading& reading);

// A "Section" element's name and count.
std::optional<BrokenRule> ReadSection(const AttributeFinder& section, TestSection& into);

// Where a test's sections break a rule: the rule, and the section it concerns (from 0
// among the "Section" elements) or the question (from 0 among the "Question" elements);
// neither for the test's own "QuestionCount".
struct SectionFinding {
    BrokenRule rule;
    std::optional<std::size_t> section;
    std::optional<std::size_t> question;
    bool operator==(const SectionFinding&) const = default;
};

// The rules of a test's sections, once all its elements are read: questionSections is
// each question's "Section" value, empty where it has none.
std::optional<SectionFinding> CheckSections(const std::vector<TestSection>& sections,
                                            const std::vector<std::wstring>& questionSections,
                                            const TestOptions& options);

// The kind a "Kind" value names; none for a value that names no kind.
std::optional<QuestionKind> KindNamed(std::wstring_view value);
// A test counts points when the test gives part credit or one of its questions says so:
// it carries "Points", or one of its accepted answers earns less than all of its points.
bool QuestionCountsPoints(bool pointsGiven, const RightResponse& right);

// The document element, null when the document has none: it must be a "Test" with a "Name".
std::optional<BrokenRule> CheckTestElement(const XmlElement* root);
// A "Question" carries "Text", a known "Kind" if any, "Points" in range if any, and for
// single choice a "RightAnswer" (QuestionReading::ReadQuestion).
std::optional<BrokenRule> CheckQuestionElement(const XmlElement& question);
// An answer shown as a button carries "Text", "Image" or both, and its picture name stays
// a file inside the tests folder.
std::optional<BrokenRule> CheckAnswerElement(const XmlElement& answer);
// The same rule over the values the answer's element carries, none where it lacks one.
std::optional<BrokenRule> CheckAnswerValues(std::optional<std::wstring_view> text,
                                            std::optional<std::wstring_view> image);

// Raises the loader's error for a broken rule: E_INVALIDARG for a picture name that would
// open something else than a file of the tests folder, E_FAIL for the rest.
void RaiseIfBroken(std::optional<BrokenRule> rule);
