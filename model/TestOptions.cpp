/*
 * Turns a test's option attributes into TestOptions, computes percentages and marks, and makes the
 * random choices of a run. Reading goes through one table of rules, each checking a value and
 * storing it, and the first refused value raises CError. A run is arranged in two stages:
 * questions are drawn by section and then by the overall count, and after that each asked question
 * gets its answer and match orders. The drawing functions pass positions in the test file, not the
 * questions themselves, and share the caller's random engine, so the order of their calls affects
 * the result.
 */
#include "model/TestOptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/Numbers.h"
#include "model/TestFileRules.h"

namespace {

// In minutes. The refusal text of the "TimeLimit" rule spells this number out, so the two must
// change together.
constexpr std::int32_t kLongestTimeLimit = 600;
constexpr std::int32_t kWholeShare = 100;

// One option attribute: its name, what it allows in words, and the reading of a value
// into the options, false for a value it does not allow.
struct OptionRule {
    const wchar_t* name;
    // Ends the error message that ReadTestOptions raises for a refused value.
    const wchar_t* allowed;
    std::function<bool(const std::wstring& value, TestOptions& options)> read;
};

bool ReadSwitch(const std::wstring& value, bool& option)
{
    // Only the exact texts "0" and "1" pass; a refused value leaves the option as it was.
    if (value != L"0" && value != L"1")
        return false;
    option = value == L"1";
    return true;
}

bool ReadWholeNumber(const std::wstring& value, std::int32_t lowest, std::int32_t highest,
                     std::optional<std::int32_t>& option)
{
    const std::optional<std::int32_t> number = ParseDigits(value);
    // Both bounds are included: with 1 to 600, "600" passes and "0" is refused.
    if (!number || *number < lowest || *number > highest)
        return false;
    option = number;
    return true;
}

// Numbers separated by single spaces.
std::vector<std::optional<std::int32_t>> SplitNumbers(std::wstring_view text)
{
    std::vector<std::optional<std::int32_t>> numbers;
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(L' ', start);
        // After the last space the length is computed from npos, which substr cuts to the end of
        // the text. A trailing space leaves start at the text's length, which substr still
        // accepts, giving one more, empty piece.
        numbers.push_back(ParseDigits(text.substr(start, space - start)));
        if (space == std::wstring_view::npos)
            return numbers;
        start = space + 1;
    }
}

bool ReadMarks(const std::wstring& value, std::optional<TestOptions::Marks>& option)
{
    const auto numbers = SplitNumbers(value);
    if (numbers.size() != 3)
        return false;
    // Filled apart from the option, so a list refused at its second or third number changes
    // nothing.
    TestOptions::Marks marks = {};
    for (std::size_t index = 0; index < marks.size(); ++index) {
        // Each bound must be strictly below the one before: "85 70 50" passes, while "85 85 50"
        // stops at the second number because 85 >= 85.
        if (!numbers[index] || *numbers[index] > kWholeShare || (index > 0 && *numbers[index] >= marks[index - 1]))
            return false;
        marks[index] = *numbers[index];
    }
    option = marks;
    return true;
}

