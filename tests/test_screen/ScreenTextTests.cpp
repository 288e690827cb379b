// Texts on the test screen in a real window: every caption drawn whole inside its
// button, and questions and answers wider than the window wrapped inside its margins.
#include "tests/test_screen/ScreenFixture.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "tests/support/WindowText.h"

namespace {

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
    SetWindowPos(m_window, nullptr, 0, 0, 640, 900, SWP_NOMOVE | SWP_NOZORDER);
    std::vector<std::wstring> texts;
    for (const CaptionCase& caption : kCaptions)
        texts.push_back(caption.text);
    Load(L"Подписи", {MakeQuestion(kQuestion, TextAnswers(texts))});
    Paint();
    // No focus rectangle on either side of the comparison.
    SetFocus(m_window);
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
        const HWND reference = CreateWindowExW(0, L"BUTTON", caption.shownLike.c_str(),
                                               WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 0, 500, height,
                                               referenceParent, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(reference, nullptr);
        SendMessageW(reference, BM_SETCHECK, SendMessageW(button, BM_GETCHECK, 0, 0), 0);

        const WindowPixels shown(button);
        const WindowPixels whole(reference);
        const COLORREF background = whole.At(whole.Width() - 1, 0);
        const int rightmost = whole.RightmostInk(background);
        EXPECT_GT(rightmost, 13) << "the caption is drawn at all";
        EXPECT_LT(rightmost, width);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width && x < whole.Width(); ++x)
                differing += shown.At(x, y) != whole.At(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(WindowText(button), caption.shownLike);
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
        EXPECT_GT(ink.bottom - ink.top, 2 * lineHeight) << "three lines at least";
        EXPECT_GT(first.top - ink.bottom, 20);
        EXPECT_LE(first.top - ink.bottom, 20 + lineHeight);
        EXPECT_GE(first.left, 20);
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
    EXPECT_EQ(GetWindowLongW(question.Answers[0].Button, GWL_STYLE) & BS_MULTILINE, 0);
    EXPECT_GE(rect.left, 20);
    EXPECT_LE(rect.right, ClientWidth() - 20);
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
    Repaint();
    ASSERT_GT(ClientWidth() - 40, Measurer(m_window).InitialFont(kLongAnswer).cx + 30);
    EXPECT_EQ(GetWindowLongW(wrapped, GWL_STYLE) & BS_MULTILINE, 0);
    EXPECT_EQ(ChildRect(wrapped).bottom - ChildRect(wrapped).top, oneLine);
}

}  // namespace
