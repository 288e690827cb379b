/*
 * Builds the main window over differently filled tests folders and compares its menus with what
 * each case expects, then checks the wording of the load failure text on its own. A case first
 * lays down its files, then starts catching message boxes, and only then makes the window. The
 * popup is compared twice: its items with g_catalogue in order, and the catalogue's names with the
 * case's set.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "common/Error.h"
#include "common/Folders.h"
#include "common/LiveCounts.h"
#include "model/ProcessObjects.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/Resource.h"
#include "ui/TestsMenu.h"

namespace {

struct MenuCase {
    const char* label;
    std::vector<std::wstring> files;
    // Must be true when `files` is not empty: the files are added through the folder object this
    // flag creates.
    bool makeFolder;
    // The test names expected as items, in any order: the directory search decides it.
    std::set<std::wstring> names;
    bool testsPopup;
    bool failureBox;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the label in place of the
// struct's raw bytes.
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.label; }

class TestsMenuTest : public MainWindowTest, public testing::WithParamInterface<MenuCase> {};

const MenuEntry kSeparator{L"", 0, true};
const MenuEntry kExit{L"&Выход", IDM_EXIT, false};

std::wstring ScanFailureText()
{
    const CError scanError(static_cast<std::uint32_t>(E_FAIL));
    return TestsMenuFailureText(
        CError(L"\"" + GetTestsFolder() + L"\" due to error. " + scanError.GetFullText(), L"TestsManager"));
}

TEST_P(TestsMenuTest, FilePopupHoldsTheTestsOfTheCatalogue)
{
    const MenuCase& c = GetParam();
    std::optional<ProgramTestsFolder> folder;
    if (c.makeFolder)
        folder.emplace();
    for (const std::wstring& file : c.files)
        folder->Add(file, OneQuestionTest(L"Тест", L"<Answer Text=\"Да\"/>"));
    // Counted before the window exists, so that an owned menu left over at the end shows as a
    // difference.
    const long menusBefore = LiveCount(Owned::Menu);

    // Has to stand before MakeWindow, so that a box raised while the window is being made is
    // recorded.
    MessageBoxCatcher boxes;
    const HWND window = MakeWindow();

    const HMENU menuBar = GetMenu(window);
    const std::vector<MenuEntry> topLevel = MenuEntries(menuBar);
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(topLevel.size(), 2u);
    EXPECT_EQ(topLevel[0].text, L"&Файл");
    EXPECT_EQ(topLevel[1].text, L"&Помощь");
    EXPECT_EQ(MenuEntries(GetSubMenu(menuBar, 1)),
              (std::vector<MenuEntry>{{L"&Справка\tF1", IDM_GUIDE, false}, {L"&О программе ...", IDM_ABOUT, false}}));

    const HMENU filePopup = GetSubMenu(menuBar, 0);
    const std::vector<MenuEntry> fileEntries = MenuEntries(filePopup);
    if (!c.testsPopup) {
        EXPECT_EQ(fileEntries, (std::vector<MenuEntry>{kSeparator, kExit}));
    } else {
        ASSERT_EQ(fileEntries.size(), 3u);
        EXPECT_EQ(fileEntries[0], (MenuEntry{L"Тесты", IDM_TESTS, false}));
        EXPECT_EQ(fileEntries[1], kSeparator);
        EXPECT_EQ(fileEntries[2], kExit);

        const HMENU testsPopup = GetSubMenu(filePopup, 0);
        std::vector<MenuEntry> expected;
        // Ids start one past IDM_TESTS, which the popup's own entry carries: three tests get
        // IDM_TESTS + 1 to IDM_TESTS + 3.
        for (std::size_t i = 0; i < g_catalogue.Names.size(); ++i)
            expected.push_back({g_catalogue.Names[i], static_cast<UINT>(IDM_TESTS + 1 + i), false});
        // With no names the popup still holds one item, a placeholder with id 0.
        if (expected.empty())
            expected.push_back({L"(нет тестов)", 0, false});
        EXPECT_EQ(MenuEntries(testsPopup), expected) << "items follow the catalogue's order";
        EXPECT_EQ(std::set<std::wstring>(g_catalogue.Names.begin(), g_catalogue.Names.end()), c.names);
        // Position 0 is either the first test or the placeholder, so its disabled bit must agree
        // with whether the case expects no names.
        EXPECT_EQ((GetMenuState(testsPopup, 0, MF_BYPOSITION) & MF_DISABLED) != 0, c.names.empty())
            << "the item of an empty catalogue alone is disabled";
    }

    if (c.failureBox) {
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"Ошибка");
        EXPECT_EQ(boxes.Boxes()[0].text, ScanFailureText());
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(boxes.Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_OK));
    } else {
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(LiveCount(Owned::Menu), menusBefore) << "the popup belongs to the menu bar or is gone";
}

// The label becomes the suffix of the test's name, so labels must be unique and keep to ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, TestsMenuTest,
    testing::Values(MenuCase{"three_tests", {L"Алгебра.tst", L"Физика.tst", L"chemistry.tst"}, true,
                             {L"Алгебра", L"Физика", L"chemistry"}, true, false},
                    MenuCase{"empty_folder", {}, true, {}, true, false},
                    MenuCase{"no_folder", {}, false, {}, true, false},
                    MenuCase{"capital_extension", {L"Алгебра.tst", L"ФИЗИКА.TST"}, true, {L"Алгебра", L"ФИЗИКА"},
                             true, false}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.label); });

// The source given to CError comes out at the end of the text, in brackets.
TEST(TestsMenuText, FailureTextLeadsTheErrorsFullText)
{
    const CError error(L"\"C:\\Program\\Tests\\\" due to error. boom", L"TestsManager");
    EXPECT_EQ(TestsMenuFailureText(error),
              L"Не загрузить меню \"Тесты\". \"C:\\Program\\Tests\\\" due to error. boom (Source: TestsManager)");
}

}  // namespace
