// Each kind of question on the real main window, answered with real input through the
// program's own message loop: check boxes clicked, words typed, drop-down lists chosen
// with the mouse and the keyboard, and what the screen reads back from them in the test
// file's numbering; the focus seen on a picture answer reached by the keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "model/ScreenLayout.h"
#include "model/TextMeasure.h"
#include "screen/ScreenDpi.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/KindControls.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/RealInput.h"
#include "tests/support/WindowText.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ScreenPixels.h"
#include "ui/Resource.h"

namespace {

// A test of one question of that kind whose answers are shown in a random order; the
// tests find what each row shows through the question on the screen.
std::wstring KindTest(const std::wstring& kind, const std::wstring& text, const std::wstring& answers)
{
    return L"<Test Name=\"Виды вопросов\" ShuffleAnswers=\"1\"><Question Kind=\"" + kind + L"\" Text=\"" + text +
           L"\">" + answers + L"</Question></Test>";
}

std::wstring Answers(const std::vector<std::wstring>& attributes)
{
    std::wstring answers;
    for (const std::wstring& each : attributes)
        answers += L"<Answer " + each + L"/>";
    return answers;
}

class KindsScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_accelerators = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK));
    }

    // The catalogue is read as the window is made: the test goes in first.
    void Show(const std::wstring& xml)
    {
        m_folder.Add(L"kinds.tst", xml);
        if (!m_window) {
            MakeWindow();
            // The window Examdesk opens on a laptop's 1366 x 768 screen.
            SetWindowPos(m_window, nullptr, 0, 0, 1024, 576, SWP_NOZORDER);
            SetForegroundWindow(m_window);
        }
        SendMessageW(m_window, WM_COMMAND, IDM_TESTS + 1, 0);
        RunUntilIdle(m_accelerators);
        for (const CaughtBox& box : m_boxes.Boxes())
            ADD_FAILURE() << "a box: " << testing::PrintToString(box.text);
        ASSERT_TRUE(g_test.HasCurrent());
    }

    const Question& Shown() const { return g_test.Questions[g_test.Current]; }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }

    // The control of the row that shows the answer of that text.
    HWND RowOf(const std::wstring& text) const
    {
        for (const std::size_t index : Shown().RowAnswers()) {
            if (Shown().Answers[index].Text == text)
                return Shown().Answers[index].Button.Get();
        }
        ADD_FAILURE() << "no row shows the answer";
        return nullptr;
    }

    // The entry of a list that offers that text.
    static int EntryOf(HWND list, const std::wstring& text)
    {
        return static_cast<int>(SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(text.c_str())));
    }

    ProgramTestsFolder m_folder;
    MessageBoxCatcher m_boxes;

    const Settle m_settle = [this] { RunUntilIdle(m_accelerators); };
    HACCEL m_accelerators = nullptr;
};

TEST_F(KindsScreenTest, SeveralRightAnswersAreCheckBoxesNoneCheckedAndTheClickedOnesAreGivenByTheirNumbersInTheFile)
{
    Show(KindTest(L"Multiple", L"Какие из них — рыбы?",
                  Answers({L"Text=\"Окунь\" Right=\"1\"", L"Text=\"Дельфин\"", L"Text=\"Щука\" Right=\"1\"",
                           L"Text=\"Кит\""})));

    for (int row = 0; row < 4; ++row) {
        const HWND box = Control(IDC_FIRST_ANSWER + row);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_ANSWER));
    EXPECT_EQ(Shown().Given(), GivenResponse{});

    // Two clicks running on one box would be a double click, which a box that tells its
    // focus to the window takes for no click.
    ASSERT_TRUE(ClickCheckMark(RowOf(L"Дельфин"), m_settle));
    ASSERT_TRUE(ClickCheckMark(RowOf(L"Щука"), m_settle));
    ASSERT_TRUE(ClickCheckMark(RowOf(L"Дельфин"), m_settle));
    ASSERT_TRUE(ClickCheckMark(RowOf(L"Окунь"), m_settle));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{1, 3}));
}

