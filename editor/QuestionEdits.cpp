/*
 * Edits a test's element tree for the editor and words its list lines. Callers number questions
 * and answers from 0 among their own kind, and ChildPositions turns such a number into an index
 * among all the children, so other elements may stand between them. Insert, erase and swap are
 * shared by questions and answers. A single choice stores its right answer as a number from 1 on
 * the question, not on the answer, so adding, deleting and moving answers must read that number
 * first and correct it afterwards.
 */
#include "editor/QuestionEdits.h"

#include <algorithm>
#include <iterator>

#include "common/Numbers.h"
#include "model/TestFileRules.h"

namespace {

// How many words of a question's text its line in the list shows.
constexpr std::size_t kWordsShown = 6;
// The answers a new question has: a choice, a matching and an order need two at least.
constexpr std::size_t kFewestChoices = 2;

// For children Question, Other, Question the positions of the questions are 0 and 2. The result is
// a snapshot: inserting or erasing a child makes it stale.
std::vector<std::size_t> ChildPositions(const TestNode& parent, const wchar_t* name)
{
    std::vector<std::size_t> positions;
    for (std::size_t index = 0; index < parent.children.size(); ++index) {
        if (parent.children[index].name == name)
            positions.push_back(index);
    }
    return positions;
}

TestNode EmptyAnswer() { return TestNode{kAnswerElement, {{kTextAttribute, L""}}, {}}; }

TestNode EmptyQuestion()
{
    return TestNode{kQuestionElement, {{kTextAttribute, L""}}, std::vector<TestNode>(kFewestChoices, EmptyAnswer())};
}

// The child of the name numbered so among its kind, inserted after `after`, or first.
std::size_t InsertChild(TestNode& parent, const wchar_t* name, std::optional<std::size_t> after, TestNode child)
{
    const std::vector<std::size_t> positions = ChildPositions(parent, name);
    // With a valid `after` the child goes right behind that sibling. Otherwise it goes before the
    // first of its kind, or to the end when there is none of its kind yet.
    const std::size_t at = after && *after < positions.size() ? positions[*after] + 1
                           : positions.empty()                 ? parent.children.size()
                                                               : positions.front();
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    return after && *after < positions.size() ? *after + 1 : 0;
}

// Returns the number to select next: the one before the erased child, or 0 when the first went, or
// none when it was the only one. A number out of range throws from at().
std::optional<std::size_t> EraseChild(TestNode& parent, const wchar_t* name, std::size_t number)
{
    const std::vector<std::size_t> positions = ChildPositions(parent, name);
    parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(positions.at(number)));
    if (positions.size() == 1)
        return std::nullopt;
    return number == 0 ? 0 : number - 1;
}

std::optional<std::size_t> SwapChild(TestNode& parent, const wchar_t* name, std::size_t number, int step)
{
    const std::vector<std::size_t> positions = ChildPositions(parent, name);
    // Signed, so that a step of -1 from number 0 gives -1 and is refused below instead of wrapping
    // round to a huge index.
    const std::ptrdiff_t other = static_cast<std::ptrdiff_t>(number) + step;
    if (number >= positions.size() || other < 0 || other >= static_cast<std::ptrdiff_t>(positions.size()))
        return std::nullopt;
    // Only the two nodes trade places; elements of other kinds between them keep their positions.
    std::swap(parent.children[positions[number]], parent.children[positions[static_cast<std::size_t>(other)]]);
    return static_cast<std::size_t>(other);
}

// The single choice's right answer by its number from 1, none when it names no answer.
std::optional<std::size_t> SingleRight(const TestNode& question)
{
    // With two answers "2" gives 1, while "0", "3" and an absent attribute give none.
    const std::optional<std::int32_t> number = ParseDigits(question.Value(kRightAnswerAttribute));
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > CountAnswers(question))
        return std::nullopt;
    return static_cast<std::size_t>(*number - 1);
}

void SetSingleRight(TestNode& question, std::optional<std::size_t> answer)
{
    question.SetOrRemove(kRightAnswerAttribute, answer ? DecimalText(static_cast<std::int64_t>(*answer + 1)) : L"");
}

