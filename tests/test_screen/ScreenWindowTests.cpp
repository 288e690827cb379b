// The test screen painted into a real window under the display: titles, child buttons
// with their places, identifiers and check states, pictures read from real bitmap files,
// the errors of painting, and the graphics objects and windows left after painting.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "model/ProcessObjects.h"
#include "model/Test.h"
#include "ui/ScreenTexts.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/ProcessState.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowText.h"
#include "ui/Resource.h"

namespace {

// Paints the global g_test into a popup window of the file's own class and checks the result from
// outside: child windows, stored row data and single pixels. The fixture makes the window, notes
// window counts and offers two ways to paint. Paint calls g_test directly and lets errors through;
// Repaint goes through WM_PAINT, where OnPaint keeps an error in g_paintError for the test to see.
// Expected positions come from Measurer, which measures with the same fonts the screen uses. A
// test calls Load before painting, and TearDown resets the shared state and compares the counts.
constexpr COLORREF kBackground = RGB(10, 20, 30);
// Differs from the background and from the counter lines' colours, so a pixel of exactly this
// value can be taken for the picture.
constexpr COLORREF kPictureColour = RGB(0, 0, 250);

// Carries an error from the window procedure to Repaint. SetUp clears it, so an error left by one
// test does not fail the next.
std::optional<CError> g_paintError;

void OnPaint(HWND window)
{
    // Opened before anything else, so the update region is validated even when nothing is drawn or
    // the painting throws; otherwise the system would go on asking for WM_PAINT.
    const CPaintScope paint(window);
    // The error must not cross the system's frames; the test looks at it afterwards.
    try {
        // SetUp updates the window before any questions are loaded, so this can run with an empty
        // g_test; the window then keeps its plain background.
        if (g_test.HasQuestions())
            g_test.Paint(window, paint.Dc());
    } catch (const CError& error) {
        g_paintError = error;
    }
}

LRESULT CALLBACK ScreenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The class is registered on the first call, by the initializer of the static; later calls return
// the same name. The name points to a string literal, so it stays valid after the local WNDCLASSW
// is gone.
const wchar_t* ScreenClassName()
{
    static const wchar_t* const name = [] {
        // Static because the registered class goes on using the brush to erase its windows long
        // after this lambda has returned.
        static CGdiObject background(CreateSolidBrush(kBackground));
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ScreenWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(background.Get());
        windowClass.lpszClassName = L"ScreenTestsWindow";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

SIZE Extent(HDC dc, const std::wstring& text)
{
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// Text sizes as the screen measures them: the questions line in the window dc's own
// font, everything else in the fixed font.
class Measurer {
public:
    // Takes the dc for the object's lifetime, so several texts can be measured without opening it
    // again. The window must exist for as long.
    explicit Measurer(HWND window) : m_dc(window) {}
    SIZE InitialFont(const std::wstring& text) const { return Extent(m_dc.Get(), text); }
    SIZE FixedFont(const std::wstring& text) const
    {
        // The selection has to end with this call: InitialFont relies on the dc holding the font
        // it started with. The font is a stock object, so nobody has to delete it.
        CSelection font(m_dc.Get(), GetStockObject(SYSTEM_FIXED_FONT));
        return Extent(m_dc.Get(), text);
    }

private:
    CWindowDC m_dc;
};

Answer TextAnswer(const std::wstring& text)
{
    Answer answer;
    answer.SetText(text);
    return answer;
}

Answer PictureAnswer(const std::wstring& path)
{
    Answer answer;
    answer.SetImage(path);
    return answer;
}

// Names "1" as the right answer whatever answers are given, so tests that care about the result
// have to keep the right one first.
Question MakeQuestion(const std::wstring& text, const std::vector<Answer>& answers)
{
    Question question;
    question.SetText(text);
    question.SetRightAnswer(L"1");
    for (const Answer& answer : answers)
        question.AddAnswer(answer);
    return question;
}

// Takes its bounds in either order and counts both as inside. Both orders occur: from the
// background (10, 20, 30) to the ink (0, 200, 0) red falls from 10 to 0 while green rises from 20
// to 200.
bool Between(int value, int one, int other)
{
    return (one <= value && value <= other) || (other <= value && value <= one);
}

// Smoothed text mixes the ink into the background, channel by channel.
bool IsBlendOf(COLORREF pixel, COLORREF background, COLORREF ink)
{
    // For that background and ink, (5, 110, 15) passes, while (5, 110, 40) fails because 40 lies
    // outside 0 to 30 in blue.
    return Between(GetRValue(pixel), GetRValue(background), GetRValue(ink)) &&
           Between(GetGValue(pixel), GetGValue(background), GetGValue(ink)) &&
           Between(GetBValue(pixel), GetBValue(background), GetBValue(ink));
}

// Gives a test a visible 640 by 480 window, a temporary folder and layout helpers that work out
// expected positions independently of the screen's code. The questions live in the global g_test,
// so a test has to load its own.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A popup without a border has a client area as large as the window, so client coordinates
        // run to 640 by 480 and Widen changes both widths alike.
        m_window = CreateWindowExW(0, ScreenClassName(), L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_window, nullptr);
        // Delivers the first WM_PAINT now, so it cannot arrive in the middle of a test.
        UpdateWindow(m_window);
        g_paintError.reset();
        // Both counts are taken after the window is made, so it is part of the baseline and what
        // is added later belongs to the test.
        m_windowsBefore = LiveCount(Owned::Window);
        m_threadWindowsBefore = CountThreadWindows();
    }

    void TearDown() override
    {
        // Of what a test made, only the "Ответить" button lives on, as long as the window;
        // the reset forgets its handle, not the button.
        const int answerButtons = g_answerButton ? 1 : 0;
        // Has to come after the button's existence was noted, because it clears g_answerButton,
        // and before the window is destroyed, because the counts below must show that the answers'
        // buttons went by this reset and not together with their parent.
        ResetProcessState();
        EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore);
        // This count comes from the system and includes the "Ответить" button, while the program's
        // own count above does not; hence the 0 or 1 added here.
        EXPECT_EQ(CountThreadWindows(), m_threadWindowsBefore + answerButtons);
        DestroyWindow(m_window);
    }

    void Load(const std::wstring& name, const std::vector<Question>& questions)
    {
        // Clears what an earlier Load left, so a test can load several sets in a loop and keep the
        // same window.
        g_test.Reset();
        g_test.SetName(name);
        for (const Question& question : questions)
            g_test.AddQuestion(question);
        // Comes last, once the questions are in place, and readies the set for painting and
        // answering.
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

    // For tests that expect painting to fail. A paint without an error is reported here, so
    // callers that ignore the returned error are covered too; they then get an empty error and run
    // on.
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

    // A paint through the window's own WM_PAINT.
    void Repaint()
    {
        // TRUE has the background erased, so ink from the paint before does not mix with the new
        // one.
        InvalidateRect(m_window, nullptr, TRUE);
        // Sends WM_PAINT at once instead of waiting for a message loop, so OnPaint has finished,
        // and has stored its error if there was one, when the next line looks.
        UpdateWindow(m_window);
        ASSERT_FALSE(g_paintError.has_value()) << "paint failed: " << g_paintError->Code();
    }

    void Widen(int by)
    {
        RECT bounds = {};
        GetWindowRect(m_window, &bounds);
        // The position arguments are ignored because of SWP_NOMOVE. The content is not laid out
        // here: tests call Repaint afterwards.
        SetWindowPos(m_window, nullptr, 0, 0, bounds.right - bounds.left + by, bounds.bottom - bounds.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }

    int ClientWidth() const
    {
        RECT client = {};
        GetClientRect(m_window, &client);
        // A client rectangle starts at 0, so its right edge is its width.
        return client.right;
    }

    // Gives a child's rectangle in the window's client coordinates, the system in which the layout
    // helpers and pixel reads work.
    RECT ChildRect(HWND child) const
    {
        RECT bounds = {};
        GetWindowRect(child, &bounds);
        // GetWindowRect answers in screen coordinates, so both corners have to be converted.
        POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
        ScreenToClient(m_window, &corners[0]);
        ScreenToClient(m_window, &corners[1]);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    void ExpectRect(HWND child, int left, int top, int width, int height) const
    {
        const RECT rect = ChildRect(child);
        // Four separate non-fatal checks, so a failure reports every side that is off at once.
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
        // A margin of 20, four lines and a gap of 20: a line height of 16 gives 20 + 64 + 20 =
        // 104. A change in the number of counter lines has to be followed here.
        return 20 + 4 * measure.InitialFont(questionsLine).cy + 20;
    }

    // Holds for a question that fits on one line. With a top of 104 and a fixed font 15 high, the
    // first row starts at 104 + 15 + 20 = 139. Tests of wrapped questions read the first button's
    // position instead.
    int FirstRowTop(const std::wstring& questionText) const
    {
        return QuestionTop() + Measurer(m_window).FixedFont(questionText).cy + 20;
    }

    // A row of one line of text: the taller of the fixed font and the button's font
    // (the system font, which the window's dc starts with), plus the margin.
    int RowHeight(const std::wstring& answerText) const
    {
        const Measurer measure(m_window);
        // The 15 is the row's margin: heights of 15 and 16 give a row of 16 + 15 = 31.
        return std::max(measure.FixedFont(answerText).cy, measure.InitialFont(answerText).cy) + 15;
    }

    int RowLeft(const std::wstring& questionText) const
    {
        // Both widths are halved before subtracting, which matters for odd ones: 640 and 33 give
        // 320 - 16 = 304, while half of the difference would be 303.
        return ClientWidth() / 2 - Measurer(m_window).FixedFont(questionText).cx / 2;
    }

    COLORREF PixelAt(int x, int y) const
    {
        const CWindowDC dc(m_window);
        return GetPixel(dc.Get(), x, y);
    }

    // What a scan of one band found. The edges start at the opposite extremes, so the first inked
    // pixel sets both; with no ink leftmost stays greater than rightmost.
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
        // The band depends on g_test, since its number of questions is part of the line that is
        // measured.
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
                // The comparisons add 0 or 1. A pixel of pure ink raises fullColour, a smoothed
                // one neither counter, and one outside the range between background and ink raises
                // otherColours.
                ink.fullColour += pixel == colour;
                ink.otherColours += !IsBlendOf(pixel, kBackground, colour);
                ink.leftmost = x < ink.leftmost ? x : ink.leftmost;
                ink.rightmost = x > ink.rightmost ? x : ink.rightmost;
            }
        }
        return ink;
    }

    HWND m_window = nullptr;
    // What the program's own counter and the system report before the test paints. TearDown
    // compares both, and tests add the number of buttons they expect to the first.
    long m_windowsBefore = 0;
    long m_threadWindowsBefore = 0;
    TempFolder m_folder;
};

const std::wstring kQuestion = L"Какой город — столица России?";
// The order matters: the first answer is the one found checked after painting, and answer number n
// gets the identifier IDC_FIRST_ANSWER + n - 1.
const std::vector<std::wstring> kSixAnswers = {L"Москва",  L"Санкт-Петербург", L"Казань",
                                               L"Самара", L"Новосибирск",     L"Екатеринбург"};

std::vector<Answer> TextAnswers(const std::vector<std::wstring>& texts)
{
    std::vector<Answer> answers;
    for (const std::wstring& text : texts)
        answers.push_back(TextAnswer(text));
    return answers;
}

std::vector<Question> SixAnswerTest(int questionCount)
{
    // Fills the vector with copies of one question, so the questions look alike but have answers,
    // and so button handles, of their own.
    return std::vector<Question>(questionCount, MakeQuestion(kQuestion, TextAnswers(kSixAnswers)));
}

TEST_F(ScreenTest, FirstPaintTitlesTheWindowAndCreatesOneCheckedRadioButtonAndFiveUnchecked)
{
    Load(L"География", SixAnswerTest(5));
    Paint();

    EXPECT_EQ(WindowText(m_window), L"География");
    // Counts the six radio buttons; the "Ответить" button exists by now too but is not part of
    // this count.
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore + 6);
    const Measurer measure(m_window);
    const int left = RowLeft(kQuestion);
    // Expected top of the next row. It is carried from answer to answer through Bottom, so a gap
    // or an overlap shows at the row where it begins.
    int top = FirstRowTop(kQuestion);
    const Question& question = g_test.Questions[0];
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        const Answer& answer = question.Answers[number - 1];
        const SIZE text = measure.FixedFont(kSixAnswers[number - 1]);
        ASSERT_NE(answer.Button, nullptr);
        EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1), answer.Button);
        EXPECT_EQ(answer.ControlId, IDC_FIRST_ANSWER + number - 1);
        EXPECT_EQ(WindowText(answer.Button), kSixAnswers[number - 1]);
        // The mask leaves the kind of button and drops other style bits, such as BS_MULTILINE.
        EXPECT_EQ(GetWindowLongW(answer.Button, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        EXPECT_TRUE(IsWindowVisible(answer.Button));
        EXPECT_EQ(IsDlgButtonChecked(m_window, answer.ControlId), number == 1 ? BST_CHECKED : BST_UNCHECKED);
        // Never narrower than the fixed font's measure plus the margin; what more the
        // caption needs, the pixel tests show.
        const RECT rect = ChildRect(answer.Button);
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        EXPECT_GE(rect.right - rect.left, text.cx + 15);
        EXPECT_EQ(rect.bottom - rect.top, RowHeight(kSixAnswers[number - 1]));
        EXPECT_EQ(answer.Width, rect.right - rect.left);
        EXPECT_EQ(answer.Bottom, rect.bottom);
        top = answer.Bottom;
    }
    const SIZE buttonText = measure.FixedFont(L"Ответить");
    ASSERT_NE(g_answerButton, nullptr);
    EXPECT_EQ(GetDlgItem(m_window, IDC_ANSWER_BUTTON), g_answerButton);
    EXPECT_EQ(WindowText(g_answerButton), L"Ответить");
    EXPECT_EQ(GetWindowLongW(g_answerButton, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
    // After the loop top is the bottom of the last answer, so the button stands right under it.
    // Its left edge is centred by the caption alone; the 10 extra pixels of width go to the right
    // on this first paint.
    ExpectRect(g_answerButton, ClientWidth() / 2 - buttonText.cx / 2, top, buttonText.cx + 10, buttonText.cy + 10);
}

TEST_F(ScreenTest, CounterLinesAreDrawnInTheirColoursFromOneLeftEdge)
{
    Load(L"Цвета", SixAnswerTest(5));
    Paint();

    const Measurer measure(m_window);
    // The four lines share the left edge that centres this one line in the dc's own font, which is
    // not the font used for their widths below.
    const SIZE questionsLine = measure.InitialFont(g_questionsLabel + L"5");
    const int left = ClientWidth() / 2 - questionsLine.cx / 2;
    const std::wstring texts[] = {g_triesLabel + L"0", g_questionsLabel + L"5", g_rightLabel + L"0",
                                  g_wrongLabel + L"0"};
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 200, 0), RGB(225, 0, 0)};
    // Line numbers run from top to bottom in the order tries, questions, right, wrong; texts and
    // colours are indexed alike.
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        const Ink ink = InkOfCounterLine(line, colours[line]);
        EXPECT_GT(ink.fullColour, 0);
        EXPECT_EQ(ink.otherColours, 0);
        const int lineWidth = measure.FixedFont(texts[line]).cx;
        EXPECT_GE(ink.leftmost, left);
        // In a fixed-pitch font the width divided by the number of characters is one cell, so the
        // line's first character has to begin at the left edge.
        EXPECT_LT(ink.leftmost, left + lineWidth / static_cast<int>(texts[line].size()));
        EXPECT_LE(ink.rightmost, left + lineWidth);
    }
}

