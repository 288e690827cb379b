/*
 * Finds the first rule a test file's element breaks, or none, and turns such a finding into an
 * error. The element checks only look up attributes and pass them to the value checks, so a reader
 * that has no XmlElement at hand gets the same verdict.
 */
#include "model/TestFileRules.h"

#include "common/Error.h"
#include "common/PathRules.h"

std::optional<BrokenRule> CheckTestElement(const XmlElement* root)
{
    if (root == nullptr)
        return BrokenRule::NoRootElement;
    if (root->name != kTestElement)
        return BrokenRule::RootIsNotTest;
    // Only presence counts: an empty name passes.
    if (root->FindAttribute(kNameAttribute) == nullptr)
        return BrokenRule::TestWithoutName;
    return std::nullopt;
}

std::optional<BrokenRule> CheckQuestionElement(const XmlElement& question)
{
    return CheckQuestionValues(question.FindAttribute(kTextAttribute), question.FindAttribute(kRightAnswerAttribute));
}

std::optional<BrokenRule> CheckQuestionValues(const std::wstring* text, const std::wstring* rightAnswer)
{
    if (text == nullptr)
        return BrokenRule::QuestionWithoutText;
    if (rightAnswer == nullptr)
        return BrokenRule::QuestionWithoutRightAnswer;
    return std::nullopt;
}

std::optional<BrokenRule> CheckAnswerElement(const XmlElement& answer)
{
    return CheckAnswerValues(answer.FindAttribute(kTextAttribute), answer.FindAttribute(kImageAttribute));
}

std::optional<BrokenRule> CheckAnswerValues(const std::wstring* text, const std::wstring* image)
{
    if (text == nullptr && image == nullptr)
        return BrokenRule::AnswerWithoutTextOrImage;
    // A text-only answer is done here; the path rules below need a value to look at.
    if (image == nullptr)
        return std::nullopt;
    // Tested first, so a name that breaks both path rules is reported as outside the folder.
    if (!IsPathInsideTestsFolder(*image))
        return BrokenRule::PictureOutsideTestsFolder;
    if (NamesDevice(*image))
        return BrokenRule::PictureNamesDevice;
    return std::nullopt;
}

void RaiseIfBroken(std::optional<BrokenRule> rule)
{
    if (!rule)
        return;
    const bool pictureName = *rule == BrokenRule::PictureOutsideTestsFolder || *rule == BrokenRule::PictureNamesDevice;
    // Raises for the two picture rules, as with PictureNamesDevice, where the condition is false.
    // Other rules pass it and raise at the next check.
    CheckArg{!pictureName};
    CheckState{false};
}