// An answer as a new question has it: an empty text and nothing else.
bool IsBlankAnswer(const TestNode& answer)
{
    // Exactly one attribute, and that one the text: an answer that also has a picture, a weight or
    // a match is not blank and is kept.
    return answer.name == kAnswerElement && answer.children.empty() && answer.attributes.size() == 1 &&
           answer.Value(kTextAttribute).empty() && answer.Has(kTextAttribute);
}

// A typed answer needs one accepted answer, and each blank one would be a problem of its
// own: the blanks a new question came with go, all but one.
void DropBlankAnswersButOne(TestNode& question)
{
    auto& answers = question.children;
    // When every child is a blank answer the first is spared; once something is filled in, all the
    // blanks go. all_of is true for an empty list, so emptiness is tested separately before
    // stepping past the first.
    const bool allBlank = std::all_of(answers.begin(), answers.end(), IsBlankAnswer);
    answers.erase(std::remove_if(answers.begin() + (allBlank && !answers.empty() ? 1 : 0), answers.end(), IsBlankAnswer),
                  answers.end());
}

// Runs of spaces, tabs and line breaks become single spaces, and leading and trailing ones vanish,
// so the result fits on one line. The ellipsis is added only when a seventh word begins; a text of
// exactly six words is shown whole.
std::wstring FirstWords(const std::wstring& text)
{
    std::wstring shown;
    std::size_t words = 0;
    bool inWord = false;
    for (const wchar_t character : text) {
        const bool blank = character == L' ' || character == L'\t' || character == L'\r' || character == L'\n';
        if (!blank && !inWord) {
            if (++words > kWordsShown)
                return shown + L"…";
            if (words > 1)
                shown += L' ';
        }
        if (!blank)
            shown += character;
        inWord = !blank;
    }
    return shown;
}

// A number of the file as the teacher reads it, with a decimal comma.
std::wstring ShownNumber(std::wstring text)
{
    std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// Either bound is enough to show the answer as a range. Otherwise Value "3.5" with Tolerance "0.1"
// reads "3,5 ± 0,1", and without a tolerance just "3,5".
std::wstring NumberLine(const TestNode& answer)
{
    if (answer.Has(kMinAttribute) || answer.Has(kMaxAttribute))
        return L"от " + ShownNumber(answer.Value(kMinAttribute)) + L" до " + ShownNumber(answer.Value(kMaxAttribute));
    const std::wstring tolerance = answer.Value(kToleranceAttribute);
    return ShownNumber(answer.Value(kValueAttribute)) + (tolerance.empty() ? L"" : L" ± " + ShownNumber(tolerance));
}

std::wstring WeightNote(const TestNode& answer)
{
    return answer.Has(kWeightAttribute) ? L" (" + answer.Value(kWeightAttribute) + L" %)" : L"";
}

// The answer's text, and its picture after it when it has one.
std::wstring TextAndPicture(const TestNode& answer)
{
    const std::wstring text = answer.Value(kTextAttribute);
    if (!answer.Has(kImageAttribute))
        return text;
    return text + (text.empty() ? L"" : L" ") + L"[картинка " + answer.Value(kImageAttribute) + L"]";
}

}  // namespace

const std::vector<KindChoice>& KindChoices()
{
    // ChangeKind and QuestionLine look a kind up here and use the found row directly, so a new
    // QuestionKind needs a row too. The single choice has an empty value because it is the kind a
    // question has when it names none.
    static const std::vector<KindChoice> choices = {
        {QuestionKind::Single, L"", L"Один верный ответ", L"один"},
        {QuestionKind::Multiple, kMultipleKind, L"Несколько верных ответов", L"несколько"},
        {QuestionKind::Text, kTextKind, L"Ответ словом", L"слово"},
        {QuestionKind::Number, kNumberKind, L"Ответ числом", L"число"},
        {QuestionKind::Matching, kMatchingKind, L"Соответствие", L"пары"},
        {QuestionKind::Order, kOrderKind, L"Порядок", L"порядок"},
    };
    return choices;
}

TestNode NewTest(const std::wstring& name)
{
    return TestNode{kTestElement, {{kNameAttribute, name}}, {EmptyQuestion()}};
}

std::vector<std::size_t> QuestionPositions(const TestNode& root) { return ChildPositions(root, kQuestionElement); }

std::size_t CountQuestions(const TestNode& root) { return QuestionPositions(root).size(); }

