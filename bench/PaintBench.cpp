#include "bench/PaintBench.h"

#include <windows.h>

#include <functional>
#include <iterator>
#include <vector>

#include "bench/BareAnswerWindow.h"
#include "bench/Stopwatch.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/Resource.h"
#include "ui/WindowFailure.h"

namespace {

constexpr int kManyAnswers = 20;
constexpr int kFewAnswers = 4;
// The items of a matching and of an order.
constexpr int kKindItems = 6;
// Every fourth answer of the picture question is a picture, so that a paint loads and
// releases bitmaps too.
constexpr int kPictureEvery = 4;
constexpr int kPaintsPerRun = 100;
constexpr int kAnswersPerRun = 20;
// Room for twenty answers, and for the minimal program's two windows beside it on the
// benchmark's display of 1280 by 1024 pixels: none covers another.
constexpr int kWindowWidth = 420;
constexpr int kWindowHeight = 1000;
// Examdesk's answer step may take this many times the minimal program's.
constexpr double kAnswerFactor = 1.1;
// A question or an answer of a million characters, wrapped to many thousand lines.
constexpr std::size_t kLongTextLength = 1000000;
constexpr int kLongPaintsPerRun = 10;
constexpr double kLongPaintGoal = 100.0;

// Examdesk's own main window, made as the program makes it, showing g_test.
class ExamdeskWindow {
public:
    ExamdeskWindow()
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        LoadStringW(instance, IDS_APP_TITLE, g_windowTitle, static_cast<int>(std::size(g_windowTitle)));
        LoadStringW(instance, IDC_EXAMDESK, g_windowClass, static_cast<int>(std::size(g_windowClass)));
        RegisterMainWindowClass(instance);
        CheckState(CreateMainWindow(instance, SW_SHOW));
        m_window = FindWindowW(g_windowClass, nullptr);
        CheckState(m_window != nullptr);
        MoveWindow(m_window, 0, 0, kWindowWidth, kWindowHeight, TRUE);
    }
    ~ExamdeskWindow()
    {
        DestroyWindow(m_window);
        // The window's children went with it, the "Ответить" button too.
        g_answerButton = nullptr;
        g_test.Reset();
        UnregisterClassW(g_windowClass, GetModuleHandleW(nullptr));
    }
    ExamdeskWindow(const ExamdeskWindow&) = delete;
    ExamdeskWindow& operator=(const ExamdeskWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// Whatever the window queued (the buttons' own paints among it) handled.
void HandleQueued()
{
    MSG message = {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// One repaint as a resize brings it: the window painted, then what that queued.
void Repaint(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    HandleQueued();
}

Question TextQuestion(int answers)
{
    Question question;
    question.SetText(L"Вопрос: which is right?");
    question.SetRightAnswer(L"1");
    for (int number = 1; number <= answers; ++number) {
        Answer answer;
        answer.SetText(L"Ответ " + IntToText(number, 10) + L", answer number " + IntToText(number, 10));
        question.AddAnswer(answer);
    }
    return question;
}

// The text question of many answers with every fourth answer a picture instead.
Question PictureQuestion(const TempFolder& pictures)
{
    Question question = TextQuestion(kManyAnswers);
    for (int number = kPictureEvery; number <= kManyAnswers; number += kPictureEvery) {
        const std::wstring path = pictures / (L"picture-" + IntToText(number, 10) + L".bmp");
        WriteBytes(path, BitmapBytes(32 + number, 24, RGB(128, 128, 128)));
        Answer& answer = question.Answers[static_cast<std::size_t>(number - 1)];
        answer.Text.clear();
        answer.SetImage(path);
    }
    return question;
}

// Words of Russian and English, as a long text pasted into a test would hold.
std::wstring LongText()
{
    std::wstring text;
    text.reserve(kLongTextLength + 16);
    while (text.size() < kLongTextLength)
        text += L"слово word ";
    text.resize(kLongTextLength);
    return text;
}

// The text question of few answers with the question's text, or its second answer's,
// a million characters long.
Question LongTextQuestion(bool longAnswer)
{
    Question question = TextQuestion(kFewAnswers);
    if (longAnswer)
        question.Answers[1].SetText(LongText());
    else
        question.SetText(LongText());
    return question;
}

// What the window shows in a run: a test of `count` copies of the question, its first
// question painted with the clock stopped, so that the buttons exist; or, with no
// question, an empty window with the "Ответить" button hidden as at the end of a test.
void Show(HWND window, const Question* question, int count)
{
    g_test.Reset();
    g_test.SetName(L"Нагрузочный тест");
    for (int copy = 0; question && copy < count; ++copy)
        g_test.AddQuestion(*question);
    g_test.Start();
    if (!question && g_answerButton)
        ShowWindow(g_answerButton, SW_HIDE);
    Repaint(window);
}

// The first failure of the window's handlers, which they hold instead of raising.
std::wstring Failure()
{
    const CError* failure = RecordedWindowFailure();
    return failure ? failure->GetFullText() : L"";
}

// Milliseconds per repaint of what the window shows.
double TimeRepaints(HWND window, const Question* question)
{
    Show(window, question, 1);
    return TimeMilliseconds([window] {
               for (int paint = 0; paint < kPaintsPerRun; ++paint)
                   Repaint(window);
           }) /
           kPaintsPerRun;
}

// Milliseconds from the load of a question to the end of its first paint, which measures
// and wraps its texts.
double TimeFirstPaint(HWND window, const Question& question)
{
    Show(window, nullptr, 0);
    return TimeMilliseconds([window, &question] { Show(window, &question, 1); });
}

// Milliseconds per repaint of a question of long texts, measured and wrapped already.
double TimeLongRepaints(HWND window, const Question& question)
{
    Show(window, &question, 1);
    return TimeMilliseconds([window] {
               for (int paint = 0; paint < kLongPaintsPerRun; ++paint)
                   Repaint(window);
           }) /
           kLongPaintsPerRun;
}

// Milliseconds of one answer, from the click on "Ответить" until the next question's
// buttons are made and painted.
double TimeClick(HWND answerButton)
{
    return TimeMilliseconds([answerButton] {
        SendMessageW(answerButton, BM_CLICK, 0, 0);
        HandleQueued();
    });
}

// The minimal program, making its buttons in its paint as Examdesk does, and before it.
struct BareWindows {
    BareWindowClass windowClass;
    BareAnswerWindow inPaint{ButtonsMade::InPaint, kWindowWidth, kWindowWidth, kWindowHeight};
    BareAnswerWindow beforePaint{ButtonsMade::BeforePaint, 2 * kWindowWidth, kWindowWidth, kWindowHeight};
};

// The answers' series: Examdesk's and the minimal program's, in its paint and before it.
struct AnswerTimes {
    Series examdesk;
    Series inPaint;
    Series beforePaint;
};

SteppedSide BareSide(BareAnswerWindow& bare, const Question& question)
{
    return {[&bare, &question] { bare.Show(question); }, [&bare] { return TimeClick(bare.AnswerButton()); }};
}

// A question read from its element by the loader's reading, with the file's rules.
Question LoadedQuestion(const std::wstring& element)
{
    Test test;
    TestLoader::ReadByDom(CBstr(L"<Test Name=\"Виды\">" + element + L"</Test>"), test);
    CheckState(test.Questions.size() == 1);
    return std::move(test.Questions.front());
}

std::wstring AnswerElement(const std::wstring& attributes) { return L"<Answer " + attributes + L"/>"; }

// A question of each kind the screen answers with other controls than radio buttons:
// several right answers among the many, a typed answer, a matching and an order.
std::vector<Question> KindQuestions()
{
    std::wstring multiple = L"<Question Kind=\"Multiple\" Text=\"Вопрос: which are right?\">";
    for (int number = 1; number <= kManyAnswers; ++number) {
        const std::wstring text = L"Ответ " + IntToText(number, 10) + L", answer number " + IntToText(number, 10);
        multiple += AnswerElement(L"Text=\"" + text + L"\"" + (number % 5 == 1 ? L" Right=\"1\"" : L""));
    }
    std::wstring matching = L"<Question Kind=\"Matching\" Text=\"Вопрос: what goes with what?\">";
    std::wstring order = L"<Question Kind=\"Order\" Text=\"Вопрос: in which order?\">";
    for (int number = 1; number <= kKindItems; ++number) {
        matching += AnswerElement(L"Text=\"Кит " + IntToText(number, 10) + L"\" Match=\"млекопитающее " +
                                  IntToText(number, 10) + L"\"");
        order += AnswerElement(L"Text=\"Шаг " + IntToText(number, 10) + L", step " + IntToText(number, 10) + L"\"");
    }
    return {LoadedQuestion(multiple + L"</Question>"),
            LoadedQuestion(L"<Question Kind=\"Text\" Text=\"Столица России?\">" + AnswerElement(L"Text=\"Москва\"") +
                           L"</Question>"),
            LoadedQuestion(matching + L"</Question>"), LoadedQuestion(order + L"</Question>")};
}

// Never Examdesk's last question, which would end the run and record a try.
SteppedSide ExamdeskSide(HWND window, const Question& question)
{
    return {[window, &question] { Show(window, &question, kAnswersPerRun + 1); },
            [] { return TimeClick(g_answerButton); }};
}

// Examdesk's answers and the minimal program's, taking turns answer by answer.
AnswerTimes TimeAnswers(int rounds, HWND window, BareWindows& bare, const Question& question,
                        const std::function<void()>& afterEachRound)
{
    AnswerTimes times;
    RunInterleavedStepsInto(rounds, kAnswersPerRun,
                            {{&times.examdesk, ExamdeskSide(window, question)},
                             {&times.inPaint, BareSide(bare.inPaint, question)},
                             {&times.beforePaint, BareSide(bare.beforePaint, question)}},
                            afterEachRound);
    return times;
}

// Examdesk and the minimal program making its buttons in its paint, each answering a whole
// run before the other begins, as a learner answers in the one window in front of them.
AnswerTimes TimeRunsInTurn(int rounds, HWND window, BareWindows& bare, const Question& question,
                           const std::function<void()>& afterEachRound)
{
    AnswerTimes times;
    RunStepsInTurnInto(rounds, kAnswersPerRun,
                       {{&times.examdesk, ExamdeskSide(window, question)},
                        {&times.inPaint, BareSide(bare.inPaint, question)}},
                       afterEachRound);
    return times;
}

// Examdesk and every window given answered every click of the round.
std::wstring CheckAnswered(const std::vector<const BareAnswerWindow*>& windows)
{
    if (g_test.Current != kAnswersPerRun)
        return L"the clicks moved to question " + FormatCount(static_cast<long long>(g_test.Current) + 1);
    for (const BareAnswerWindow* window : windows) {
        if (window->Answered() != kAnswersPerRun)
            return L"the minimal program answered " + FormatCount(window->Answered()) + L" clicks";
    }
    return L"";
}

// The repaints' series.
struct RepaintTimes {
    Series empty;
    Series pictures;
    Series manyTexts;
    Series fewTexts;
    Series longQuestionRepaint;
    Series longAnswerRepaint;
    Series longQuestionShown;
    Series longAnswerShown;
};

std::wstring Microseconds(const Series& times) { return FormatFixed(Median(times) * 1000.0, 1) + L" us/paint"; }

std::wstring PerAnswer(const Series& times) { return FormatFixed(Median(times), 2) + L" ms/answer"; }

BenchRow RepaintRow(const std::wstring& what, const Series& times, const Series& reference,
                    const std::wstring& referenceName, const std::wstring& outcome)
{
    return {.measure = L"repaint, " + what,
            .figure = Microseconds(times),
            .reference = referenceName + L": " + Microseconds(reference),
            .relation = FormatFixed(MedianRatio(times, reference), 2) + L" x",
            .verdict = outcome};
}

std::wstring Answers(int answers) { return FormatCount(answers) + L" answers"; }

BenchRow AnswerRow(const std::wstring& what, const AnswerTimes& times, const std::wstring& outcome)
{
    const double factor = MedianRatio(times.examdesk, times.inPaint);
    return {.measure = L"answer to the next question painted, " + what,
            .figure = PerAnswer(times.examdesk),
            .reference = L"minimal Win32 program: " + PerAnswer(times.inPaint),
            .relation = FormatFixed(factor, 2) + L" x the minimal program",
            .goal = L"<= " + FormatFixed(kAnswerFactor, 1) + L" x",
            .verdict = outcome.empty() ? Verdict(factor <= kAnswerFactor) : outcome};
}

// What the platform charges for making the buttons within the paint.
BenchRow BeforePaintRow(int answers, const AnswerTimes& times, const std::wstring& outcome)
{
    return {.measure = L"minimal program, buttons made before its paint, " + FormatCount(answers) + L" answers",
            .figure = PerAnswer(times.beforePaint),
            .reference = L"made in its paint: " + PerAnswer(times.inPaint),
            .relation = FormatFixed(MedianRatio(times.beforePaint, times.inPaint), 2) + L" x made in the paint",
            .verdict = outcome};
}

BenchRow LongTextRow(const std::wstring& what, const Series& repaints, const Series& firstPaints,
                     const std::wstring& outcome)
{
    return {.measure = L"repaint, " + what + L" of " + FormatCount(static_cast<long long>(kLongTextLength)) +
                       L" characters",
            .figure = FormatFixed(Median(repaints), 2) + L" ms/paint",
            .reference = L"first paint: " + FormatFixed(Median(firstPaints), 1) + L" ms",
            .relation = FormatFixed(MedianRatio(firstPaints, repaints), 1) + L" x for the first",
            .goal = L"< " + FormatFixed(kLongPaintGoal, 0) + L" ms/paint",
            .verdict = outcome.empty() ? Verdict(Median(repaints) < kLongPaintGoal) : outcome};
}

// Four sides repaint often, two repaint long texts, two show them first, and Examdesk
// answers seven runs in every round: six questions answer by answer, one a run in turn.
std::wstring CountsAfter()
{
    const long repaints = (4L * kPaintsPerRun + 2L * kLongPaintsPerRun) * kRoundCount;
    const long answers = 7L * kAnswersPerRun * kRoundCount;
    return L" after " + FormatCount(repaints) + L" repaints and " + FormatCount(answers) + L" answers";
}

BenchRow CountRow(const std::wstring& what, long before, long after)
{
    return {.measure = what + CountsAfter(),
            .figure = FormatCount(after),
            .reference = L"before: " + FormatCount(before),
            .relation = after == before ? L"unchanged" : L"changed by " + FormatCount(after - before),
            .goal = L"unchanged",
            .verdict = Verdict(after == before)};
}

}  // namespace

std::vector<BenchRow> BenchPaint()
{
    const TempFolder pictures;
    const Question pictureQuestion = PictureQuestion(pictures);
    const Question manyTexts = TextQuestion(kManyAnswers);
    const Question fewTexts = TextQuestion(kFewAnswers);
    const Question longQuestion = LongTextQuestion(false);
    const Question longAnswer = LongTextQuestion(true);
    const std::vector<Question> kinds = KindQuestions();
    const ExamdeskWindow window;
    const HWND handle = window.Get();
    BareWindows bare;

    // Counted with every window empty, first after one pass of every side (the first use
    // of a device context, a font or a button class makes objects that stay), then after
    // every round.
    std::vector<SystemCounts> held;
    auto countHeld = [&] {
        Show(handle, nullptr, 0);
        bare.inPaint.Clear();
        bare.beforePaint.Clear();
        held.push_back(TakeSystemCounts());
    };
    RepaintTimes times;
    const std::vector<BoundRun> repaints = {
        {&times.empty, [&] { return TimeRepaints(handle, nullptr); }},
        {&times.pictures, [&] { return TimeRepaints(handle, &pictureQuestion); }},
        {&times.manyTexts, [&] { return TimeRepaints(handle, &manyTexts); }},
        {&times.fewTexts, [&] { return TimeRepaints(handle, &fewTexts); }},
        {&times.longQuestionRepaint, [&] { return TimeLongRepaints(handle, longQuestion); }},
        {&times.longAnswerRepaint, [&] { return TimeLongRepaints(handle, longAnswer); }},
        {&times.longQuestionShown, [&] { return TimeFirstPaint(handle, longQuestion); }},
        {&times.longAnswerShown, [&] { return TimeFirstPaint(handle, longAnswer); }},
    };
    std::wstring answerFailure;
    auto checkAndCountFor = [&](std::vector<const BareAnswerWindow*> windows) {
        return [&, windows] {
            if (answerFailure.empty())
                answerFailure = CheckAnswered(windows);
            countHeld();
        };
    };
    const auto checkAndCount = checkAndCountFor({&bare.inPaint, &bare.beforePaint});
    RunRoundsInto(0, repaints);
    for (const Question* question : {&manyTexts, &fewTexts})
        TimeAnswers(0, handle, bare, *question, checkAndCount);
    for (const Question& question : kinds)
        TimeAnswers(0, handle, bare, question, checkAndCount);
    held.clear();
    countHeld();

    RunRoundsInto(kRoundCount, repaints, countHeld);
    const std::wstring paintOutcome = Failure().empty() ? L"" : L"FAILED: " + Failure();
    const AnswerTimes manyAnswers = TimeAnswers(kRoundCount, handle, bare, manyTexts, checkAndCount);
    const AnswerTimes fewAnswers = TimeAnswers(kRoundCount, handle, bare, fewTexts, checkAndCount);
    const AnswerTimes runsInTurn =
        TimeRunsInTurn(kRoundCount, handle, bare, manyTexts, checkAndCountFor({&bare.inPaint}));
    std::vector<AnswerTimes> kindAnswers;
    for (const Question& question : kinds)
        kindAnswers.push_back(TimeAnswers(kRoundCount, handle, bare, question, checkAndCount));
    const std::wstring answerOutcome = !Failure().empty() ? L"FAILED: " + Failure()
                                       : answerFailure.empty() ? L""
                                                               : L"FAILED: " + answerFailure;

    const std::wstring many = FormatCount(kManyAnswers) + L" answers";
    const SystemCounts& before = held.front();
    const SystemCounts& after = held.back();
    return {RepaintRow(many + L" (" + FormatCount(kManyAnswers / kPictureEvery) + L" pictures)", times.pictures,
                       times.manyTexts, L"text only", paintOutcome),
            RepaintRow(many + L" (text only)", times.manyTexts, times.empty, L"empty window", paintOutcome),
            RepaintRow(FormatCount(kFewAnswers) + L" answers (text only)", times.fewTexts, times.empty,
                       L"empty window", paintOutcome),
            AnswerRow(Answers(kManyAnswers), manyAnswers, answerOutcome),
            AnswerRow(Answers(kFewAnswers), fewAnswers, answerOutcome),
            AnswerRow(Answers(kManyAnswers) + L", each window a whole run in turn", runsInTurn, answerOutcome),
            AnswerRow(L"several right answers, " + Answers(kManyAnswers) + L" check boxes", kindAnswers[0], answerOutcome),
            AnswerRow(L"a typed answer, one field", kindAnswers[1], answerOutcome),
            AnswerRow(L"matching, " + FormatCount(kKindItems) + L" lists of " + FormatCount(kKindItems) + L" right items",
                      kindAnswers[2], answerOutcome),
            AnswerRow(L"order, " + FormatCount(kKindItems) + L" lists of " + FormatCount(kKindItems) + L" places",
                      kindAnswers[3], answerOutcome),
            BeforePaintRow(kManyAnswers, manyAnswers, answerOutcome),
            BeforePaintRow(kFewAnswers, fewAnswers, answerOutcome),
            LongTextRow(L"a question", times.longQuestionRepaint, times.longQuestionShown, paintOutcome),
            LongTextRow(L"an answer", times.longAnswerRepaint, times.longAnswerShown, paintOutcome),
            CountRow(L"GDI objects held", before.gdiObjects, after.gdiObjects),
            CountRow(L"kernel handles held", before.kernelHandles, after.kernelHandles),
            CountRow(L"windows held", before.windows, after.windows)};
}