TEST_F(ScreenTest, TriesLineCountsTheUsersRecordedRunsOfThisTest)
{
    for (int run = 0; run < 12; ++run)
        g_results.AddTry(L"Попытки", 1, 5);
    g_results.AddTry(L"попытки", 1, 5);
    Load(L"Попытки", SixAnswerTest(5));
    Paint();

    // "12" reaches one fixed-pitch cell further right than the questions line's "5".
    const int cell = Measurer(m_window).FixedFont(L"0").cx;
    const Ink tries = InkOfCounterLine(0, RGB(0, 0, 0));
    const Ink questions = InkOfCounterLine(1, RGB(0, 0, 0));
    // Ink need not reach the edge of its cell, so the difference may vary by half a cell around
    // one. For cells 8 wide it has to be between 5 and 11 pixels.
    EXPECT_GT(tries.rightmost, questions.rightmost + cell / 2);
    EXPECT_LT(tries.rightmost, questions.rightmost + cell + cell / 2);
}

TEST_F(ScreenTest, WideningTheWindowMovesEverythingSidewaysAndKeepsRowsAndTheCheckedAnswer)
{
    Load(L"Ширина", SixAnswerTest(1));
    Paint();
    // From the second paint on the "Ответить" button stands 5 pixels further left. Without this
    // paint that move would come with the widening and be taken for part of the shift.
    Paint();
    const Question& question = g_test.Questions[0];
    // The click goes through the button's own handling, which checks the third answer and clears
    // the others of its group, so the repaint has a choice to preserve.
    SendMessageW(question.Answers[2].Button, BM_CLICK, 0, 0);
    std::vector<RECT> before;
    for (const Answer& answer : question.Answers)
        before.push_back(ChildRect(answer.Button));
    before.push_back(ChildRect(g_answerButton));
    const int widthBefore = ClientWidth();

    Widen(201);
    Repaint();

    const int shift = ClientWidth() / 2 - widthBefore / 2;
    // 640 / 2 is 320 and 841 / 2 rounds down to 420. An odd growth is used, so rounding of the
    // centre is part of what is compared.
    ASSERT_EQ(shift, 100);
    std::vector<HWND> buttons;
    for (const Answer& answer : question.Answers)
        buttons.push_back(answer.Button);
    buttons.push_back(g_answerButton);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        SCOPED_TRACE(index);
        const RECT after = ChildRect(buttons[index]);
        EXPECT_EQ(after.left, before[index].left + shift);
        EXPECT_EQ(after.top, before[index].top);
        EXPECT_EQ(after.right - after.left, before[index].right - before[index].left);
        EXPECT_EQ(after.bottom - after.top, before[index].bottom - before[index].top);
    }
    // The first answer is checked by default, so finding the third checked shows that the paint
    // did not set the default again.
    for (int number = 1; number <= 6; ++number)
        EXPECT_EQ(IsDlgButtonChecked(m_window, IDC_FIRST_ANSWER + number - 1),
                  number == 3 ? BST_CHECKED : BST_UNCHECKED)
            << number;
}

