#include "bench/PaintBench.h"

#include <windows.h>

#include <functional>
#include <iterator>

#include "bench/BareAnswerWindow.h"
#include "bench/Stopwatch.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/Resource.h"
#include "ui/WindowFailure.h"

namespace {

constexpr int ManyAnswers = 20;
constexpr int FewAnswers = 4;
// Every fourth answer of the picture question is a picture, so that a paint loads and
// releases bitmaps too.
constexpr int PictureEvery = 4;
constexpr int PaintsPerRun = 100;
constexpr int AnswersPerRun = 20;
// Room for twenty answers, and for the minimal program's two windows beside it on the
// benchmark's display of 1280 by 1024 pixels: none covers another.
constexpr int WindowWidth = 420;
constexpr int WindowHeight = 1000;
// Examdesk's answer step may take this many times the minimal program's.
constexpr double AnswerFactor = 1.1;
// A question or an answer of a million characters, wrapped to many thousand lines.
constexpr std::size_t LongTextLength = 1000000;
constexpr int LongPaintsPerRun = 10;
constexpr double LongPaintGoal = 100.0;
const std::wstring Section = L"Painting";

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
        MoveWindow(m_window, 0, 0, WindowWidth, WindowHeight, TRUE);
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
    Question question = TextQuestion(ManyAnswers);
    for (int number = PictureEvery; number <= ManyAnswers; number += PictureEvery) {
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
    text.reserve(LongTextLength + 16);
    while (text.size() < LongTextLength)
        text += L"слово word ";
    text.resize(LongTextLength);
    return text;
}

// The text question of few answers with the question's text, or its second answer's,
// a million characters long.
Question LongTextQuestion(bool longAnswer)
{
    Question question = TextQuestion(FewAnswers);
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
               for (int paint = 0; paint < PaintsPerRun; ++paint)
                   Repaint(window);
           }) /
           PaintsPerRun;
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
               for (int paint = 0; paint < LongPaintsPerRun; ++paint)
                   Repaint(window);
           }) /
           LongPaintsPerRun;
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
    BareAnswerWindow inPaint{ButtonsMade::InPaint, WindowWidth, WindowWidth, WindowHeight};
    BareAnswerWindow beforePaint{ButtonsMade::BeforePaint, 2 * WindowWidth, WindowWidth, WindowHeight};
};

// The order of the answers' sides in every step.
enum AnswerSide : std::size_t { ExamdeskAnswer, BareInPaint, BareBeforePaint };

SteppedSide BareSide(BareAnswerWindow& bare, const Question& question)
{
    return {[&bare, &question] { bare.Show(question); }, [&bare] { return TimeClick(bare.AnswerButton()); }};
}

// Never Examdesk's last question, which would end the run and record a try.
SteppedSide ExamdeskSide(HWND window, const Question& question)
{
    return {[window, &question] { Show(window, &question, AnswersPerRun + 1); },
            [] { return TimeClick(g_answerButton); }};
}

// Examdesk's answers and the minimal program's, taking turns answer by answer.
std::vector<Series> TimeAnswers(int rounds, HWND window, BareWindows& bare, const Question& question,
                                const std::function<void()>& afterEachRound)
{
    return RunInterleavedSteps(
        rounds, AnswersPerRun,
        {ExamdeskSide(window, question), BareSide(bare.inPaint, question), BareSide(bare.beforePaint, question)},
        afterEachRound);
}

// Examdesk and the minimal program making its buttons in its paint, each answering a whole
// run before the other begins, as a learner answers in the one window in front of them.
std::vector<Series> TimeRunsInTurn(int rounds, HWND window, BareWindows& bare, const Question& question,
                                   const std::function<void()>& afterEachRound)
{
    return RunStepsInTurn(rounds, AnswersPerRun, {ExamdeskSide(window, question), BareSide(bare.inPaint, question)},
                          afterEachRound);
}

// Examdesk and every window given answered every click of the round.
std::wstring CheckAnswered(const std::vector<const BareAnswerWindow*>& windows)
{
    if (g_test.Current != AnswersPerRun)
        return L"the clicks moved to question " + FormatCount(static_cast<long long>(g_test.Current) + 1);
    for (const BareAnswerWindow* window : windows) {
        if (window->Answered() != AnswersPerRun)
            return L"the minimal program answered " + FormatCount(window->Answered()) + L" clicks";
    }
    return L"";
}

// The order of the repaints' sides in every round.
enum Side : std::size_t {
    Empty,
    Pictures,
    ManyTexts,
    FewTexts,
    LongQuestionRepaint,
    LongAnswerRepaint,
    LongQuestionShown,
    LongAnswerShown
};

std::wstring Microseconds(const Series& times) { return FormatFixed(Median(times) * 1000.0, 1) + L" us/paint"; }

std::wstring PerAnswer(const Series& times) { return FormatFixed(Median(times), 2) + L" ms/answer"; }

BenchRow RepaintRow(const std::wstring& what, const Series& times, const Series& reference,
                    const std::wstring& referenceName, const std::wstring& outcome)
{
    return {Section,
            L"repaint, " + what,
            Microseconds(times),
            referenceName + L": " + Microseconds(reference),
            FormatFixed(MedianRatio(times, reference), 2) + L" x",
            L"",
            outcome};
}

BenchRow AnswerRow(int answers, const std::wstring& how, const std::vector<Series>& times, const std::wstring& outcome)
{
    const double factor = MedianRatio(times[ExamdeskAnswer], times[BareInPaint]);
    return {Section,
            L"answer to the next question painted, " + FormatCount(answers) + L" answers" + how,
            PerAnswer(times[ExamdeskAnswer]),
            L"minimal Win32 program: " + PerAnswer(times[BareInPaint]),
            FormatFixed(factor, 2) + L" x the minimal program",
            L"<= " + FormatFixed(AnswerFactor, 1) + L" x",
            outcome.empty() ? Verdict(factor <= AnswerFactor) : outcome};
}