// ReadTestOptions goes through these in table order, so of several refused attributes the one
// listed first here is reported. An attribute with no entry here is ignored by it.
const OptionRule kRules[] = {
    {L"ShuffleQuestions", L"допускается \"1\" (вопросы в случайном порядке) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.shuffleQuestions); }},
    {L"ShuffleAnswers", L"допускается \"1\" (ответы в случайном порядке) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.shuffleAnswers); }},
    {L"QuestionCount", L"допускается целое число вопросов от 1, записанное одними цифрами",
     [](const std::wstring& value, TestOptions& options) {
         // No upper limit but the type's own: a count above the number of questions is accepted
         // here, and ChooseQuestionOrder then asks them all.
         return ReadWholeNumber(value, 1, INT32_MAX, options.questionCount);
     }},
    {L"TimeLimit", L"допускается целое число минут от 1 до 600, записанное одними цифрами",
     [](const std::wstring& value, TestOptions& options) {
         return ReadWholeNumber(value, 1, kLongestTimeLimit, options.timeLimitMinutes);
     }},
    {L"Marks",
     L"допускаются три целых числа процентов от 0 до 100 через пробел, каждое меньше предыдущего: нижние "
     L"границы оценок 5, 4 и 3, например \"85 70 50\"",
     [](const std::wstring& value, TestOptions& options) { return ReadMarks(value, options.marks); }},
    {L"ShowMistakes", L"допускается \"1\" (после теста можно посмотреть ошибки) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.showMistakes); }},
    {L"KeepLeftRuns", L"допускается \"1\" (прерванная попытка записывается в историю) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.keepLeftRuns); }},
    {L"HideCounters", L"допускается \"1\" (счётчики видны только после конца теста) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.hideCounters); }},
    {L"Attempts", L"допускается целое число попыток от 1, записанное одними цифрами",
     [](const std::wstring& value, TestOptions& options) {
         return ReadWholeNumber(value, 1, INT32_MAX, options.attempts);
     }},
    {L"HideRightAnswers",
     L"допускается \"1\" (в разборе ошибок нет правильных ответов) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.hideRightAnswers); }},
    {kPartCreditAttribute,
     L"допускается \"1\" (за частично верный ответ начисляется часть баллов) или \"0\"",
     [](const std::wstring& value, TestOptions& options) { return ReadSwitch(value, options.partCredit); }},
    {L"Password", L"допускается непустой пароль",
     [](const std::wstring& value, TestOptions& options) {
         // A test without a password leaves the attribute out; an empty value is refused, not read
         // as none.
         if (value.empty())
             return false;
         options.password = value;
         return true;
     }},
};

std::vector<std::size_t> FileOrder(std::size_t count)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

// The questions every run asks and those drawn from each section, in file order.
std::vector<std::size_t> SectionDraw(const std::vector<std::optional<std::size_t>>& sectionOf,
                                     const std::vector<TestSection>& sections, std::mt19937& engine)
{
    std::vector<std::size_t> taken;
    // Runs parallel to sections: the positions of each section's questions.
    std::vector<std::vector<std::size_t>> members(sections.size());
    for (std::size_t position = 0; position < sectionOf.size(); ++position) {
        if (sectionOf[position])
            members[*sectionOf[position]].push_back(position);
        else
            taken.push_back(position);
    }
    for (std::size_t index = 0; index < sections.size(); ++index) {
        std::shuffle(members[index].begin(), members[index].end(), engine);
        // A negative count draws nothing, and one above the section's size takes the whole
        // section. Without the lower bound, the cast would turn -1 into a huge number and draw
        // everything.
        const auto count = std::min(members[index].size(), static_cast<std::size_t>(std::max(sections[index].count, 0)));
        taken.insert(taken.end(), members[index].begin(), members[index].begin() + static_cast<std::ptrdiff_t>(count));
    }
    // The draw appends section by section in shuffled order; sorting restores file order, which a
    // run without shuffling keeps.
    std::sort(taken.begin(), taken.end());
    return taken;
}

}  // namespace

TestOptions ReadTestOptions(const std::map<std::wstring, std::wstring>& attributes)
{
    TestOptions options;
    for (const OptionRule& rule : kRules) {
        const auto attribute = attributes.find(rule.name);
        // A missing attribute keeps the default from TestOptions. The value is stored by the call
        // to read itself, as part of this condition.
        if (attribute == attributes.end() || rule.read(attribute->second, options))
            continue;
        throw CError(L"атрибут \"" + std::wstring(rule.name) + L"\" = \"" + attribute->second +
                         L"\" не подходит: " + rule.allowed,
                     std::wstring());
    }
    return options;
}

// Rounds to the nearest percent, halves up, but gives 100 only when nothing is missing and 0 only
// when nothing is earned, as long as the count is not negative.
std::int64_t RightSharePercent(std::int64_t rightAnswers, std::int64_t questions)
{
    if (questions <= 0)
        return 0;
    // (right * 100 + questions / 2) / questions, with the half kept exact.
    const std::int64_t doubled = 200 * rightAnswers + questions;
    const std::int64_t divisor = 2 * questions;
    // Integer division cuts toward zero, so a negative sum is rounded down by hand: -1 of 3 gives
    // -((197 + 5) / 6) = -33.
    const std::int64_t rounded = doubled >= 0 ? doubled / divisor : -((-doubled + divisor - 1) / divisor);
    // 199 of 200 rounds to 100 and is shown as 99.
    if (rounded >= 100 && rightAnswers < questions)
        return 99;
    // 1 of 300 rounds to 0 and is shown as 1.
    if (rounded <= 0 && rightAnswers > 0)
        return 1;
    return rounded;
}

std::int64_t PointsSharePercent(double earned, std::int32_t maxPoints)
{
    // Points are counted in hundredths so that parts of a point survive: 2.5 of 4 becomes 250 of
    // 400, which gives 63.
    return RightSharePercent(std::llround(earned * 100), static_cast<std::int64_t>(maxPoints) * 100);
}

std::int32_t MarkFor(const TestOptions::Marks& marks, std::int32_t sharePercent)
{
    // Relies on the bounds falling, as ReadMarks ensures: the first one reached decides. With 85,
    // 70, 50 a share of 70 stops at index 1 and gives 5 - 1 = 4; 49 reaches none and gives 2.
    for (std::size_t index = 0; index < marks.size(); ++index) {
        if (sharePercent >= marks[index])
            return static_cast<std::int32_t>(5 - index);
    }
    return 2;
}

std::vector<std::size_t> ChooseQuestionOrder(std::size_t count, const TestOptions& options, std::mt19937& engine)
{
    // With no question in a section, the section draw takes them all in file order.
    return ChooseQuestionOrder(std::vector<std::optional<std::size_t>>(count), {}, options, engine);
}

std::vector<std::size_t> ChooseQuestionOrder(const std::vector<std::optional<std::size_t>>& sectionOf,
                                             const std::vector<TestSection>& sections, const TestOptions& options,
                                             std::mt19937& engine)
{
    std::vector<std::size_t> order = SectionDraw(sectionOf, sections, engine);
    // Compared with what the section draw left, not with the whole test; a count equal to or above
    // that cuts nothing.
    const bool drawn = options.questionCount && static_cast<std::size_t>(*options.questionCount) < order.size();
    if (options.shuffleQuestions || drawn)
        std::shuffle(order.begin(), order.end(), engine);
    // Cutting after the shuffle is what makes the choice random. For 5 of 8 questions without
    // shuffling, the first five shuffled positions are kept and then sorted back into file order.
    if (drawn) {
        order.resize(static_cast<std::size_t>(*options.questionCount));
        if (!options.shuffleQuestions)
            std::sort(order.begin(), order.end());
    }
    return order;
}

std::vector<std::optional<std::size_t>> SectionIndices(const std::vector<std::wstring>& questionSections,
                                                       const std::vector<TestSection>& sections)
{
    std::vector<std::optional<std::size_t>> indices;
    for (const std::wstring& name : questionSections) {
        // Of two sections with one name, the first is taken.
        const auto section = std::find_if(sections.begin(), sections.end(),
                                          [&name](const TestSection& each) { return each.name == name; });
        // A question with no section, or one naming a section not in the list, gets no index, and
        // SectionDraw then asks it in every run.
        if (name.empty() || section == sections.end())
            indices.emplace_back();
        else
            indices.emplace_back(static_cast<std::size_t>(section - sections.begin()));
    }
    return indices;
}

std::vector<std::size_t> ChooseAnswerOrder(std::size_t count, const TestOptions& options, std::mt19937& engine)
{
    std::vector<std::size_t> order = FileOrder(count);
    if (options.shuffleAnswers)
        std::shuffle(order.begin(), order.end(), engine);
    return order;
}

std::vector<std::size_t> ChooseAnswerOrder(QuestionKind kind, std::size_t count, const TestOptions& options,
                                           std::mt19937& engine)
{
    // Shuffled whatever the ShuffleAnswers option says, and never left in file order when there
    // are two or more answers.
    if (kind == QuestionKind::Order)
        return ChooseShuffledOrder(count, engine);
    return ChooseAnswerOrder(count, options, engine);
}

std::vector<std::size_t> ChooseShuffledOrder(std::size_t count, std::mt19937& engine)
{
    std::vector<std::size_t> order = FileOrder(count);
    // Fewer than two items have only one order, so the loop below would never end.
    if (count < 2)
        return order;
    const std::vector<std::size_t> fileOrder = order;
    // Shuffles again until the order differs from the file's; two items therefore always come out
    // swapped.
    while (order == fileOrder)
        std::shuffle(order.begin(), order.end(), engine);
    return order;
}

std::vector<AskedQuestion> ArrangeRun(const std::vector<QuestionShape>& questions, const TestOptions& options,
                                      std::mt19937& engine, const std::vector<TestSection>& sections)
{
    std::vector<std::optional<std::size_t>> sectionOf;
    for (const QuestionShape& question : questions)
        sectionOf.push_back(question.section);
    std::vector<AskedQuestion> asked;
    for (const std::size_t position : ChooseQuestionOrder(sectionOf, sections, options, engine))
        asked.push_back({position, {}});
    for (AskedQuestion& question : asked) {
        // Answers and match items are looked up by the question's position in the file, not by its
        // place in the run.
        const QuestionShape& shape = questions[question.question];
        question.answers = ChooseAnswerOrder(shape.kind, shape.answers, options, engine);
        // A question without match items gets an empty list.
        question.matchItems = ChooseShuffledOrder(shape.matchItems, engine);
    }
    return asked;
}

std::optional<unsigned long long> TimeLimitMilliseconds(const TestOptions& options)
{
    if (!options.timeLimitMinutes)
        return std::nullopt;
    // Widened before multiplying, so the product is not computed in 32 bits; 600 minutes give
    // 36000000.
    return static_cast<unsigned long long>(*options.timeLimitMinutes) * 60 * 1000;
}
