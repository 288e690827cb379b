#include "editor/Problems.h"

#include <map>

#include "common/Error.h"
#include "model/TestFileRules.h"
#include "packer/CheckMessages.h"
#include "packer/PackCommands.h"
#include "packer/XmlMistakes.h"

namespace {

// The number among its kind of each element of a question or an answer, by the line and
// column the messages lead with.
struct ElementPlace {
    std::optional<std::size_t> question;
    std::optional<std::size_t> answer;
};

// The number among its kind of a child of the parent at the position, as the
// messages count them; none for a child of another kind.
std::optional<std::size_t> NumberAmongKind(const TestNode& parent, std::size_t position, const wchar_t* name)
{
    if (position >= parent.children.size() || parent.children[position].name != name)
        return std::nullopt;
    std::size_t number = 0;
    for (std::size_t index = 0; index < position; ++index)
        number += parent.children[index].name == name ? 1 : 0;
    return number;
}

// The scan's paths count every element among its siblings; the form counts questions
// and answers among their own kind.
// Every place the scan found, those of questions and answers with their numbers.
std::map<std::wstring, ElementPlace> PlacesOfElements(const std::wstring& text, const TestNode& tree)
{
    const SourceScan scan = ScanSource(text);
    std::map<std::wstring, ElementPlace> places;
    for (const auto& [path, at] : scan.firstData)
        places[PositionPrefix(at)] = {};
    for (const auto& [path, at] : scan.elements) {
        ElementPlace& place = places[PositionPrefix(at)];
        if (path.size() < 2 || path.size() > 3)
            continue;
        place.question = NumberAmongKind(tree, path[1], kQuestionElement);
        if (place.question && path.size() == 3)
            place.answer = NumberAmongKind(tree.children[path[1]], path[2], kAnswerElement);
    }
    return places;
}

Problem ProblemOf(const std::wstring& message, bool refusal, const std::map<std::wstring, ElementPlace>& places)
{
    Problem problem{message, refusal, std::nullopt, std::nullopt, ProblemField::Test};
    for (const auto& [prefix, place] : places) {
        if (prefix.empty() || message.compare(0, prefix.size(), prefix) != 0)
            continue;
        problem = {message.substr(prefix.size()), refusal, place.question, place.answer,
                   place.question ? FieldOfMessage(message, place.answer.has_value()) : ProblemField::Test};
        break;
    }
    return problem;
}

}  // namespace

std::vector<Problem> FindProblems(const std::wstring& text, const TestNode& tree, const std::wstring& target)
{
    std::vector<Problem> problems;
    const std::map<std::wstring, ElementPlace> places = PlacesOfElements(text, tree);
    try {
        for (const std::wstring& warning : CheckTestSource(text, target))
            problems.push_back(ProblemOf(warning, false, places));
    } catch (const CError& error) {
        problems.push_back(ProblemOf(error.GetFullText(), true, places));
    }
    return problems;
}

ProblemField FieldOfMessage(const std::wstring& message, bool aboutAnswer)
{
    struct Named {
        const wchar_t* attribute;
        ProblemField field;
    };
    static const Named kNamed[] = {
        {kImageAttribute, ProblemField::Picture},   {kRightAnswerAttribute, ProblemField::RightMark},
        {kRightAttribute, ProblemField::RightMark}, {kMatchAttribute, ProblemField::Match},
        {kValueAttribute, ProblemField::Number},    {kToleranceAttribute, ProblemField::Number},
        {kMinAttribute, ProblemField::Number},      {kMaxAttribute, ProblemField::Number},
        {kWeightAttribute, ProblemField::Weight},   {kPointsAttribute, ProblemField::Points},
        {kKindAttribute, ProblemField::Kind},
    };
    for (const Named& named : kNamed) {
        if (message.find(Quoted(named.attribute)) != std::wstring::npos)
            return named.field;
    }
    // A message about a picture names its file.
    if (message.find(L"картинки \"") != std::wstring::npos || message.find(L"картинка \"") != std::wstring::npos)
        return ProblemField::Picture;
    if (aboutAnswer)
        return ProblemField::AnswerText;
    if (message.find(L"ответ") != std::wstring::npos)
        return ProblemField::Answers;
    return ProblemField::QuestionText;
}

std::wstring ProblemLine(const Problem& problem)
{
    return (problem.refusal ? L"Ошибка: " : L"Предупреждение: ") + problem.text;
}