// What the platform charges for making the buttons within the paint.
BenchRow BeforePaintRow(int answers, const std::vector<Series>& times, const std::wstring& outcome)
{
    return {Section,
            L"minimal program, buttons made before its paint, " + FormatCount(answers) + L" answers",
            PerAnswer(times[BareBeforePaint]),
            L"made in its paint: " + PerAnswer(times[BareInPaint]),
            FormatFixed(MedianRatio(times[BareBeforePaint], times[BareInPaint]), 2) + L" x made in the paint",
            L"",
            outcome};
}

BenchRow LongTextRow(const std::wstring& what, const Series& repaints, const Series& firstPaints,
                     const std::wstring& outcome)
{
    return {Section,
            L"repaint, " + what + L" of " + FormatCount(static_cast<long long>(LongTextLength)) + L" characters",
            FormatFixed(Median(repaints), 2) + L" ms/paint",
            L"first paint: " + FormatFixed(Median(firstPaints), 1) + L" ms",
            FormatFixed(MedianRatio(firstPaints, repaints), 1) + L" x for the first",
            L"< " + FormatFixed(LongPaintGoal, 0) + L" ms/paint",
            outcome.empty() ? Verdict(Median(repaints) < LongPaintGoal) : outcome};
}

// Four sides repaint often, two repaint long texts, two show them first, and Examdesk
// answers three runs in every round: two questions answer by answer, one a run in turn.
std::wstring CountsAfter()
{
    const long repaints = (4L * PaintsPerRun + 2L * LongPaintsPerRun) * RoundCount;
    const long answers = 3L * AnswersPerRun * RoundCount;
    return L" after " + FormatCount(repaints) + L" repaints and " + FormatCount(answers) + L" answers";
}

BenchRow CountRow(const std::wstring& what, long before, long after)
{
    return {Section,
            what + CountsAfter(),
            FormatCount(after),
            L"before: " + FormatCount(before),
            after == before ? L"unchanged" : L"changed by " + FormatCount(after - before),
            L"unchanged",
            Verdict(after == before)};
}

}  // namespace

std::vector<BenchRow> BenchPaint()
{
    const TempFolder pictures;
    const Question pictureQuestion = PictureQuestion(pictures);
    const Question manyTexts = TextQuestion(ManyAnswers);
    const Question fewTexts = TextQuestion(FewAnswers);
    const Question longQuestion = LongTextQuestion(false);
    const Question longAnswer = LongTextQuestion(true);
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
    const std::vector<TimedRun> repaints = {
        [&] { return TimeRepaints(handle, nullptr); },
        [&] { return TimeRepaints(handle, &pictureQuestion); },
        [&] { return TimeRepaints(handle, &manyTexts); },
        [&] { return TimeRepaints(handle, &fewTexts); },
        [&] { return TimeLongRepaints(handle, longQuestion); },
        [&] { return TimeLongRepaints(handle, longAnswer); },
        [&] { return TimeFirstPaint(handle, longQuestion); },
        [&] { return TimeFirstPaint(handle, longAnswer); },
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
    RunRounds(0, repaints);
    for (const Question* question : {&manyTexts, &fewTexts})
        TimeAnswers(0, handle, bare, *question, checkAndCount);
    held.clear();
    countHeld();

    const std::vector<Series> times = RunRounds(RoundCount, repaints, countHeld);
    const std::wstring paintOutcome = Failure().empty() ? L"" : L"FAILED: " + Failure();
    const std::vector<Series> manyAnswers = TimeAnswers(RoundCount, handle, bare, manyTexts, checkAndCount);
    const std::vector<Series> fewAnswers = TimeAnswers(RoundCount, handle, bare, fewTexts, checkAndCount);
    const std::vector<Series> runsInTurn =
        TimeRunsInTurn(RoundCount, handle, bare, manyTexts, checkAndCountFor({&bare.inPaint}));
    const std::wstring answerOutcome = !Failure().empty() ? L"FAILED: " + Failure()
                                       : answerFailure.empty() ? L""
                                                               : L"FAILED: " + answerFailure;

    const std::wstring many = FormatCount(ManyAnswers) + L" answers";
    const SystemCounts& before = held.front();
    const SystemCounts& after = held.back();
    return {RepaintRow(many + L" (" + FormatCount(ManyAnswers / PictureEvery) + L" pictures)", times[Pictures],
                       times[ManyTexts], L"text only", paintOutcome),
            RepaintRow(many + L" (text only)", times[ManyTexts], times[Empty], L"empty window", paintOutcome),
            RepaintRow(FormatCount(FewAnswers) + L" answers (text only)", times[FewTexts], times[Empty],
                       L"empty window", paintOutcome),
            AnswerRow(ManyAnswers, L"", manyAnswers, answerOutcome),
            AnswerRow(FewAnswers, L"", fewAnswers, answerOutcome),
            AnswerRow(ManyAnswers, L", each window a whole run in turn", runsInTurn, answerOutcome),
            BeforePaintRow(ManyAnswers, manyAnswers, answerOutcome),
            BeforePaintRow(FewAnswers, fewAnswers, answerOutcome),
            LongTextRow(L"a question", times[LongQuestionRepaint], times[LongQuestionShown], paintOutcome),
            LongTextRow(L"an answer", times[LongAnswerRepaint], times[LongAnswerShown], paintOutcome),
            CountRow(L"GDI objects held", before.gdiObjects, after.gdiObjects),
            CountRow(L"kernel handles held", before.kernelHandles, after.kernelHandles),
            CountRow(L"windows held", before.windows, after.windows)};
}
