// The fixture of the test screen's window tests: a real window under the display whose
// WM_PAINT paints the current test, the text sizes the screen measures with, and readers
// of what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "tests/support/ProcessState.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/TempFolder.h"
#include "ui/PictureFailures.h"
#include "ui/ScreenTexts.h"

constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kPictureColour = RGB(0, 0, 250);

// What the window's own WM_PAINT raised, kept for the test to look at.
extern std::optional<CError> g_paintError;

// The class of the fixture's windows: its background is kBackground.
const wchar_t* ScreenClassName();

SIZE Extent(HDC dc, const std::wstring& text);

// Text sizes as the screen measures them: the questions line in the window dc's own
// font, everything else in the fixed font.
class Measurer {
public:
    explicit Measurer(HWND window) : m_dc(window) {}
    SIZE InitialFont(const std::wstring& text) const { return Extent(m_dc.Get(), text); }
    SIZE FixedFont(const std::wstring& text) const
    {
        CSelection font(m_dc.Get(), GetStockObject(SYSTEM_FIXED_FONT));
        return Extent(m_dc.Get(), text);
    }

private:
    CWindowDC m_dc;
};

Answer TextAnswer(const std::wstring& text);
Answer PictureAnswer(const std::wstring& path);
Question MakeQuestion(const std::wstring& text, const std::vector<Answer>& answers);
std::vector<Answer> TextAnswers(const std::vector<std::wstring>& texts);

// Smoothed text mixes the ink into the background, channel by channel.
bool IsBlendOf(COLORREF pixel, COLORREF background, COLORREF ink);

inline const std::wstring kQuestion = L"Какой город — столица России?";
inline const std::vector<std::wstring> kSixAnswers = {L"Москва",  L"Санкт-Петербург", L"Казань",
                                                      L"Самара", L"Новосибирск",     L"Екатеринбург"};

// Tests of questionCount questions, each kQuestion with kSixAnswers.
std::vector<Question> SixAnswerTest(int questionCount);