// Throws std::out_of_range for a number with no question. The reference points into the vector of
// children, so it must not be used after one is added or deleted.
TestNode& QuestionAt(TestNode& root, std::size_t question) { return root.children.at(QuestionPositions(root).at(question)); }

const TestNode& QuestionAt(const TestNode& root, std::size_t question)
{
    return root.children.at(QuestionPositions(root).at(question));
}

std::size_t AddQuestion(TestNode& root, std::optional<std::size_t> after)
{
    return InsertChild(root, kQuestionElement, after, EmptyQuestion());
}

std::size_t DuplicateQuestion(TestNode& root, std::size_t question)
{
    // InsertChild takes the child by value, so the copy is complete before the insertion moves the
    // original.
    return InsertChild(root, kQuestionElement, question, QuestionAt(root, question));
}

std::optional<std::size_t> DeleteQuestion(TestNode& root, std::size_t question)
{
    return EraseChild(root, kQuestionElement, question);
}

std::optional<std::size_t> MoveQuestion(TestNode& root, std::size_t question, int step)
{
    return SwapChild(root, kQuestionElement, question, step);
}

QuestionKind KindOf(const TestNode& question)
{
    // A missing kind and one that KindNamed does not recognise are both treated as a single
    // choice.
    return KindNamed(question.Value(kKindAttribute)).value_or(QuestionKind::Single);
}

// Carries the right marks over between single and multiple choice. Going from multiple with the
// first and third answers marked to single keeps only the first, as number 1; going back marks
// that one answer.
void ChangeKind(TestNode& question, QuestionKind kind)
{
    std::vector<std::size_t> marked;
    // The marks are gathered while the old kind is still set, because IsMarkedRight reads them
    // according to the kind. For the same reason the question's right number is erased only after
    // this loop.
    for (std::size_t answer = 0; answer < CountAnswers(question); ++answer) {
        if (IsMarkedRight(question, answer))
            marked.push_back(answer);
        AnswerAt(question, answer).attributes.erase(kRightAttribute);
    }
    question.attributes.erase(kRightAnswerAttribute);
    const auto choice = std::find_if(KindChoices().begin(), KindChoices().end(),
                                     [&](const KindChoice& known) { return known.kind == kind; });
    question.SetOrRemove(kKindAttribute, choice->value);
    if (kind == QuestionKind::Single && !marked.empty())
        SetSingleRight(question, marked.front());
    if (kind == QuestionKind::Multiple) {
        for (const std::size_t answer : marked)
            AnswerAt(question, answer).attributes[kRightAttribute] = L"1";
    }
    // The typed kinds shed blank answers, while the others are filled up with blanks to two. This
    // precedes the settling below, so that the answers just added are settled as well.
    if (kind == QuestionKind::Text || kind == QuestionKind::Number)
        DropBlankAnswersButOne(question);
    else
        while (CountAnswers(question) < kFewestChoices)
            question.children.push_back(EmptyAnswer());
    for (std::size_t answer = 0; answer < CountAnswers(question); ++answer)
        SettleAnswer(question, answer);
}

void SettleAnswer(TestNode& question, std::size_t answer)
{
    TestNode& node = AnswerAt(question, answer);
    // In a matching, an answer without the text attribute is an extra right-hand item with no
    // partner, which AnswerLine shows as "(лишний)". An empty text is therefore removed rather
    // than kept.
    if (KindOf(question) == QuestionKind::Matching && node.Has(kTextAttribute) && node.Value(kTextAttribute).empty())
        node.attributes.erase(kTextAttribute);
}

std::size_t CountAnswers(const TestNode& question) { return ChildPositions(question, kAnswerElement).size(); }

TestNode& AnswerAt(TestNode& question, std::size_t answer)
{
    return question.children.at(ChildPositions(question, kAnswerElement).at(answer));
}

const TestNode& AnswerAt(const TestNode& question, std::size_t answer)
{
    return question.children.at(ChildPositions(question, kAnswerElement).at(answer));
}

bool IsMarkedRight(const TestNode& question, std::size_t answer)
{
    switch (KindOf(question)) {
    case QuestionKind::Single:
        // An optional without a value equals no number, so with no right answer set this is false
        // for every answer.
        return SingleRight(question) == answer;
    case QuestionKind::Multiple:
        return AnswerAt(question, answer).Value(kRightAttribute) == L"1";
    // The remaining kinds have no right marks, so ChangeKind has none to carry over from them.
    default:
        return false;
    }
}

