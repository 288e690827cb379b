// The real main window class, registered and created as the program does it: a resize
// repaints the whole client area and centres the screen anew, on the button-face
// background.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/Resource.h"

namespace {

class MainWindowClassTest : public MainWindowTest {
protected:
    // A question of two text answers, shown in the real window and painted twice, so that
    // every later paint places the buttons alike.
    void ShowQuestion()
    {
        Question question;
        question.SetText(L"Какой цвет у неба?");
        question.SetRightAnswer(L"1");
        for (const wchar_t* text : {L"Голубой", L"Зелёный"}) {
            Answer answer;
            answer.SetText(text);
            question.AddAnswer(answer);
        }
        g_test.SetName(L"Небо");
        g_test.AddQuestion(question);
        g_test.Start();
        for (int paint = 0; paint < 2; ++paint) {
            InvalidateRect(m_window, nullptr, TRUE);
            UpdateWindow(m_window);
        }
    }

    RECT Client() const
    {
        RECT client = {};
        GetClientRect(m_window, &client);
        return client;
    }

    int LeftOf(HWND child) const
    {
        RECT bounds = {};
        GetWindowRect(child, &bounds);
        POINT corner = {bounds.left, bounds.top};
        ScreenToClient(m_window, &corner);
        return corner.x;
    }

    void ResizeBy(int widthChange)
    {
        RECT bounds = {};
        GetWindowRect(m_window, &bounds);
        SetWindowPos(m_window, nullptr, 0, 0, bounds.right - bounds.left + widthChange, bounds.bottom - bounds.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

TEST_F(MainWindowClassTest, EveryResizeRepaintsTheWholeClientAndCentresTheScreenAnew)
{
    MakeWindow();
    ShowQuestion();
    const HWND answers[] = {GetDlgItem(m_window, IDC_FIRST_ANSWER), GetDlgItem(m_window, IDC_FIRST_ANSWER + 1),
                            GetDlgItem(m_window, IDC_ANSWER_BUTTON)};
    for (HWND answer : answers)
        ASSERT_NE(answer, nullptr);

    // Narrower and then wider: the part of the client area that stays in view is to be
    // redrawn as well, since everything on the screen is centred.
    for (int change : {-120, 200}) {
        SCOPED_TRACE(change);
        const int widthBefore = Client().right;
        int leftsBefore[3] = {};
        for (int index = 0; index < 3; ++index)
            leftsBefore[index] = LeftOf(answers[index]);

        ResizeBy(change);
        RECT invalid = {};
        ASSERT_TRUE(GetUpdateRect(m_window, &invalid, FALSE));
        const RECT client = Client();
        EXPECT_EQ(invalid.left, 0);
        EXPECT_EQ(invalid.top, 0);
        EXPECT_EQ(invalid.right, client.right);
        EXPECT_EQ(invalid.bottom, client.bottom);
        UpdateWindow(m_window);

        const int shift = client.right / 2 - widthBefore / 2;
        ASSERT_NE(shift, 0);
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(LeftOf(answers[index]), leftsBefore[index] + shift) << index;
    }
}

TEST_F(MainWindowClassTest, BackgroundIsTheButtonFaceColour)
{
    MakeWindow();
    ShowQuestion();
    const RECT client = Client();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(face, GetSysColor(COLOR_WINDOW)) << "the check could not tell the class background from a default";

    // The bottom rows and the left and right margins hold nothing but the background.
    const CWindowDC dc(m_window);
    int other = 0;
    int sampled = 0;
    for (int x = 0; x < client.right; x += 7) {
        for (int y : {static_cast<int>(client.bottom) - 1, static_cast<int>(client.bottom) - 5}) {
            other += GetPixel(dc.Get(), x, y) != face;
            ++sampled;
        }
    }
    for (int y = 0; y < client.bottom; y += 7) {
        for (int x : {0, 3, static_cast<int>(client.right) - 1}) {
            other += GetPixel(dc.Get(), x, y) != face;
            ++sampled;
        }
    }
    EXPECT_GT(sampled, 100);
    EXPECT_EQ(other, 0);
}

}  // namespace