TEST_F(ScreenTest, AnswerButtonStandsFivePixelsFurtherLeftFromTheSecondPaintOn)
{
    Load(L"Кнопка", SixAnswerTest(2));
    Paint();
    const RECT first = ChildRect(g_answerButton);
    Paint();
    const RECT second = ChildRect(g_answerButton);
    Repaint();
    const RECT third = ChildRect(g_answerButton);

    // Half of the 10 pixels by which the button is wider than its caption: from here on the whole
    // button is centred, not its caption.
    EXPECT_EQ(second.left, first.left - 5);
    EXPECT_EQ(third.left, second.left);
    EXPECT_EQ(second.right - second.left, first.right - first.left);
    EXPECT_EQ(second.top, first.top);
}

TEST_F(ScreenTest, NextQuestionGetsNewButtonsWithTheSameIdentifiers)
{
    Load(L"Два вопроса", {MakeQuestion(L"Первый", TextAnswers({L"а", L"б"})),
                          MakeQuestion(L"Второй вопрос", TextAnswers({L"в", L"г", L"д"}))});
    Paint();
    // The answer given is the one checked by default. The paint after it replaces the buttons.
    ASSERT_TRUE(g_test.Answer(m_window));
    Paint();

    // The first question's two buttons and the second's three would make five; three means the old
    // ones were destroyed.
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore + 3);
    const Question& second = g_test.Questions[1];
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER + number - 1), second.Answers[number - 1].Button) << number;
        EXPECT_EQ(IsDlgButtonChecked(m_window, IDC_FIRST_ANSWER + number - 1),
                  number == 1 ? BST_CHECKED : BST_UNCHECKED)
            << number;
    }
    // The left edge follows the new question's width, not that of the first one.
    EXPECT_EQ(ChildRect(second.Answers[0].Button).left, RowLeft(L"Второй вопрос"));
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
}

