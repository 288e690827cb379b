/*
 * Carries a test through one run: arranges its questions, reads the learner's responses from the
 * window's controls, scores them and hands the finished run to g_results. Start begins the run;
 * Answer then takes one question per call until none is current, unless EndWhenTimeIsUp or
 * KeepLeftRun closes the run early. Current equal to the number of questions means that none is
 * being asked. Two numberings run side by side: Number is a place in the file, while
 * GetCheckedNumber and, once arranged, RightAnswer are places as shown.
 */
#include "model/Test.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Numbers.h"
#include "model/ProcessObjects.h"
#include "model/ResponseTexts.h"
#include "model/StatisticsText.h"

HWND g_answerButton = nullptr;

template <class Tag>
TAnswer<Tag>::~TAnswer()
{
    DestroyButton();
}

template <class Tag>
void TAnswer<Tag>::SetText(std::wstring text)
{
    Text = std::move(text);
}

template <class Tag>
void TAnswer<Tag>::SetImage(std::wstring path)
{
    ImagePath = std::move(path);
}

// Asked of the button the answer holds: looking it up by its id among the window's
// children would cost a search for every answer at every click.
template <class Tag>
bool TAnswer<Tag>::IsChecked() const
{
    return Button && SendMessageW(Button.Get(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

template <class Tag>
void TAnswer<Tag>::DestroyButton() noexcept
{
    Button.Reset();
}

template <class Tag>
void TQuestion<Tag>::SetText(std::wstring text)
{
    Text = std::move(text);
}

// Stores the right answer twice: Right keeps the file's number, which Check scores against, while
// ArrangeAnswers turns RightAnswer into the place where the answer is shown. It also makes the
// question single choice.
template <class Tag>
void TQuestion<Tag>::SetRightAnswer(const std::wstring& text)
{
    RightAnswer = TextToInt(text);
    Right = RightResponse{QuestionKind::Single, {RightAnswer}};
}

template <class Tag>
void TQuestion<Tag>::AddAnswer(Answer answer)
{
    Answers.push_back(std::move(answer));
    NumberLastAnswer();
}

// The reference holds only until the next answer is added, which may move the vector's elements.
template <class Tag>
typename TQuestion<Tag>::Answer& TQuestion<Tag>::AddAnswer()
{
    Answers.emplace_back();
    NumberLastAnswer();
    return Answers.back();
}

// Runs as each answer is added, before any shuffling, so Number remains the place in the file when
// ArrangeAnswers moves the answer.
template <class Tag>
void TQuestion<Tag>::NumberLastAnswer()
{
    Answers.back().Number = static_cast<std::int32_t>(Answers.size());
}

// Gives the place as shown, from 1, not the answer's Number; 0 when nothing is checked. With
// several boxes checked it stops at the first, so Given collects them itself.
template <class Tag>
std::int32_t TQuestion<Tag>::GetCheckedNumber() const
{
    for (std::size_t index = 0; index < Answers.size(); ++index) {
        if (Answers[index].IsChecked())
            return static_cast<std::int32_t>(index + 1);
    }
    return 0;
}

namespace {

std::wstring WindowText(HWND window)
{
    // One more character makes room for the terminating null. The resize then cuts the text to
    // what was really copied, as the length reported beforehand may be larger.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The entry chosen in a drop-down list, from 1 after the entry that stands for none; 0 for
// none.
std::int32_t ChosenEntry(const CChildWindow& list)
{
    if (!list)
        return 0;
    // Entry 0 stands for none, so the zero-based index already numbers the real choices from 1. A
    // list without a selection gives the same 0.
    const LRESULT chosen = SendMessageW(list.Get(), CB_GETCURSEL, 0, 0);
    return chosen == CB_ERR ? 0 : static_cast<std::int32_t>(chosen);
}

// The answers' indices by their numbers in the file.
template <class Answer>
std::vector<std::size_t> InFileOrder(const std::vector<Answer>& answers, const std::vector<std::size_t>& indices)
{
    std::vector<std::size_t> ordered = indices;
    std::sort(ordered.begin(), ordered.end(),
              [&answers](std::size_t left, std::size_t right) { return answers[left].Number < answers[right].Number; });
    return ordered;
}

}  // namespace

// Gives indices in the shown order. Typed questions have no rows, and a matching question leaves
// out answers without text.
template <class Tag>
std::vector<std::size_t> TQuestion<Tag>::RowAnswers() const
{
    std::vector<std::size_t> rows;
    if (Kind == QuestionKind::Text || Kind == QuestionKind::Number)
        return rows;
    for (std::size_t index = 0; index < Answers.size(); ++index) {
        if (Kind != QuestionKind::Matching || !Answers[index].Text.empty())
            rows.push_back(index);
    }
    return rows;
}

// Lists the file's numbers of the right items in the order shown: a MatchOrder of {2, 0, 1} gives
// {3, 1, 2}. An empty MatchOrder means the file's order; any other needs an index for each right
// item.
template <class Tag>
std::vector<std::int32_t> TQuestion<Tag>::ShownMatchNumbers() const
{
    std::vector<std::int32_t> numbers(Right.matchItems.size());
    for (std::size_t index = 0; index < numbers.size(); ++index)
        numbers[index] = static_cast<std::int32_t>((MatchOrder.empty() ? index : MatchOrder[index]) + 1);
    return numbers;
}

// A check box answers as a radio button does: its button is checked. A list's entry
// stands for a right item by the order the lists show them in, and for a place by itself.
template <class Tag>
GivenResponse TQuestion<Tag>::Given() const
{
    GivenResponse given;
    if (Kind == QuestionKind::Text || Kind == QuestionKind::Number) {
        if (Field)
            given.typed = WindowText(Field.Get());
        return given;
    }
    if (Kind == QuestionKind::Matching || Kind == QuestionKind::Order) {
        const std::vector<std::int32_t> shown = ShownMatchNumbers();
        // Rows go in file order, so a position in numbers means the same row however the rows were
        // shown. A row without a choice still adds its 0, or later rows would shift. With shown
        // items {3, 1, 2}, entry 1 stands for item 3.
        for (const std::size_t index : InFileOrder(Answers, RowAnswers())) {
            const std::int32_t entry = ChosenEntry(Answers[index].Button);
            const bool matched = Kind == QuestionKind::Matching && entry > 0;
            given.numbers.push_back(matched ? shown[static_cast<std::size_t>(entry - 1)] : entry);
        }
        return given;
    }
    for (const Answer& answer : Answers) {
        if (answer.IsChecked())
            given.numbers.push_back(answer.Number);
    }
    // The loop followed the shown order; sorting makes the same choice give the same list under
    // any shuffling.
    std::sort(given.numbers.begin(), given.numbers.end());
    return given;
}

// Ordered by the file's numbers, to match those in a response. An answer without text is labelled
// with its picture's file name, and a number outside the list is skipped.
template <class Tag>
std::vector<std::wstring> TQuestion<Tag>::AnswerLabels() const
{
    std::vector<std::wstring> labels(Answers.size());
    for (const Answer& answer : Answers) {
        const auto place = static_cast<std::size_t>(answer.Number - 1);
        if (place < labels.size())
            labels[place] = answer.Text.empty() ? NameOfPath(answer.ImagePath) : answer.Text;
    }
    return labels;
}

// Scoring comes first, as Given reads the controls that ClearAnswers removes. Anything else that
// needs the answers has to run before this call.
template <class Tag>
ResponseScore TQuestion<Tag>::Check(bool partCredit)
{
    const ResponseScore score = ScoreResponse(Right, Given(), partCredit);
    ClearAnswers();
    return score;
}

// Kind, Points and Right stay, so FinishedRun and MaxPoints can still read the question
// afterwards.
template <class Tag>
void TQuestion<Tag>::ClearAnswers()
{
    for (Answer& answer : Answers)
        answer.DestroyButton();
    Answers.clear();
    Field.Reset();
}

// A position may appear in order only once, since its answer is moved out. With answers 1, 2, 3, a
// RightAnswer of 1 and an order of {2, 0, 1}, the answers stand as 3, 1, 2 and RightAnswer becomes
// 2.
template <class Tag>
void TQuestion<Tag>::ArrangeAnswers(const std::vector<std::size_t>& order)
{
    std::vector<Answer> arranged;
    arranged.reserve(order.size());
    for (const std::size_t position : order)
        arranged.push_back(std::move(Answers[position]));
    Answers = std::move(arranged);
    // RightAnswer must still be a file number here, so a question can be arranged only once:
    // afterwards it holds a place.
    const auto right = std::find_if(Answers.begin(), Answers.end(),
                                    [this](const Answer& answer) { return answer.Number == RightAnswer; });
    // A number that names no answer names none in any order.
    if (right != Answers.end())
        RightAnswer = static_cast<std::int32_t>(right - Answers.begin() + 1);
}

template <class Tag>
void TTest<Tag>::Reset()
{
    Name.clear();
    for (Question& question : Questions)
        question.ClearAnswers();
    Questions.clear();
    Current = Questions.size();
    RightCount = 0;
    WrongCount = 0;
    Options = TestOptions();
    Sections.clear();
    CountsPoints = false;
    EarnedPoints = 0;
    StartedAt = 0;
    Given.clear();
    GivenEntries.clear();
    TimedOut = false;
    Mistakes.clear();
    MistakesShown = false;
}

template <class Tag>
void TTest<Tag>::SetName(const std::wstring& name)
{
    Name = name;
}

template <class Tag>
void TTest<Tag>::AddQuestion(Question question)
{
    // The question moved in brings a number of its own.
    AddQuestion() = std::move(question);
    NumberLastQuestion();
}

// With three questions and none current, Current is 3; adding a fourth moves it to 4. The
// reference holds only until the next question is added.
template <class Tag>
typename TTest<Tag>::Question& TTest<Tag>::AddQuestion()
{
    Questions.emplace_back();
    NumberLastQuestion();
    // The end position is the number of questions, so it has to move with them: a test
    // without a current question must not gain one by growing.
    if (Current == Questions.size() - 1)
        Current = Questions.size();
    return Questions.back();
}

template <class Tag>
void TTest<Tag>::NumberLastQuestion()
{
    Questions.back().Number = static_cast<std::int32_t>(Questions.size());
}

template <class Tag>
void TTest<Tag>::Start()
{
    if (Questions.empty())
        return;
    // Arranging replaces the question list, so it precedes setting Current; it also precedes
    // reading the clock, so its time is not charged to the learner. RightCount and WrongCount are
    // zeroed by Reset, not here.
    ArrangeRun();
    Current = 0;
    StartedAt = g_clock.milliseconds();
    EarnedPoints = 0;
    Given.clear();
    GivenEntries.clear();
    TimedOut = false;
    Mistakes.clear();
    MistakesShown = false;
}

// Only a test just loaded is started, so no answer holds a button yet and the questions
// may move.
template <class Tag>
void TTest<Tag>::ArrangeRun()
{
    std::mt19937 engine(std::random_device{}());
    const auto sectionOf = SectionIndices(QuestionSections(), Sections);
    std::vector<QuestionShape> shapes;
    // The free ArrangeRun sees only these shapes and answers with indices, so shapes has to keep
    // the order of Questions.
    for (std::size_t index = 0; index < Questions.size(); ++index) {
        const Question& question = Questions[index];
        shapes.push_back({question.Answers.size(), question.Kind, sectionOf[index], question.Right.matchItems.size()});
    }
    std::vector<Question> asked;
    for (const AskedQuestion& arranged : ::ArrangeRun(shapes, Options, engine, Sections)) {
        // Moved out, so the plan may name a question only once. Any question it does not name goes
        // with the old list, and Questions.size() then counts those asked.
        asked.push_back(std::move(Questions[arranged.question]));
        asked.back().ArrangeAnswers(arranged.answers);
        asked.back().MatchOrder = arranged.matchItems;
    }
    Questions = std::move(asked);
}

template <class Tag>
bool TTest<Tag>::HasQuestions() const
{
    return !Questions.empty();
}

template <class Tag>
bool TTest<Tag>::Answer()
{
    // The call after the last question ends here, so the finished run is not recorded again.
    if (!HasCurrent()) {
        if (g_answerButton)
            ShowWindow(g_answerButton, SW_HIDE);
        return false;
    }
    Question& question = Questions[Current];
    // Everything that reads the controls or answers runs before Check, which clears them. The
    // mistake is therefore prepared before the score is known, and kept only if the response is
    // wrong.
    const std::int32_t checked = question.GetCheckedNumber();
    const GivenResponse given = question.Given();
    RecordGivenAnswer(question, checked, given);
    std::optional<Mistake> mistake = MistakeOf(question, checked, &given);
    const ResponseScore score = question.Check(Options.partCredit);
    // Added whether or not the response counts as right: a share of 0.5 on a question of 3 points
    // earns 1.5.
    EarnedPoints += score.share * question.Points;
    if (score.right) {
        ++RightCount;
    } else {
        ++WrongCount;
        if (mistake)
            Mistakes.push_back(std::move(*mistake));
    }
    ++Current;
    if (!HasCurrent())
        g_results.AddTry(Name, FinishedRun(), static_cast<std::int32_t>(Questions.size()));
    return true;
}

template <class Tag>
std::optional<ULONGLONG> TTest<Tag>::TimeLeft() const
{
    const std::optional<ULONGLONG> limit = TimeLimitMilliseconds(Options);
    if (!limit)
        return std::nullopt;
    const ULONGLONG elapsed = g_clock.milliseconds() - StartedAt;
    // Compared before subtracting because the type is unsigned: with a limit of 60000 and 61000
    // elapsed, the difference would wrap to a huge time left.
    return elapsed < *limit ? *limit - elapsed : 0;
}

template <class Tag>
bool TTest<Tag>::EndWhenTimeIsUp()
{
    // A test without a limit has no value here, and the 1 makes it pass for one with time left.
    if (!HasCurrent() || TimeLeft().value_or(1) > 0)
        return false;
    // Precedes FinishedRun, which copies the given answers. It also moves Current to the end, so a
    // further call adds no second run.
    CountRestUnanswered();
    TimedOut = true;
    g_results.AddTry(Name, FinishedRun(), static_cast<std::int32_t>(Questions.size()));
    return true;
}

template <class Tag>
bool TTest<Tag>::KeepLeftRun()
{
    if (!HasCurrent() || !Options.keepLeftRuns)
        return false;
    CountRestUnanswered();
    TryRecord run = FinishedRun();
    run.left = true;
    g_results.AddTry(Name, run, static_cast<std::int32_t>(Questions.size()));
    return true;
}

template <class Tag>
void TTest<Tag>::CountRestUnanswered()
{
    // Starts with the current question, so a choice made but not submitted is recorded as no
    // answer. Each question left counts as wrong.
    for (; HasCurrent(); ++Current) {
        RecordGivenAnswer(Questions[Current], 0, GivenResponse());
        if (std::optional<Mistake> mistake = MistakeOf(Questions[Current], 0, nullptr))
            Mistakes.push_back(std::move(*mistake));
        Questions[Current].ClearAnswers();
        ++WrongCount;
    }
}

// By the numbers of the test file, whatever order the question and its answers were
// shown in; a question of another kind than single choice names no answer.
template <class Tag>
void TTest<Tag>::RecordGivenAnswer(const Question& question, std::int32_t checked, const GivenResponse& given)
{
    // This list and Given gain one element per question, so an index means the same question in
    // both.
    GivenEntries.push_back(ComposeResponseEntry(question.Kind, given));
    const bool named = checked > 0 && question.Kind == QuestionKind::Single;
    // The place as shown becomes the file's number: with answers standing as 3, 1, 2, place 2
    // gives 1.
    const std::int32_t answer = named ? question.Answers[checked - 1].Number : 0;
    Given.push_back({question.Number, answer});
}

// What the review shows of a question answered with that number or response, none
// when the time ran out before it was answered, copied before the answers go with their
// buttons; none when the test offers no review. A question of another kind shows its
// responses as text.
template <class Tag>
std::optional<Mistake> TTest<Tag>::MistakeOf(const Question& question, std::int32_t checked,
                                             const GivenResponse* given) const
{
    if (!Options.showMistakes)
        return std::nullopt;
    if (question.Kind != QuestionKind::Single)
        return KindMistakeOf(question, given);
    const auto shown = [&question](std::int32_t number) -> std::optional<ShownAnswer> {
        // Takes a place as shown, which RightAnswer is after arranging. A place of 0, nothing
        // checked, gives no answer.
        if (number < 1 || static_cast<std::size_t>(number) > question.Answers.size())
            return std::nullopt;
        const typename Question::Answer& answer = question.Answers[number - 1];
        return ShownAnswer{answer.Text, answer.ImagePath, answer.PictureFailed};
    };
    return Mistake{question.Text, shown(checked), shown(question.RightAnswer)};
}

template <class Tag>
Mistake TTest<Tag>::KindMistakeOf(const Question& question, const GivenResponse* given) const
{
    const std::vector<std::wstring> labels = question.AnswerLabels();
    std::optional<ShownAnswer> shownGiven;
    if (given) {
        const std::wstring text = GivenResponseText(question.Right, *given, labels);
        // The dash tells a question answered with an empty response from one never answered, where
        // given is null and nothing is set.
        shownGiven = ShownAnswer{text.empty() ? std::wstring(L"—") : text};
    }
    return Mistake{question.Text, shownGiven, ShownAnswer{RightResponseText(question.Right, labels)}};
}

template <class Tag>
TryRecord TTest<Tag>::FinishedRun() const
{
    const ULONGLONG elapsed = g_clock.milliseconds() - StartedAt;
    // Whole seconds, cut rather than rounded: 61999 milliseconds give 61.
    TryRecord run{RightCount, ComposeDateText(g_clock.localTime()), static_cast<std::int32_t>(elapsed / 1000), Given};
    const bool otherKinds = std::any_of(Questions.begin(), Questions.end(),
                                        [](const Question& question) { return question.Kind != QuestionKind::Single; });
    // One question of another kind is enough to keep the responses, which then cover the single
    // choice questions too.
    if (otherKinds)
        run.responses = GivenEntries;
    if (CountsPoints) {
        run.points = EarnedPoints;
        run.maxPoints = MaxPoints();
    }
    return run;
}

// One entry per question in the same order, since ArrangeRun looks sections up by question index.
template <class Tag>
std::vector<std::wstring> TTest<Tag>::QuestionSections() const
{
    std::vector<std::wstring> sections;
    for (const Question& question : Questions)
        sections.push_back(question.Section);
    return sections;
}

template <class Tag>
std::int32_t TTest<Tag>::MaxPoints() const
{
    std::int32_t points = 0;
    for (const Question& question : Questions)
        points += question.Points;
    return points;
}

// The template bodies are in this source file, so a member called from another one needs its line
// here or the link fails. Members that the listed ones call, such as ArrangeRun and MistakeOf, are
// instantiated by that use.
template TAnswer<AnswerT>::~TAnswer();
template void TAnswer<AnswerT>::SetText(std::wstring);
template void TAnswer<AnswerT>::SetImage(std::wstring);
template bool TAnswer<AnswerT>::IsChecked() const;
template void TAnswer<AnswerT>::DestroyButton();

template void TQuestion<QuestionT>::SetText(std::wstring);
template void TQuestion<QuestionT>::SetRightAnswer(const std::wstring&);
template void TQuestion<QuestionT>::AddAnswer(Answer);
template TQuestion<QuestionT>::Answer& TQuestion<QuestionT>::AddAnswer();
template void TQuestion<QuestionT>::NumberLastAnswer();
template std::int32_t TQuestion<QuestionT>::GetCheckedNumber() const;
template std::vector<std::size_t> TQuestion<QuestionT>::RowAnswers() const;
template std::vector<std::int32_t> TQuestion<QuestionT>::ShownMatchNumbers() const;
template GivenResponse TQuestion<QuestionT>::Given() const;
template std::vector<std::wstring> TQuestion<QuestionT>::AnswerLabels() const;
template ResponseScore TQuestion<QuestionT>::Check(bool);
template void TQuestion<QuestionT>::ClearAnswers();
template void TQuestion<QuestionT>::ArrangeAnswers(const std::vector<std::size_t>&);

template void TTest<TestT>::Reset();
template void TTest<TestT>::SetName(const std::wstring&);
template void TTest<TestT>::AddQuestion(Question);
template TTest<TestT>::Question& TTest<TestT>::AddQuestion();
template void TTest<TestT>::NumberLastQuestion();
template void TTest<TestT>::Start();
template bool TTest<TestT>::HasQuestions() const;
template bool TTest<TestT>::Answer();
template std::optional<ULONGLONG> TTest<TestT>::TimeLeft() const;
template bool TTest<TestT>::EndWhenTimeIsUp();
template bool TTest<TestT>::KeepLeftRun();
template std::int32_t TTest<TestT>::MaxPoints() const;
template std::vector<std::wstring> TTest<TestT>::QuestionSections() const;
