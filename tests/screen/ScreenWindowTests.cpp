// The test screen painted into a real window under the display: titles, child buttons
// with their places, identifiers and check states, pictures read from real bitmap files,
// the errors of painting, and the graphics objects and windows left after painting.
#include <gtest/gtest.h>

#include <windows.h>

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
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kAnswerButtonId = 400;
constexpr COLORREF kBackground = RGB(10, 20, 30);
constexpr COLORREF kPictureColour = RGB(0, 0, 250);

std::optional<CError> g_paintError;

void OnPaint(HWND window)
{
    const CPaintScope paint(window);
    // The error must not cross the system's frames; the test looks at it afterwards.
    try {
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

const wchar_t* ScreenClassName()
{
    static const wchar_t* const name = [] {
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

Question MakeQuestion(const std::wstring& text, const std::vector<Answer>& answers)
{
    Question question;
    question.SetText(text);
    question.SetRightAnswer(L"1");
    for (const Answer& answer : answers)
        question.AddAnswer(answer);
    return question;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

bool Between(int value, int one, int other)
{
    return (one <= value && value <= other) || (other <= value && value <= one);
}

// Smoothed text mixes the ink into the background, channel by channel.
bool IsBlendOf(COLORREF pixel, COLORREF background, COLORREF ink)
{
    return Between(GetRValue(pixel), GetRValue(background), GetRValue(ink)) &&
           Between(GetGValue(pixel), GetGValue(background), GetGValue(ink)) &&
           Between(GetBValue(pixel), GetBValue(background), GetBValue(ink));
}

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
        g_test.Reset();
        EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore);
        // Of what a test made, only the "Ответить" button lives on, as long as the window.
        EXPECT_EQ(CountThreadWindows(), m_threadWindowsBefore + (g_answerButton ? 1 : 0));
        DestroyWindow(m_window);
        g_answerButton = nullptr;
        // The results write the user's statistics when the process ends.
        g_results.tries.clear();
        g_results.questionNumbers.clear();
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

const std::wstring kQuestion = L"Какой город — столица России?";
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
    return std::vector<Question>(questionCount, MakeQuestion(kQuestion, TextAnswers(kSixAnswers)));
}

TEST_F(ScreenTest, FirstPaintTitlesTheWindowAndCreatesOneCheckedRadioButtonAndFiveUnchecked)
{
    Load(L"География", SixAnswerTest(5));
    Paint();

    EXPECT_EQ(WindowText(m_window), L"География");
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore + 6);
    const Measurer measure(m_window);
    const int left = RowLeft(kQuestion);
    int top = FirstRowTop(kQuestion);
    const Question& question = g_test.Questions[0];
    for (int number = 1; number <= 6; ++number) {
        SCOPED_TRACE(number);
        const Answer& answer = question.Answers[number - 1];
        const SIZE text = measure.FixedFont(kSixAnswers[number - 1]);
        ASSERT_NE(answer.Button, nullptr);
        EXPECT_EQ(GetDlgItem(m_window, 15000 + number), answer.Button);
        EXPECT_EQ(answer.ControlId, 15000 + number);
        EXPECT_EQ(WindowText(answer.Button), kSixAnswers[number - 1]);
        EXPECT_EQ(GetWindowLongW(answer.Button, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        EXPECT_TRUE(IsWindowVisible(answer.Button));
        EXPECT_EQ(IsDlgButtonChecked(m_window, answer.ControlId), number == 1 ? BST_CHECKED : BST_UNCHECKED);
        ExpectRect(answer.Button, left, top, text.cx + 15, text.cy + 15);
        EXPECT_EQ(answer.Width, text.cx + 15);
        EXPECT_EQ(answer.Bottom, top + text.cy + 15);
        top = answer.Bottom;
    }
    const SIZE buttonText = measure.FixedFont(L"Ответить");
    ASSERT_NE(g_answerButton, nullptr);
    EXPECT_EQ(GetDlgItem(m_window, kAnswerButtonId), g_answerButton);
    EXPECT_EQ(WindowText(g_answerButton), L"Ответить");
    EXPECT_EQ(GetWindowLongW(g_answerButton, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
    ExpectRect(g_answerButton, ClientWidth() / 2 - buttonText.cx / 2, top, buttonText.cx + 10, buttonText.cy + 10);
}

TEST_F(ScreenTest, CounterLinesAreDrawnInTheirColoursFromOneLeftEdge)
{
    Load(L"Цвета", SixAnswerTest(5));
    Paint();

    const Measurer measure(m_window);
    const SIZE questionsLine = measure.InitialFont(g_questionsLabel + L"5");
    const int left = ClientWidth() / 2 - questionsLine.cx / 2;
    const std::wstring texts[] = {g_triesLabel + L"0", g_questionsLabel + L"5", g_rightLabel + L"0",
                                  g_wrongLabel + L"0"};
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 200, 0), RGB(225, 0, 0)};
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        const Ink ink = InkOfCounterLine(line, colours[line]);
        EXPECT_GT(ink.fullColour, 0);
        EXPECT_EQ(ink.otherColours, 0);
        const int lineWidth = measure.FixedFont(texts[line]).cx;
        EXPECT_GE(ink.leftmost, left);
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
    EXPECT_GT(tries.rightmost, questions.rightmost + cell / 2);
    EXPECT_LT(tries.rightmost, questions.rightmost + cell + cell / 2);
}

TEST_F(ScreenTest, WideningTheWindowMovesEverythingSidewaysAndKeepsRowsAndTheCheckedAnswer)
{
    Load(L"Ширина", SixAnswerTest(1));
    Paint();
    Paint();
    const Question& question = g_test.Questions[0];
    SendMessageW(question.Answers[2].Button, BM_CLICK, 0, 0);
    std::vector<RECT> before;
    for (const Answer& answer : question.Answers)
        before.push_back(ChildRect(answer.Button));
    before.push_back(ChildRect(g_answerButton));
    const int widthBefore = ClientWidth();

    Widen(201);
    Repaint();

    const int shift = ClientWidth() / 2 - widthBefore / 2;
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
    for (int number = 1; number <= 6; ++number)
        EXPECT_EQ(IsDlgButtonChecked(m_window, 15000 + number), number == 3 ? BST_CHECKED : BST_UNCHECKED) << number;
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
    ASSERT_TRUE(g_test.Answer(m_window));
    Paint();

    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore + 3);
    const Question& second = g_test.Questions[1];
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(GetDlgItem(m_window, 15000 + number), second.Answers[number - 1].Button) << number;
        EXPECT_EQ(IsDlgButtonChecked(m_window, 15000 + number), number == 1 ? BST_CHECKED : BST_UNCHECKED) << number;
    }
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
    EXPECT_EQ(GetDlgItem(m_window, 15001), nullptr);
    EXPECT_EQ(LiveCount(Owned::Window), m_windowsBefore);
    ASSERT_NE(g_answerButton, nullptr);
    EXPECT_FALSE(IsWindowVisible(g_answerButton));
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

    EXPECT_EQ(g_answerButton, button);
    EXPECT_TRUE(IsWindowVisible(g_answerButton));
    EXPECT_EQ(WindowText(m_window), L"Второй");
}

TEST_F(ScreenTest, QuestionWiderThanTheWindowStartsLeftOfTheClientArea)
{
    const std::wstring wide(200, L'Ш');
    Load(L"Широкий", {MakeQuestion(wide, TextAnswers({L"да", L"нет"}))});
    Paint();

    const int left = RowLeft(wide);
    ASSERT_LT(left, 0);
    EXPECT_EQ(ChildRect(g_test.Questions[0].Answers[0].Button).left, left);
    EXPECT_EQ(ChildRect(g_test.Questions[0].Answers[1].Button).left, left);
}

struct PictureCase {
    const char* name;
    std::int32_t width;
    std::int32_t height;
};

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
    const SIZE measured = answer.Measure(CWindowDC(m_window).Get());
    EXPECT_EQ(measured.cx, picture.width);
    EXPECT_EQ(measured.cy, picture.height);
    const int left = RowLeft(kQuestion);
    const int top = FirstRowTop(kQuestion);
    EXPECT_EQ(WindowText(answer.Button), L"");
    EXPECT_EQ(answer.Width, 15);
    EXPECT_EQ(answer.Bottom, top + picture.height + 15);
    EXPECT_EQ(ChildRect(answer.Button).left, left);
    EXPECT_EQ(ChildRect(answer.Button).top, top);
    EXPECT_EQ(ChildRect(g_test.Questions[0].Answers[1].Button).top, answer.Bottom);
    if (picture.height > 0) {
        ExpectRect(answer.Button, left, top, 15, picture.height + 15);
        EXPECT_EQ(PixelAt(left + 15, top), kPictureColour);
        EXPECT_EQ(PixelAt(left + 15 + picture.width - 1, top + picture.height - 1), kPictureColour);
        EXPECT_NE(PixelAt(left + 15 + picture.width, top), kPictureColour);
        EXPECT_NE(PixelAt(left + 15, top + picture.height), kPictureColour);
    }
}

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
    ExpectRect(painted.Button, RowLeft(kQuestion), FirstRowTop(kQuestion), text.cx + 15, text.cy + 15);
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
    ExpectRect(answer.Button, RowLeft(kQuestion), FirstRowTop(kQuestion), 15, 15);
}