TEST_F(KindsScreenTest, CheckBoxesAreReachedByTabAndByTheArrowsAndSpaceTicksTheOneWithTheFocus)
{
    Show(KindTest(L"Multiple", L"Какие из них — рыбы?",
                  Answers({L"Text=\"Окунь\" Right=\"1\"", L"Text=\"Дельфин\"", L"Text=\"Щука\""})));
    Type({{VK_TAB}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_ANSWER + 1));
    Type({{VK_DOWN}, {VK_SPACE}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_ANSWER + 2));
    Type({{VK_TAB}});
    EXPECT_EQ(GetFocus(), g_answerButton);
    Type({{VK_TAB}, {VK_SPACE}});
    ASSERT_EQ(GetFocus(), Control(IDC_FIRST_ANSWER));
    // The arrows go round the group, as among radio buttons.
    Type({{VK_UP}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_ANSWER + 2));
    const std::vector<std::int32_t> ticked = {Shown().Answers[0].Number, Shown().Answers[2].Number};
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{std::min(ticked[0], ticked[1]), std::max(ticked[0], ticked[1])}));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The cue is drawn in the system's colour of dimmed text, which nothing else in the field is.
int CuePixels(HWND field)
{
    RECT client = {};
    GetClientRect(field, &client);
    const CWindowDC dc(field);
    const std::vector<std::uint32_t> pixels = Pixels(dc.Get(), {0, 0}, {client.right, client.bottom});
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const std::uint32_t wanted = (GetRValue(grey) << 16) | (GetGValue(grey) << 8) | GetBValue(grey);
    int count = 0;
    for (const std::uint32_t pixel : pixels)
        count += (pixel & 0xFFFFFF) == wanted;
    return count;
}

class TypedFieldTest : public KindsScreenTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(TypedFieldTest, ATypedAnswerIsOneFieldWithItsCueUntilSomethingIsTypedAndGivesWhatWasTypedAsTyped)
{
    const std::wstring kind = GetParam();
    Show(KindTest(kind, L"Столица Франции?", Answers({kind == L"Text" ? L"Text=\"Париж\"" : L"Value=\"3,5\""})));
    const HWND field = Control(IDC_ANSWER_FIELD);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(ClassName(field), L"Edit");
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(Control(IDC_FIRST_ANSWER), nullptr);
    EXPECT_GT(CuePixels(field), 20);

    ASSERT_TRUE(TypeIntoField(field, L"  Пари ж,5", m_settle));
    EXPECT_EQ(CuePixels(field), 0);
    EXPECT_EQ(Shown().Given().typed, L"  Пари ж,5");
    EXPECT_TRUE(Shown().Given().numbers.empty());
    Type({{VK_HOME}, {VK_END, true}, {VK_DELETE}});
    EXPECT_GT(CuePixels(field), 20);
    EXPECT_EQ(Shown().Given().typed, L"");
}

INSTANTIATE_TEST_SUITE_P(WordAndNumber, TypedFieldTest, testing::Values(L"Text", L"Number"));

TEST_F(KindsScreenTest, EachLeftItemOfAMatchingHasAListOfTheRightItemsAndTheChosenOnesAreGivenByTheirNumbers)
{
    Show(KindTest(L"Matching", L"Установите соответствие",
                  Answers({L"Text=\"Кит\" Match=\"млекопитающее\"", L"Text=\"Окунь\" Match=\"рыба\"",
                           L"Text=\"Воробей\" Match=\"птица\"", L"Match=\"насекомое\""})));

    // A right item no left item takes has no row of its own, and every list offers it.
    for (int row = 0; row < 3; ++row) {
        const HWND list = Control(IDC_FIRST_LIST + row);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
        ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
        EXPECT_EQ(EntryOf(list, L"—"), 0);
        for (const wchar_t* item : {L"млекопитающее", L"рыба", L"птица", L"насекомое"})
            EXPECT_GT(EntryOf(list, item), 0);
        EXPECT_EQ(ChosenEntryOf(list), 0);
    }
    EXPECT_EQ(Control(IDC_FIRST_LIST + 3), nullptr);
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_LIST));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{0, 0, 0}));

    // The right items are numbered as they first come in the file.
    const HWND whale = RowOf(L"Кит");
    ASSERT_TRUE(ChooseWithMouse(whale, EntryOf(whale, L"рыба"), m_settle));
    const HWND perch = RowOf(L"Окунь");
    ASSERT_TRUE(ChooseWithKeys(perch, EntryOf(perch, L"насекомое"), m_settle));
    const HWND sparrow = RowOf(L"Воробей");
    ASSERT_TRUE(ChooseWithMouse(sparrow, EntryOf(sparrow, L"птица"), m_settle));
    EXPECT_EQ(ChosenEntryOf(whale), EntryOf(whale, L"рыба"));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{2, 4, 3}));
    ASSERT_TRUE(ChooseWithKeys(whale, 0, m_settle));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{0, 4, 3}));
}

TEST_F(KindsScreenTest, EachItemOfAnOrderHasAListOfPlacesAndThePlacesAreGivenForTheItemsInTheFilesOrder)
{
    Show(KindTest(L"Order", L"Расположите по порядку", Answers({L"Text=\"Утро\"", L"Text=\"День\"", L"Text=\"Вечер\""})));

    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(SendMessageW(Control(IDC_FIRST_LIST + row), CB_GETCOUNT, 0, 0), 4);
    // Вечер third, Утро first; День left without a place.
    ASSERT_TRUE(ChooseWithKeys(RowOf(L"Вечер"), 3, m_settle));
    ASSERT_TRUE(ChooseWithMouse(RowOf(L"Утро"), 1, m_settle));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{1, 0, 3}));
}