// A 640 x 480 window of its own for each test; the test state and the windows it made are
// checked and put back after it.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateWindowExW(0, ScreenClassName(), L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_window, nullptr);
        UpdateWindow(m_window);
        g_paintError.reset();
        m_windowsBefore = LiveCount(Owned::Window);
        m_threadWindowsBefore = CountThreadWindows();
    }

    void TearDown() override
    {
        // Of what a test made, only the "Ответить" button lives on, as long as the window;
        // the reset forgets its handle, not the button.
        const int answerButtons = g_answerButton ? 1 : 0;
        ResetProcessState();
        EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore);
        EXPECT_EQ(CountThreadWindows(), m_threadWindowsBefore + answerButtons);
        DestroyWindow(m_window);
    }

    void Load(const std::wstring& name, const std::vector<Question>& questions)
    {
        g_test.Reset();
        g_test.SetName(name);
        for (const Question& question : questions)
            g_test.AddQuestion(question);
        g_test.Start();
    }

    // A paint straight into the window's dc, as WM_PAINT would do it, so that errors
    // reach the test. The window is valid first, as it is inside BeginPaint.
    void Paint()
    {
        ValidateRect(m_window, nullptr);
        CWindowDC dc(m_window);
        g_test.Paint(m_window, dc.Get());
    }

    CError PaintError()
    {
        try {
            Paint();
        } catch (const CError& error) {
            return error;
        }
        ADD_FAILURE() << "painting raised no error";
        return CError(L"", L"");
    }

    // Paints once, and returns the error of the one picture the paint could not show and
    // framed in its place.
    CError PictureFailureOfPaint()
    {
        Paint();
        const std::vector<PictureFailure> failures = TakePictureFailures();
        if (failures.size() == 1)
            return failures[0].error;
        ADD_FAILURE() << failures.size() << " pictures failed";
        return CError(L"", L"");
    }

    // A paint through the window's own WM_PAINT.
    void Repaint()
    {
        InvalidateRect(m_window, nullptr, TRUE);
        UpdateWindow(m_window);
        ASSERT_FALSE(g_paintError.has_value()) << "paint failed: " << g_paintError->Code();
    }

    void Widen(int by)
    {
        RECT bounds = {};
        GetWindowRect(m_window, &bounds);
        SetWindowPos(m_window, nullptr, 0, 0, bounds.right - bounds.left + by, bounds.bottom - bounds.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }

    int ClientWidth() const
    {
        RECT client = {};
        GetClientRect(m_window, &client);
        return client.right;
    }

    RECT ChildRect(HWND child) const
    {
        RECT bounds = {};
        GetWindowRect(child, &bounds);
        POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
        ScreenToClient(m_window, &corners[0]);
        ScreenToClient(m_window, &corners[1]);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    void ExpectRect(HWND child, int left, int top, int width, int height) const
    {
        const RECT rect = ChildRect(child);
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
    }

    // The top of the question text: below the four counter lines, which advance by the
    // height of the questions line in the dc's own font.
    int QuestionTop() const
    {
        const Measurer measure(m_window);
        const std::wstring questionsLine = g_questionsLabel + std::to_wstring(g_test.Questions.size());
        return 20 + 4 * measure.InitialFont(questionsLine).cy + 20;
    }

    int FirstRowTop(const std::wstring& questionText) const
    {
        return QuestionTop() + Measurer(m_window).FixedFont(questionText).cy + 20;
    }

    // A row of one line of text: the taller of the fixed font and the button's font
    // (the system font, which the window's dc starts with), plus the margin.
    int RowHeight(const std::wstring& answerText) const
    {
        const Measurer measure(m_window);
        return std::max(measure.FixedFont(answerText).cy, measure.InitialFont(answerText).cy) + 15;
    }

    int RowLeft(const std::wstring& questionText) const
    {
        return ClientWidth() / 2 - Measurer(m_window).FixedFont(questionText).cx / 2;
    }

    COLORREF PixelAt(int x, int y) const
    {
        const CWindowDC dc(m_window);
        return GetPixel(dc.Get(), x, y);
    }

    struct Ink {
        int leftmost = INT_MAX;
        int rightmost = INT_MIN;
        int fullColour = 0;
        int otherColours = 0;
    };

    // What is drawn over the background in the band of one counter line; the lines
    // advance by the questions line's height in the dc's own font.
    Ink InkOfCounterLine(int line, COLORREF colour) const
    {
        const Measurer measure(m_window);
        const std::wstring questionsLine = g_questionsLabel + std::to_wstring(g_test.Questions.size());
        const int advance = measure.InitialFont(questionsLine).cy;
        const int fixedHeight = measure.FixedFont(questionsLine).cy;
        const int top = 20 + line * advance;
        const int bottom = top + (advance < fixedHeight ? advance : fixedHeight);
        const CWindowDC dc(m_window);
        Ink ink;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < ClientWidth(); ++x) {
                const COLORREF pixel = GetPixel(dc.Get(), x, y);
                if (pixel == kBackground)
                    continue;
                ink.fullColour += pixel == colour;
                ink.otherColours += !IsBlendOf(pixel, kBackground, colour);
                ink.leftmost = x < ink.leftmost ? x : ink.leftmost;
                ink.rightmost = x > ink.rightmost ? x : ink.rightmost;
            }
        }
        return ink;
    }

    HWND m_window = nullptr;
    long m_windowsBefore = 0;
    long m_threadWindowsBefore = 0;
    TempFolder m_folder;
};

// A window's own pixels, read through its dc once it has painted itself.
class WindowPixels {
public:
    explicit WindowPixels(HWND window) : m_width(0), m_height(0)
    {
        UpdateWindow(window);
        RECT client = {};
        GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        const CWindowDC dc(window);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_pixels.push_back(GetPixel(dc.Get(), x, y));
    }
    COLORREF At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The rightmost column holding a pixel other than the background, or -1.
    int RightmostInk(COLORREF background) const
    {
        int rightmost = -1;
        for (int y = 0; y < m_height; ++y)
            for (int x = rightmost + 1; x < m_width; ++x)
                if (At(x, y) != background)
                    rightmost = x;
        return rightmost;
    }
    bool RowHasInk(int y, COLORREF background) const
    {
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) != background)
                return true;
        return false;
    }

private:
    int m_width;
    int m_height;
    std::vector<COLORREF> m_pixels;
};