void MarkRight(TestNode& question, std::size_t answer, bool right)
{
    const QuestionKind kind = KindOf(question);
    // Marking replaces the earlier right answer. Unmarking acts only on the answer that is right
    // now, so clearing another one does not lose the mark.
    if (kind == QuestionKind::Single && (right || SingleRight(question) == answer))
        SetSingleRight(question, right ? std::optional<std::size_t>(answer) : std::nullopt);
    if (kind == QuestionKind::Multiple)
        AnswerAt(question, answer).SetOrRemove(kRightAttribute, right ? L"1" : L"");
}

std::size_t AddAnswer(TestNode& question, std::optional<std::size_t> after)
{
    // Read before the insertion, while the stored number still points at the intended answer. With
    // the second answer right, adding one after the first gives added = 1, and the stored number
    // goes from 2 to 3.
    const std::optional<std::size_t> right = SingleRight(question);
    const std::size_t added = InsertChild(question, kAnswerElement, after, EmptyAnswer());
    if (KindOf(question) == QuestionKind::Single && right)
        SetSingleRight(question, *right >= added ? *right + 1 : *right);
    return added;
}

std::optional<std::size_t> DeleteAnswer(TestNode& question, std::size_t answer)
{
    const std::optional<std::size_t> right = SingleRight(question);
    const std::optional<std::size_t> selected = EraseChild(question, kAnswerElement, answer);
    // Deleting the right answer leaves none marked, and deleting an earlier one shifts the number
    // down: with the third right, deleting the first turns 3 into 2. Deleting a later one changes
    // nothing.
    if (KindOf(question) == QuestionKind::Single && right)
        SetSingleRight(question, *right == answer ? std::nullopt
                                 : *right > answer ? std::optional<std::size_t>(*right - 1)
                                                   : right);
    return selected;
}

std::optional<std::size_t> MoveAnswer(TestNode& question, std::size_t answer, int step)
{
    const std::optional<std::size_t> right = SingleRight(question);
    const std::optional<std::size_t> moved = SwapChild(question, kAnswerElement, answer, step);
    // The mark follows its answer whichever of the two it was. If the first is right and moves
    // down, 1 becomes 2; if the second was right instead, 2 becomes 1. A refused move leaves the
    // number alone.
    if (moved && KindOf(question) == QuestionKind::Single && right && (*right == answer || *right == *moved))
        SetSingleRight(question, *right == answer ? *moved : answer);
    return moved;
}

std::wstring QuestionLine(const TestNode& question, std::size_t number, bool hasProblem)
{
    const QuestionKind kind = KindOf(question);
    const auto choice = std::find_if(KindChoices().begin(), KindChoices().end(),
                                     [&](const KindChoice& known) { return known.kind == kind; });
    // Tabs separate the number, the kind's short word and the start of the text; a problem mark
    // goes in front of the number, inside the first column.
    return std::wstring(hasProblem ? L"! " : L"") + DecimalText(static_cast<std::int64_t>(number + 1)) + L"\t" +
           choice->word + L"\t" + FirstWords(question.Value(kTextAttribute));
}

std::wstring AnswerLine(const TestNode& question, std::size_t answer)
{
    const TestNode& node = AnswerAt(question, answer);
    switch (KindOf(question)) {
    case QuestionKind::Single:
    case QuestionKind::Multiple:
        return std::wstring(IsMarkedRight(question, answer) ? L"[верный] " : L"") + TextAndPicture(node);
    case QuestionKind::Text:
        return node.Value(kTextAttribute) + WeightNote(node);
    case QuestionKind::Number:
        return NumberLine(node) + WeightNote(node);
    case QuestionKind::Matching:
        return node.Has(kTextAttribute) ? node.Value(kTextAttribute) + L" → " + node.Value(kMatchAttribute)
                                        : L"(лишний) → " + node.Value(kMatchAttribute);
    case QuestionKind::Order:
        // The number is the answer's current place, so it changes when answers are moved.
        return DecimalText(static_cast<std::int64_t>(answer + 1)) + L". " + TextAndPicture(node);
    }
    return std::wstring();
}
