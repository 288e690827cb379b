// The screens without a test: after sign-in the window names the learner and says where
// the tests are, until a test is chosen; an empty catalogue's "Тесты" says there are none.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ScreenPixels.h"
#include "ui/Resource.h"
#include "ui/StartScreen.h"

namespace {

// The lines as the start screen should show them: in the fixed font, black on the button
// face, each centred, the first at the top margin and each next one a gap below.
std::vector<std::uint32_t> ExpectedScreen(HDC like, SIZE client, const std::vector<std::wstring>& lines)
{
    const Canvas drawn(like, client);
    int y = 20;
    for (const std::wstring& line : lines) {
        SIZE size = {};
        GetTextExtentPoint32W(drawn.Dc(), line.c_str(), static_cast<int>(line.size()), &size);
        TextOutW(drawn.Dc(), client.cx / 2 - size.cx / 2, y, line.c_str(), static_cast<int>(line.size()));
        y += size.cy + 20;
    }
    return Pixels(drawn);
}

class StartScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        g_results.userName = L"Иванова Анна";
    }

    std::vector<std::uint32_t> ClientPixels() const
    {
        const CWindowDC dc(m_window);
        return Pixels(dc.Get(), {0, 0}, ClientSize());
    }
    SIZE ClientSize() const
    {
        RECT client = {};
        GetClientRect(m_window, &client);
        return {client.right, client.bottom};
    }
    std::vector<std::uint32_t> Background() const
    {
        const CWindowDC dc(m_window);
        return ExpectedScreen(dc.Get(), ClientSize(), {});
    }
};

TEST_F(StartScreenTest, NamesTheLearnerAndSaysWhereTheTestsAreUntilATestIsChosen)
{
    ProgramTestsFolder folder;
    folder.Add(L"empty.tst", L"<Test Name=\"Пустой\"/>");
    MakeWindow();
    SetForegroundWindow(m_window);
    UpdateWindow(m_window);
    {
        const CWindowDC dc(m_window);
        EXPECT_EQ(ClientPixels(), ExpectedScreen(dc.Get(), ClientSize(), {L"Иванова Анна", kChooseTestHint}));
    }
    EXPECT_EQ(kChooseTestHint, L"Выберите тест в меню Файл > Тесты");

    ChooseTestByKeys(L"empty");
    UpdateWindow(m_window);

    EXPECT_EQ(g_test.Name, L"Пустой");
    EXPECT_EQ(ClientPixels(), Background()) << "a test without questions shows nothing";
}

TEST_F(StartScreenTest, TheItemOfAnEmptyCatalogueChoosesNothing)
{
    ProgramTestsFolder folder;
    MakeWindow();
    SetForegroundWindow(m_window);
    UpdateWindow(m_window);
    const std::vector<std::uint32_t> before = ClientPixels();
    MessageBoxCatcher boxes;

    // The first item of "Тесты", the one that says there are none.
    ChooseTestByKeys(L"");
    UpdateWindow(m_window);

    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_EQ(ClientPixels(), before) << "the start screen stays";
    EXPECT_NE(before, Background());
}

}  // namespace