TEST_F(ScreenTest, FinishedRunShowsNoQuestionAndHidesTheAnswerButton)
{
    Load(L"Один вопрос", {MakeQuestion(L"Вопрос", TextAnswers({L"да", L"нет"}))});
    Paint();
    ASSERT_TRUE(g_test.Answer(m_window));
    Paint();

    EXPECT_EQ(WindowText(m_window), L"Один вопрос");
    EXPECT_EQ(GetDlgItem(m_window, IDC_FIRST_ANSWER), nullptr);
    // The radio buttons are destroyed at the end of the run, while the "Ответить" button below is
    // merely hidden and keeps its handle.
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore);
    ASSERT_NE(g_answerButton, nullptr);
    EXPECT_FALSE(IsWindowVisible(g_answerButton));
    // With no question or answers to stand under, the hidden button is placed where the question
    // would begin.
    EXPECT_EQ(ChildRect(g_answerButton).top, QuestionTop());
}

TEST_F(ScreenTest, AnotherTestShowsTheAnswerButtonAgain)
{
    Load(L"Первый", {MakeQuestion(L"Вопрос", TextAnswers({L"да"}))});
    Paint();
    ASSERT_TRUE(g_test.Answer(m_window));
    Paint();
    const HWND button = g_answerButton;
    Load(L"Второй", SixAnswerTest(1));
    Paint();

    // The same window serves the next test: it is shown again, not created a second time.
    EXPECT_EQ(g_answerButton, button);
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
    EXPECT_EQ(WindowText(m_window), L"Второй");
}

