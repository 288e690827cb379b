#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "common/Error.h"
#include "common/Folders.h"
#include "common/LiveCounts.h"
#include "model/ProcessObjects.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/MessageLoop.h"
#include "ui/Resource.h"
#include "ui/WindowFailure.h"

namespace {

// While the top-level box is open, this mends what made the paint fail and has the main
// window painted again: a paint that still ran the test screen would now succeed and give
// the mended answer its radio button.
class RepaintDuringBox {
public:
    RepaintDuringBox(HWND window, std::function<void()> mend) : m_window(window), m_mend(std::move(mend))
    {
        s_self = this;
        m_hook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~RepaintDuringBox()
    {
        UnhookWindowsHookEx(m_hook);
        s_self = nullptr;
    }
    RepaintDuringBox(const RepaintDuringBox&) = delete;
    RepaintDuringBox& operator=(const RepaintDuringBox&) = delete;

    bool Repainted() const { return m_repainted; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        RepaintDuringBox* self = s_self;
        if (code == HCBT_ACTIVATE && self && !self->m_repainted) {
            self->m_repainted = true;
            self->m_mend();
            InvalidateRect(self->m_window, nullptr, TRUE);
            UpdateWindow(self->m_window);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline RepaintDuringBox* s_self = nullptr;
    HWND m_window;
    std::function<void()> m_mend;
    HHOOK m_hook = nullptr;
    bool m_repainted = false;
};

constexpr int kGaveUp = 99;
constexpr UINT kPatienceMs = 20000;

struct FailureCase {
    const char* label;
    // Brings the failure about; returns the expected exit code.
    int (*show)(HWND window);
    HRESULT code;
};

// A test file always gives an answer a text or a picture; an answer with neither fails to
// be painted.
int PaintAnAnswerWithNeitherTextNorPicture(HWND window)
{
    Question question;
    question.SetText(L"Что выбрать?");
    question.SetRightAnswer(L"2");
    Answer word;
    word.SetText(L"Слово");
    question.AddAnswer(word);
    question.AddAnswer(Answer());
    g_test.SetName(L"Неполный");
    g_test.AddQuestion(question);
    g_test.Start();
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

// The catalogue holds one test: the item after it names none.
int ChooseAnItemBeyondTheCatalogue(HWND window)
{
    PostMessageW(window, WM_COMMAND, IDM_TESTS + 2, 0);
    return IDM_TESTS + 2;
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

// Ends the loop should the failure never come, so that the test fails instead of waiting.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostQuitMessage(kGaveUp);
}

class FailurePathTest : public MainWindowTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePathTest, AFailedPaintIsShownOnceAndEndsTheLoop)
{
    ProgramTestsFolder folder;
    folder.Add(L"words.tst", OneQuestionTest(L"Слова", L"<Answer Text=\"Слово\"/>"));
    const HWND window = MakeWindow();
    const long paintsBefore = LiveCount(Owned::GdiObject);
    const int expectedCode = GetParam().show(window);
    RepaintDuringBox repaint(window, [] {
        if (g_test.HasCurrent())
            g_test.Questions[0].Answers[1].SetText(L"Теперь с текстом");
    });
    MessageBoxCatcher boxes;
    const UINT_PTR patience = SetTimer(nullptr, 0, kPatienceMs, GiveUp);

    const int code = RunMessageLoop(LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK)));

    KillTimer(nullptr, patience);
    EXPECT_EQ(code, expectedCode) << "the wParam of the message whose handling failed";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Ошибка");
    EXPECT_EQ(boxes.Boxes()[0].text, CError(static_cast<std::uint32_t>(GetParam().code)).GetFullText())
        << "the full text, no sentence";
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes.Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_OK));

    EXPECT_TRUE(repaint.Repainted());
    if (g_test.HasCurrent()) {
        EXPECT_EQ(g_test.Questions[0].Answers[1].Button, nullptr) << "the failed paint did not run again";
        EXPECT_EQ(g_answerButton, nullptr);
    }
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "the paint during the box validated the window";
    EXPECT_EQ(LiveCount(Owned::GdiObject), paintsBefore) << "the failed paint was ended";
    EXPECT_TRUE(HasWindowFailure());

    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_ANSWER_BUTTON, BN_CLICKED), 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(g_test.WrongCount + g_test.RightCount, 0) << "no command runs once a failure is held";
}

INSTANTIATE_TEST_SUITE_P(Ways, FailurePathTest,
                         testing::Values(FailureCase{"paint_from_the_loop", PaintAnAnswerWithNeitherTextNorPicture, E_FAIL},
                                         FailureCase{"test_choice", ChooseAnItemBeyondTheCatalogue, E_INVALIDARG}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

}  // namespace
