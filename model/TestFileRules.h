// The rules a test file keeps for the program's loader to take it, without state: the
// loader raises on a broken one, and Testpack explains the same finding to the teacher.
// The rules for the values of the options of "Test" are in TestOptions.h.
#pragma once

#include <optional>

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
};

// The document element, null when the document has none: it must be a "Test" with a "Name".
std::optional<BrokenRule> CheckTestElement(const XmlElement* root);
// A "Question" carries "Text" and "RightAnswer".
std::optional<BrokenRule> CheckQuestionElement(const XmlElement& question);
// The same rule over the values the question's element carries, null where it lacks one.
std::optional<BrokenRule> CheckQuestionValues(const std::wstring* text, const std::wstring* rightAnswer);
// An "Answer" carries "Text", "Image" or both, and its picture name stays a file inside
// the tests folder.
std::optional<BrokenRule> CheckAnswerElement(const XmlElement& answer);
// The same rule over the values the answer's element carries, null where it lacks one.
std::optional<BrokenRule> CheckAnswerValues(const std::wstring* text, const std::wstring* image);

// Raises the loader's error for a broken rule: E_INVALIDARG for a picture name that would
// open something else than a file of the tests folder, E_FAIL for the rest.
void RaiseIfBroken(std::optional<BrokenRule> rule);