TEST_F(KindsScreenTest, TabGoesFromListToListAndTheArrowsOfAClosedListChangeItsEntry)
{
    Show(KindTest(L"Order", L"Расположите по порядку", Answers({L"Text=\"Утро\"", L"Text=\"День\"", L"Text=\"Вечер\""})));
    Type({{VK_DOWN}, {VK_DOWN}, {VK_TAB}, {VK_DOWN}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_LIST + 1));
    Type({{VK_TAB}, {VK_TAB}});
    EXPECT_EQ(GetFocus(), g_answerButton);
    Type({{VK_TAB, true}, {VK_END}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_LIST + 2));
    std::vector<std::int32_t> places(3);
    const int chosen[] = {2, 1, 3};
    for (std::size_t row = 0; row < 3; ++row)
        places[static_cast<std::size_t>(Shown().Answers[row].Number - 1)] = chosen[row];
    EXPECT_EQ(Shown().Given().numbers, places);
}

int ExpectedDpi()
{
    const char* dpi = std::getenv("EXAMDESK_TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

BOOL CALLBACK AddChild(HWND child, LPARAM children)
{
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// Whether any pixel of the columns left..right (right excluded) and the rows top..bottom
// of the dc is not that colour.
bool HasInk(HDC dc, RECT band, COLORREF background)
{
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            if (GetPixel(dc, x, y) != background)
                return true;
        }
    }
    return false;
}

class LaptopScreenTest : public KindsScreenTest, public testing::WithParamInterface<const wchar_t*> {};

const std::wstring kLongLeftItem =
    L"Животное, которое дышит воздухом, живёт в океане, кормит детёнышей молоком и бывает длиной до тридцати "
    L"метров";
const std::wstring kLongRightItem = L"млекопитающее отряда китообразных";

// Long items on the window Examdesk opens on a 1366 x 768 laptop: every row fits the window,
// nothing is drawn into the right margin, and the longest entry of a list, once chosen,
// ends before the list's arrow.
TEST_P(LaptopScreenTest, LongItemsWrapAndNothingReachesTheWindowsEdge)
{
    const std::wstring kind = GetParam();
    Show(KindTest(kind, L"Вопрос с длинными пунктами",
                  kind == L"Matching"
                      ? Answers({L"Text=\"" + kLongLeftItem + L"\" Match=\"" + kLongRightItem + L"\"",
                                 L"Text=\"Окунь\" Match=\"рыба\""})
                      : Answers({L"Text=\"" + kLongLeftItem + L" " + kLongLeftItem + L"\"", L"Text=\"Окунь\""})));
    const int dpi = ExpectedDpi();
    ASSERT_EQ(ScreenDpi(m_window), dpi);
    RECT client = {};
    GetClientRect(m_window, &client);

    std::vector<HWND> children;
    EnumChildWindows(m_window, AddChild, reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children) {
        RECT bounds = {};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&bounds), 2);
        EXPECT_LE(bounds.right, client.right) << testing::PrintToString(WindowText(child));
    }
    const HWND list = RowOf(kind == L"Matching" ? kLongLeftItem : L"Окунь");
    const int longest = kind == L"Matching" ? EntryOf(list, kLongRightItem) : 2;
    ASSERT_TRUE(ChooseWithKeys(list, longest, m_settle));
    // Away from the list, its entry is drawn in the window's text colour, not highlighted.
    Type({{VK_TAB, true}});
    ASSERT_NE(GetFocus(), list);

    const CWindowDC dc(m_window);
    const int margin = DistancesAt(dpi).sideMargin;
    EXPECT_FALSE(HasInk(dc.Get(), {client.right - margin / 2, 0, client.right, client.bottom},
                        GetSysColor(COLOR_BTNFACE)));
    RECT field = {};
    GetWindowRect(list, &field);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&field), 2);
    const int arrow = field.right - GetSystemMetrics(SM_CXEDGE) - SystemMetricAt(SM_CXVSCROLL, dpi);
    const int edge = 2 * GetSystemMetrics(SM_CXEDGE);
    EXPECT_FALSE(HasInk(dc.Get(), {arrow - 3, field.top + edge + 1, arrow, field.bottom - edge - 1},
                        GetSysColor(COLOR_WINDOW)));
}

INSTANTIATE_TEST_SUITE_P(MatchingAndOrder, LaptopScreenTest, testing::Values(L"Matching", L"Order"));

}  // namespace
