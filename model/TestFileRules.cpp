#include "model/TestFileRules.h"

#include "common/Error.h"
#include "common/PathRules.h"

std::optional<BrokenRule> CheckTestElement(const XmlElement* root)
{
    if (root == nullptr)
        return BrokenRule::NoRootElement;
    if (root->name != kTestElement)
        return BrokenRule::RootIsNotTest;
    if (root->FindAttribute(L"Name") == nullptr)
        return BrokenRule::TestWithoutName;
    return std::nullopt;
}

std::optional<BrokenRule> CheckQuestionElement(const XmlElement& question)
{
    if (question.FindAttribute(L"Text") == nullptr)
        return BrokenRule::QuestionWithoutText;
    if (question.FindAttribute(L"RightAnswer") == nullptr)
        return BrokenRule::QuestionWithoutRightAnswer;
    return std::nullopt;
}

std::optional<BrokenRule> CheckAnswerElement(const XmlElement& answer)
{
    const std::wstring* image = answer.FindAttribute(L"Image");
    if (answer.FindAttribute(L"Text") == nullptr && image == nullptr)
        return BrokenRule::AnswerWithoutTextOrImage;
    if (image == nullptr)
        return std::nullopt;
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
    CheckArg{!pictureName};
    CheckState{false};
}