TEST_F(ScreenTest, FileThatIsNoBitmapFailsToLoad)
{
    const std::wstring path = m_folder / L"text.bmp";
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
        EXPECT_EQ(g_test.Questions[0].Answers[1].Button, nullptr);
    }
}

TEST_F(ScreenTest, AnswerWithNeitherTextNorPictureFailsWithEFail)
{
    Load(L"Пустой ответ", {MakeQuestion(kQuestion, {TextAnswer(L"текст"), Answer()})});
    EXPECT_EQ(PaintError().Code(), static_cast<std::uint32_t>(E_FAIL));
    EXPECT_EQ(WindowText(m_window), L"Пустой ответ");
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
        WriteBytes(path, BitmapHeaderBytes(INT_MAX, c.height));
        Load(L"Заголовки", {MakeQuestion(kQuestion, {PictureAnswer(path)})});
        PaintError();
        const Answer& answer = g_test.Questions[0].Answers[0];
        const int top = FirstRowTop(kQuestion);
        EXPECT_EQ(answer.Width, 15);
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
    Paint();
    const long objects = LiveCount(Owned::GdiObject);
    const long windows = LiveCount(Owned::Window);
    const SystemCounts held = TakeSystemCounts();

    for (int paint = 0; paint < 100; ++paint) {
        Paint();
        Repaint();
    }

    EXPECT_EQ(LiveCount(Owned::GdiObject), objects);
    EXPECT_EQ(LiveCount(Owned::Window), windows);
    const SystemCounts after = TakeSystemCounts();
    EXPECT_EQ(after, held) << DescribeCountChanges(held, after);
    // Each paint loads its own picture anew: the last one is drawn as well as the first.
    const Answer& answer = g_test.Questions[0].Answers[0];
    EXPECT_EQ(PixelAt(RowLeft(kQuestion) + 15, FirstRowTop(kQuestion)), kPictureColour);
    EXPECT_EQ(answer.Bottom, FirstRowTop(kQuestion) + 12 + 15);
}

}  // namespace