// A window's own pixels, read through its dc once it has painted itself.
class WindowPixels {
public:
    explicit WindowPixels(HWND window) : m_width(0), m_height(0)
    {
        // A window made or changed a moment ago may still have its WM_PAINT pending; without this
        // the pixels read would be older than its content.
        UpdateWindow(window);
        RECT client = {};
        GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        const CWindowDC dc(window);
        // Row by row from the top, which is the order At counts on.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_pixels.push_back(GetPixel(dc.Get(), x, y));
    }
    // Does not check its arguments: x has to be below Width and y below Height. In a window 500
    // wide, column 3 of row 2 is element 1003.
    COLORREF At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The rightmost column holding a pixel other than the background, or -1.
    int RightmostInk(COLORREF background) const
    {
        int rightmost = -1;
        // Each row is searched only right of the best column so far, because ink further left
        // cannot change the result: after ink at column 40 the next row starts at 41.
        for (int y = 0; y < m_height; ++y)
            for (int x = rightmost + 1; x < m_width; ++x)
                if (At(x, y) != background)
                    rightmost = x;
        return rightmost;
    }
    // True at the first pixel that differs from the background; y has to be a row of the window.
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

struct CaptionCase {
    std::wstring text;
    // The caption of a plain button that shows the text as it should look: a "&" of
    // the text is written "&&" for a button.
    std::wstring shownLike;
};

const CaptionCase kCaptions[] = {
    {L"14", L"14"},
    {L"2147483647", L"2147483647"},
    {L"Wolf", L"Wolf"},
    {L"jqy", L"jqy"},
    {L"Пушкин", L"Пушкин"},
    {L"друг", L"друг"},
    {L"Цапля рыщет", L"Цапля рыщет"},
    {L"Щ", L"Щ"},
    {L"Ж", L"Ж"},
    {L"Ильф & Петров", L"Ильф && Петров"},
    {L"Ж&", L"Ж&&"},
};

// Each answer's button is compared with a far wider plain radio button showing the same
// caption: the caption's last inked column lies inside the answer's button, and the
// answer's button shows, pixel for pixel, what the wide one shows over its width.
TEST_F(ScreenTest, EveryCaptionIsDrawnWholeInsideItsButton)
{
    // Room for eleven rows. Pixels of a button beyond the window's lower edge could not be read
    // and compared.
    SetWindowPos(m_window, nullptr, 0, 0, 640, 900, SWP_NOMOVE | SWP_NOZORDER);
    std::vector<std::wstring> texts;
    for (const CaptionCase& caption : kCaptions)
        texts.push_back(caption.text);
    Load(L"Подписи", {MakeQuestion(kQuestion, TextAnswers(texts))});
    Paint();
    // No focus rectangle on either side of the comparison.
    SetFocus(m_window);
    // Stands at x = 650, to the right of the 640 pixel wide window, so neither covers the other
    // while pixels are read. It is of the same class, so both parents answer their buttons'
    // requests for colours alike.
    const HWND referenceParent = CreateWindowExW(0, ScreenClassName(), L"", WS_POPUP | WS_VISIBLE, 650, 0, 600, 100,
                                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(referenceParent, nullptr);

    const Question& question = g_test.Questions[0];
    for (std::size_t index = 0; index < question.Answers.size(); ++index) {
        const CaptionCase& caption = kCaptions[index];
        SCOPED_TRACE(testing::PrintToString(caption.text));
        const HWND button = question.Answers[index].Button;
        const RECT rect = ChildRect(button);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        // The same height as the answer's button, so the mark and the caption are centred on the
        // same rows; 500 pixels of width leave the caption uncut.
        const HWND reference = CreateWindowExW(0, L"BUTTON", caption.shownLike.c_str(),
                                               WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 0, 500, height,
                                               referenceParent, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(reference, nullptr);
        // The check mark is part of the pixels compared, so the state is copied: the first answer
        // is checked and the others are not.
        SendMessageW(reference, BM_SETCHECK, SendMessageW(button, BM_GETCHECK, 0, 0), 0);

        const WindowPixels shown(button);
        const WindowPixels whole(reference);
        // The top right corner of the wide button lies far from mark and caption, so it serves as
        // the background colour.
        const COLORREF background = whole.At(whole.Width() - 1, 0);
        const int rightmost = whole.RightmostInk(background);
        EXPECT_GT(rightmost, 13) << "the caption is drawn at all";
        // Columns count from 0, so a caption whose last ink is at width - 1 just fits.
        EXPECT_LT(rightmost, width);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width && x < whole.Width(); ++x)
                differing += shown.At(x, y) != whole.At(x, y);
        EXPECT_EQ(differing, 0);
        // The window text is the doubled form, "Ильф && Петров", not the answer's own text: a
        // button would take a single "&" as a mark for the next letter.
        EXPECT_EQ(WindowText(button), caption.shownLike);
        // References are all created at the same place in the parent, so one has to go before the
        // next is compared.
        DestroyWindow(reference);
    }
    DestroyWindow(referenceParent);
}

struct LongQuestionCase {
    const char* name;
    std::wstring text;
};

// Ink of the question text, between the counter block and the first answer.
struct QuestionInk {
    // Starts inverted, so the first inked pixel sets all four sides. If nothing is drawn, the
    // checks on left and right pass by themselves and the one on the height does the catching.
    int left = INT_MAX;
    int right = INT_MIN;
    int top = INT_MAX;
    int bottom = INT_MIN;
};

TEST_F(ScreenTest, QuestionWiderThanTheWindowWrapsInsideTheMarginsAndItsAnswersFollowItsLastLine)
{
    const LongQuestionCase cases[] = {
        {"words",
         L"Какой писатель, начавший свой путь с весёлых рассказов под псевдонимом Антоша Чехонте, стал потом "
         L"автором пьес «Чайка», «Три сестры» и «Вишнёвый сад»?"},
        {"one long word", std::wstring(200, L'Ш')},
    };
    for (const LongQuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(L"Длинный вопрос", {MakeQuestion(c.text, TextAnswers({L"да", L"нет"}))});
        Paint();

        const Measurer measure(m_window);
        const int lineHeight = measure.FixedFont(c.text).cy;
        // Without this the question might fit on one line with another font, and the test would
        // not reach the wrapping.
        ASSERT_GT(measure.FixedFont(c.text).cx, ClientWidth());
        const Question& question = g_test.Questions[0];
        const RECT first = ChildRect(question.Answers[0].Button);
        QuestionInk ink;
        const CWindowDC dc(m_window);
        for (int y = QuestionTop(); y < first.top; ++y) {
            for (int x = 0; x < ClientWidth(); ++x) {
                if (GetPixel(dc.Get(), x, y) == kBackground)
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        EXPECT_GE(ink.left, 20);
        EXPECT_LT(ink.right, ClientWidth() - 20);
        // Two lines cannot give this much: at a height of 15 their ink spans at most 30 rows, a
        // difference of 29, and more than 30 is asked for.
        EXPECT_GT(ink.bottom - ink.top, 2 * lineHeight) << "three lines at least";
        EXPECT_GT(first.top - ink.bottom, 20);
        EXPECT_LE(first.top - ink.bottom, 20 + lineHeight);
        EXPECT_GE(first.left, 20);
        // Answers begin at the left edge of the question's text block. A letter's ink may start a
        // little inside the block, so equality is not asked for.
        EXPECT_LE(first.left, ink.left);
        EXPECT_EQ(ChildRect(question.Answers[1].Button).left, first.left);
    }
}

const std::wstring kLongAnswer =
    L"Роман в стихах о светском молодом человеке, который отверг любовь провинциальной барышни, убил на дуэли "
    L"друга и слишком поздно понял, что потерял";

TEST_F(ScreenTest, AnswerWiderThanTheWindowWrapsInsideItsButtonAndUnwrapsWhenTheWindowGrows)
{
    Load(L"Длинный ответ", {MakeQuestion(L"Что такое «Евгений Онегин»?", TextAnswers({L"Поэма", kLongAnswer}))});
    Paint();

    const Question& question = g_test.Questions[0];
    const HWND wrapped = question.Answers[1].Button;
    const RECT rect = ChildRect(wrapped);
    const int oneLine = RowHeight(kLongAnswer);
    EXPECT_NE(GetWindowLongW(wrapped, GWL_STYLE) & BS_MULTILINE, 0);
    // The style is set per answer: the short one stays a single-line button beside the wrapped
    // one.
    EXPECT_EQ(GetWindowLongW(question.Answers[0].Button, GWL_STYLE) & BS_MULTILINE, 0);
    EXPECT_GE(rect.left, 20);
    EXPECT_LE(rect.right, ClientWidth() - 20);
    // One full row plus the height of another line, so at least two lines have room.
    EXPECT_GE(rect.bottom - rect.top, oneLine + Measurer(m_window).InitialFont(kLongAnswer).cy);
    EXPECT_EQ(ChildRect(question.Answers[0].Button).left, rect.left);
    EXPECT_EQ(ChildRect(g_answerButton).top, rect.bottom);
    // Nothing of the caption reaches the button's edges: it is not cut.
    SetFocus(m_window);
    const WindowPixels shown(wrapped);
    const COLORREF background = shown.At(shown.Width() - 1, 0);
    EXPECT_FALSE(shown.RowHasInk(0, background));
    EXPECT_FALSE(shown.RowHasInk(shown.Height() - 1, background));
    EXPECT_LT(shown.RightmostInk(background), shown.Width() - 1);

    Widen(1280 - 640);
    // The width alone changes nothing in the button; the next paint decides about wrapping again.
    // The handle taken before is used below, so the existing button must have been changed, not
    // replaced.
    Repaint();
    // The 40 are the margins of 20 on both sides. This makes sure that the caption now fits on one
    // line, whatever the font.
    ASSERT_GT(ClientWidth() - 40, Measurer(m_window).InitialFont(kLongAnswer).cx + 30);
    EXPECT_EQ(GetWindowLongW(wrapped, GWL_STYLE) & BS_MULTILINE, 0);
    EXPECT_EQ(ChildRect(wrapped).bottom - ChildRect(wrapped).top, oneLine);
}

TEST_F(ScreenTest, AnswersThatWouldRunOffTheRightEdgeMoveLeftTogether)
{
    const std::wstring answer = L"«Слово о полку Игореве», древнерусская поэма";
    Load(L"Столбец", {MakeQuestion(L"Что это?", TextAnswers({L"да", answer}))});
    Paint();

    const Question& question = g_test.Questions[0];
    const RECT wide = ChildRect(question.Answers[1].Button);
    // Shows that the answer needs moving at all; if it fitted under the question, the right edge
    // below would not be at the margin.
    ASSERT_GT(RowLeft(L"Что это?") + wide.right - wide.left, ClientWidth() - 20) << "does not fit under the question";
    EXPECT_EQ(wide.right, ClientWidth() - 20);
    EXPECT_EQ(ChildRect(question.Answers[0].Button).left, wide.left);
    // Moving left is enough here, so the answer is not wrapped.
    EXPECT_EQ(GetWindowLongW(question.Answers[1].Button, GWL_STYLE) & BS_MULTILINE, 0);
}

TEST_F(ScreenTest, NoButtonStartsLeftOfANarrowWindow)
{
    SetWindowPos(m_window, nullptr, 0, 0, 40, 480, SWP_NOMOVE | SWP_NOZORDER);
    Load(L"Узко", SixAnswerTest(2));
    Paint();
    // Covers the later position too, which is 5 pixels further left before it is held at 0.
    Paint();

    // A caption wider than the window makes the centred position negative, which is the case the
    // zeros below are about.
    ASSERT_LT(ClientWidth(), Measurer(m_window).FixedFont(L"Ответить").cx);
    for (const Answer& answer : g_test.Questions[0].Answers)
        EXPECT_EQ(ChildRect(answer.Button).left, 0);
    EXPECT_EQ(ChildRect(g_answerButton).left, 0);
}

TEST_F(ScreenTest, TheCheckedAnswerTakesTheFocusWhenItsButtonsAreMadeAndARepaintLeavesItWhereItWasPut)
{
    Load(L"Фокус", SixAnswerTest(2));
    Paint();
    EXPECT_EQ(GetFocus(), g_test.Questions[0].Answers[0].Button);

    SetFocus(g_test.Questions[0].Answers[2].Button);
    Repaint();
    // Moving and laying out the buttons for another width must not take the focus either.
    Widen(100);
    Repaint();
    EXPECT_EQ(GetFocus(), g_test.Questions[0].Answers[2].Button);
    SetFocus(g_answerButton);
    Repaint();
    EXPECT_EQ(GetFocus(), g_answerButton);

    ASSERT_TRUE(g_test.Answer(m_window));
    Paint();
    // Although the focus was on the "Ответить" button, the second question's new buttons bring it
    // to their checked answer, so the keyboard can go on from there.
    EXPECT_EQ(GetFocus(), g_test.Questions[1].Answers[0].Button);
}

struct PictureCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
};

// Has to be in the same namespace as PictureCase for GoogleTest to find it. It makes a failure
// show the case's name instead of the bytes of the struct.
void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.name;
}

class PictureTest : public ScreenTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, RadioButtonIsFifteenWideAndFifteenTallerThanThePicture)
{
    const PictureCase& picture = GetParam();
    const std::wstring path = m_folder / L"картинка.bmp";
    WriteBytes(path, BitmapBytes(picture.width, picture.height, kPictureColour));
    Load(L"Картинки", {MakeQuestion(kQuestion, {PictureAnswer(path), TextAnswer(L"после")})});
    Paint();

