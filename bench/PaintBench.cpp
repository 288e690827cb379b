#include "bench/PaintBench.h"

#include <windows.h>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Error.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "common/Numbers.h"
#include "model/Test.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int AnswerCount = 20;
// Every fourth answer is a picture, so that a paint loads and releases bitmaps too.
constexpr int PictureEvery = 4;
constexpr int PaintsPerRun = 1000;
const std::wstring Section = L"Painting";
const wchar_t* const WindowClass = L"ExamdeskBenchWindow";

// What the window paints: the test, or nothing for the reference paint; and the first
// failure, which must not leave a window procedure.
struct PaintTarget {
    Test* test = nullptr;
    std::wstring failure;
};

void OnPaint(HWND window, PaintTarget& target)
{
    const CPaintScope paint(window);
    if (!target.test || !target.failure.empty())
        return;
    try {
        target.test->Paint(window, paint.Dc());
    } catch (const CError& error) {
        target.failure = error.GetFullText();
    }
}

LRESULT CALLBACK BenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* target = reinterpret_cast<PaintTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_PAINT && target) {
        OnPaint(window, *target);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The benchmark's main window, destroyed with its children at the end of the section.
class BenchWindow {
public:
    explicit BenchWindow(PaintTarget& target)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = BenchWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, WindowClass, L"Examdesk", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 1000, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
        CheckLastError(m_window != nullptr);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&target));
        ShowWindow(m_window, SW_SHOW);
    }
    ~BenchWindow()
    {
        DestroyWindow(m_window);
        // The "Ответить" button went with its parent.
        g_answerButton = nullptr;
        UnregisterClassW(WindowClass, GetModuleHandleW(nullptr));
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window = nullptr;
};

// One repaint as a resize brings it: the window painted, then whatever it queued (the
// moved buttons' own paints) handled.
void Repaint(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    MSG message = {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

double MicrosecondsPerPaint(HWND window)
{
    const double runMs = MedianActionMilliseconds([window] {
        for (int paint = 0; paint < PaintsPerRun; ++paint)
            Repaint(window);
    });
    return runMs * 1000.0 / PaintsPerRun;
}

BOOL CALLBACK CountChild(HWND, LPARAM counter)
{
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

int CountChildWindows(HWND window)
{
    int count = 0;
    EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Held {
    long gdiObjects = 0;
    long windows = 0;
    int childWindows = 0;
};

Held Holdings(HWND window)
{
    return {LiveCount(Owned::GdiObject), LiveCount(Owned::Window), CountChildWindows(window)};
}

Question QuestionOfManyAnswers(const TempFolder& pictures)
{
    Question question;
    question.SetText(L"Вопрос с двадцатью ответами: which of these is right?");
    question.SetRightAnswer(L"1");
    for (int number = 1; number <= AnswerCount; ++number) {
        Answer answer;
        if (number % PictureEvery == 0) {
            const std::wstring path = pictures / (L"picture-" + IntToText(number, 10) + L".bmp");
            WriteBytes(path, BitmapBytes(32 + number, 24, RGB(128, 128, 128)));
            answer.SetImage(path);
        } else {
            answer.SetText(L"Ответ " + IntToText(number, 10) + L", answer number " + IntToText(number, 10));
        }
        question.AddAnswer(answer);
    }
    return question;
}

BenchRow CountRow(const std::wstring& what, long before, long after)
{
    return {Section,
            what + L" after " + FormatCount(PaintsPerRun * (Repetitions + 1)) + L" paints",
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
    PaintTarget target;
    const BenchWindow window(target);
    const double emptyUs = MicrosecondsPerPaint(window.Get());

    Test test;
    test.SetName(L"Нагрузочный тест");
    test.AddQuestion(QuestionOfManyAnswers(pictures));
    test.Start();
    target.test = &test;
    // The first paint creates the buttons; the ones measured only move them.
    Repaint(window.Get());
    const Held before = Holdings(window.Get());
    const double paintUs = MicrosecondsPerPaint(window.Get());
    const Held after = Holdings(window.Get());
    const std::wstring outcome = target.failure.empty() ? L"" : L"FAILED: " + target.failure;

    return {{Section,
             L"TTest::Paint, " + FormatCount(AnswerCount) + L" answers (" + FormatCount(AnswerCount / PictureEvery) +
                 L" pictures)",
             FormatFixed(paintUs, 1) + L" us/paint",
             L"empty paint: " + FormatFixed(emptyUs, 1) + L" us/paint",
             FormatFixed(paintUs / emptyUs, 1) + L" x the empty paint",
             L"",
             outcome},
            CountRow(L"GDI objects held", before.gdiObjects, after.gdiObjects),
            CountRow(L"windows held", before.windows, after.windows),
            CountRow(L"child windows", before.childWindows, after.childWindows)};
}