    const Answer& answer = g_test.Questions[0].Answers[0];
    // Measure is given the raw handle; the unnamed CWindowDC holding it is destroyed only after
    // the call has returned.
    const SIZE measured = answer.Measure(CWindowDC(m_window).Get());
    EXPECT_EQ(measured.cx, picture.width);
    EXPECT_EQ(measured.cy, picture.height);
    const int left = RowLeft(kQuestion);
    const int top = FirstRowTop(kQuestion);
    EXPECT_EQ(WindowText(answer.Button), L"");
    EXPECT_EQ(answer.Width, 15);
    // The height keeps the sign it has in the file: 20 ends the row 35 below its top, while -20
    // ends it 5 above and -40 ends it 25 above. The second answer is expected at exactly that
    // place.
    EXPECT_EQ(answer.Bottom, top + picture.height + 15);
    EXPECT_EQ(ChildRect(answer.Button).left, left);
    EXPECT_EQ(ChildRect(answer.Button).top, top);
    EXPECT_EQ(ChildRect(g_test.Questions[0].Answers[1].Button).top, answer.Bottom);
    // Heights below zero leave no rectangle of positive height to expect, so just the row data and
    // the top left corner are compared for them.
    if (picture.height > 0) {
        ExpectRect(answer.Button, left, top, 15, picture.height + 15);
        EXPECT_EQ(PixelAt(left + 15, top), kPictureColour);
        // The last pixel of the picture, diagonal to the one above. Together with the two
        // neighbours outside it pins the picture's size: for 30 by 20 the columns are left + 15 to
        // left + 44.
        EXPECT_EQ(PixelAt(left + 15 + picture.width - 1, top + picture.height - 1), kPictureColour);
        EXPECT_NE(PixelAt(left + 15 + picture.width, top), kPictureColour);
        EXPECT_NE(PixelAt(left + 15, top + picture.height), kPictureColour);
    }
}

// The case names become parts of test names, so they may not repeat or contain spaces.
INSTANTIATE_TEST_SUITE_P(Bitmaps, PictureTest,
                         testing::Values(PictureCase{"BottomUp", 30, 20}, PictureCase{"Square", 8, 8},
                                         PictureCase{"OddWidth", 7, 3}, PictureCase{"TopDown", 30, -20},
                                         PictureCase{"TallerTopDownThanTheButtonMargin", 4, -40}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(ScreenTest, AnswerWithTextAndPictureIsSizedByItsText)
{
    const std::wstring path = m_folder / L"a.bmp";
    WriteBytes(path, BitmapBytes(50, 50, kPictureColour));
    Answer answer = TextAnswer(L"текст");
    answer.SetImage(path);
    Load(L"Оба", {MakeQuestion(kQuestion, {answer})});
    Paint();

    const SIZE text = Measurer(m_window).FixedFont(L"текст");
    const Answer& painted = g_test.Questions[0].Answers[0];
    const RECT rect = ChildRect(painted.Button);
    EXPECT_EQ(rect.left, RowLeft(kQuestion));
    EXPECT_EQ(rect.top, FirstRowTop(kQuestion));
    EXPECT_GE(rect.right - rect.left, text.cx + 15);
    // 65 is what the picture would need with the margin; the text is narrower, so the button's
    // width tells which of the two was measured.
    EXPECT_LT(rect.right - rect.left, 50 + 15);
    EXPECT_EQ(rect.bottom - rect.top, RowHeight(L"текст"));
    EXPECT_EQ(WindowText(painted.Button), L"текст");
}

struct ShortFileCase {
    const char* name;
    std::string bytes;
    std::int32_t width;
    std::int32_t height;
};

TEST_F(ScreenTest, HeaderBytesBeyondTheEndOfAShortFileReadAsZero)
{
    // Eight different bytes, so the result shows exactly which were read. Width and height are
    // stored low byte first at offsets 18 and 22: a file cut at 20 bytes leaves 0x0304 of the
    // width, one cut at 24 leaves 0x0708 of the height.
    const std::string header = BitmapHeaderBytes(0x01020304, 0x05060708);
    const ShortFileCase cases[] = {
        {"empty", "", 0, 0},
        {"file header only", header.substr(0, 14), 0, 0},
        {"two bytes of the width", header.substr(0, 20), 0x0304, 0},
        {"width and half the height", header.substr(0, 24), 0x01020304, 0x0708},
        {"whole headers", header, 0x01020304, 0x05060708},
    };
    for (const ShortFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = m_folder / L"short.bmp";
        WriteBytes(path, c.bytes);
        // Measured without loading a question set or painting, so the sizes come from the headers
        // alone; the files hold no pixels that could be drawn.
        const SIZE size = PictureAnswer(path).Measure(CWindowDC(m_window).Get());
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }
}

TEST_F(ScreenTest, EmptyPictureFileGetsAFifteenPixelButtonThenFailsToLoad)
{
    const std::wstring path = m_folder / L"empty.bmp";
    WriteBytes(path, "");
    Load(L"Пустая", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
    PaintError();

    const Answer& answer = g_test.Questions[0].Answers[0];
    ASSERT_NE(answer.Button, nullptr);
    // Missing header bytes read as 0 by 0, so just the 15 pixel margin is left for the button. It
    // was created before the load of the picture failed.
    ExpectRect(answer.Button, RowLeft(kQuestion), FirstRowTop(kQuestion), 15, 15);
}

TEST_F(ScreenTest, FileThatIsNoBitmapFailsToLoad)
{
    const std::wstring path = m_folder / L"text.bmp";
    // Long enough to fill both headers, 54 bytes, so the size is read from the letters and the
    // button is made; the failure comes when the picture itself is loaded.
    WriteBytes(path, std::string(200, 'x'));
    Load(L"Не картинка", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
    PaintError();
    EXPECT_NE(g_test.Questions[0].Answers[0].Button, nullptr);
}

TEST_F(ScreenTest, PictureFileThatCannotBeOpenedFailsWithTheSystemsCode)
{
    const std::wstring missing = m_folder / L"нет такого.bmp";
    const std::wstring locked = m_folder / L"locked.bmp";
    WriteBytes(locked, BitmapBytes(4, 4, kPictureColour));
    // Opened without sharing and held to the end of the test, so the paint in the third case meets
    // a sharing violation.
    const CFileHandle lock(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock.IsValid());
    struct Case {
        std::wstring path;
        std::uint32_t code;
    } const cases[] = {
        {missing, ERROR_FILE_NOT_FOUND},
        {m_folder / L"нет папки\\a.bmp", ERROR_PATH_NOT_FOUND},
        {locked, ERROR_SHARING_VIOLATION},
    };
    for (const Case& c : cases) {
        Load(L"Ошибки", {MakeQuestion(kQuestion, {TextAnswer(L"текст"), PictureAnswer(c.path)})});
        EXPECT_EQ(PaintError().Code(), c.code);
        // These files fail already when they are opened for measuring, so no button is made,
        // unlike with a file that can be read but holds no bitmap.
        EXPECT_EQ(g_test.Questions[0].Answers[1].Button, nullptr);
    }
}

TEST_F(ScreenTest, AnswerWithNeitherTextNorPictureFailsWithEFail)
{
    Load(L"Пустой ответ", {MakeQuestion(kQuestion, {TextAnswer(L"текст"), Answer()})});
    // The cast is needed because E_FAIL is a negative number while Code is compared as unsigned.
    EXPECT_EQ(PaintError().Code(), static_cast<std::uint32_t>(E_FAIL));
    EXPECT_EQ(WindowText(m_window), L"Пустой ответ");
    // Answers are handled in order: the first one had its button before the second one failed.
    EXPECT_NE(g_test.Questions[0].Answers[0].Button, nullptr);
}

TEST_F(ScreenTest, ExtremeHeaderSizesHoldTheRowAtTheLimitsOfInt)
{
    struct Case {
        const char* name;
        std::int32_t height;
        bool clampedToMax;
    } const cases[] = {
        {"largest height", INT_MAX, true},
        {"height just below the largest", INT_MAX - 10, true},
        {"smallest height", INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = m_folder / L"huge.bmp";
        // Headers with no pixels behind them: enough for measuring and laying out the row, but the
        // picture cannot be loaded, so a paint error is expected.
        WriteBytes(path, BitmapHeaderBytes(INT_MAX, c.height));
        Load(L"Заголовки", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
        PaintError();
        const Answer& answer = g_test.Questions[0].Answers[0];
        const int top = FirstRowTop(kQuestion);
        EXPECT_EQ(answer.Width, 15);
        // Adding top and 15 to INT_MAX - 10 would pass the largest int, so the row is held at
        // INT_MAX. With INT_MIN the sum stays in range, because top and 15 are both positive, and
        // is expected exactly.
        EXPECT_EQ(answer.Bottom, c.clampedToMax ? INT_MAX : top + INT_MIN + 15);
    }
}

TEST_F(ScreenTest, RepaintingLeavesNoGraphicsObjectsOrWindowsBehind)
{
    const std::wstring first = m_folder / L"1.bmp";
    const std::wstring second = m_folder / L"2.bmp";
    WriteBytes(first, BitmapBytes(16, 12, kPictureColour));
    WriteBytes(second, BitmapBytes(9, -9, kPictureColour));
    Load(L"Много раз", {MakeQuestion(kQuestion, {PictureAnswer(first), TextAnswer(L"текст"), PictureAnswer(second)})});
    // The first paint creates the buttons, which stay, so it has to come before the counts are
    // noted.
    Paint();
    const long objects = LiveCount(Owned::GdiObject);
    const long windows = LiveCount(Owned::Window);
    const SystemCounts held = TakeSystemCounts();

    for (int paint = 0; paint < 100; ++paint) {
        Paint();
        Repaint();
    }

    EXPECT_EQ(LiveCount(Owned::GdiObject), objects);
    // The buttons are reused from paint to paint: 200 further paints must leave the number of
    // windows as it was.
    EXPECT_EQ(LiveCount(Owned::Window), windows);
    const SystemCounts after = TakeSystemCounts();
    // A second, independent check with the system's own figures, which would also show objects
    // that the program does not count itself.
    EXPECT_EQ(after, held) << DescribeCountChanges(held, after);
    // Each paint loads its own picture anew: the last one is drawn as well as the first.
    const Answer& answer = g_test.Questions[0].Answers[0];
    EXPECT_EQ(PixelAt(RowLeft(kQuestion) + 15, FirstRowTop(kQuestion)), kPictureColour);
    EXPECT_EQ(answer.Bottom, FirstRowTop(kQuestion) + 12 + 15);
}

}  // namespace
