// Each kind of question on the real main window, answered with real input through the
// program's own message loop: check boxes clicked, words typed, drop-down lists chosen
// with the mouse and the keyboard, and what the screen reads back from them in the test
// file's numbering; the focus seen on a picture answer reached by the keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Handles.h"
#include "model/ProcessObjects.h"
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

Question KindQuestion(QuestionKind kind, const std::wstring& text, const std::vector<std::wstring>& answers)
{
    Question question;
    question.Kind = kind;
    question.SetText(text);
    for (const std::wstring& answer : answers)
        question.AddAnswer().SetText(answer);
    return question;
}

// The answers shown in another order than the file's: each keeps its number in the file.
void ShowInOrder(Question& question, const std::vector<int>& numbers)
{
    std::vector<Answer> shown;
    for (const int number : numbers)
        shown.push_back(std::move(question.Answers[static_cast<std::size_t>(number - 1)]));
    question.Answers = std::move(shown);
}

class KindsScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MakeWindow();
        // The window Examdesk opens on a laptop's 1366 x 768 screen.
        SetWindowPos(m_window, nullptr, 0, 0, 1024, 576, SWP_NOZORDER);
        SetForegroundWindow(m_window);
        m_accelerators = LoadAcceleratorsW(m_instance, MAKEINTRESOURCEW(IDC_EXAMDESK));
    }

    void Show(Question question)
    {
        g_test.Reset();
        g_test.SetName(L"Виды вопросов");
        g_test.AddQuestion(std::move(question));
        g_test.Current = 0;
        InvalidateRect(m_window, nullptr, TRUE);
        RunUntilIdle(m_accelerators);
        ASSERT_TRUE(g_test.HasCurrent());
    }

    const Question& Shown() const { return g_test.Questions[g_test.Current]; }
    HWND Control(int id) const { return GetDlgItem(m_window, id); }

    const Settle m_settle = [this] { RunUntilIdle(m_accelerators); };
    HACCEL m_accelerators = nullptr;
};

TEST_F(KindsScreenTest, SeveralRightAnswersAreCheckBoxesNoneCheckedAndTheClickedOnesAreGivenByTheirNumbersInTheFile)
{
    Question question =
        KindQuestion(QuestionKind::Multiple, L"Какие из них — рыбы?", {L"Окунь", L"Дельфин", L"Щука", L"Кит"});
    ShowInOrder(question, {3, 1, 4, 2});
    Show(std::move(question));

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
    ASSERT_TRUE(ClickCheckMark(Control(IDC_FIRST_ANSWER + 3), m_settle));  // Дельфин
    ASSERT_TRUE(ClickCheckMark(Control(IDC_FIRST_ANSWER), m_settle));      // Щука
    ASSERT_TRUE(ClickCheckMark(Control(IDC_FIRST_ANSWER + 3), m_settle));  // and not
    ASSERT_TRUE(ClickCheckMark(Control(IDC_FIRST_ANSWER + 1), m_settle));  // Окунь
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{1, 3}));
}

TEST_F(KindsScreenTest, CheckBoxesAreReachedByTabAndByTheArrowsAndSpaceTicksTheOneWithTheFocus)
{
    const MessageBoxCatcher boxes;
    Show(KindQuestion(QuestionKind::Multiple, L"Какие из них — рыбы?", {L"Окунь", L"Дельфин", L"Щука"}));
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
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(boxes.Boxes().empty());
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

TEST_F(KindsScreenTest, ATypedAnswerIsOneFieldWithItsCueUntilSomethingIsTypedAndGivesWhatWasTypedAsTyped)
{
    for (const QuestionKind kind : {QuestionKind::Text, QuestionKind::Number}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Show(KindQuestion(kind, L"Столица Франции?", {L"Париж"}));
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
}

TEST_F(KindsScreenTest, EachLeftItemOfAMatchingHasAListOfTheRightItemsAsShownAndTheChosenOnesAreGivenByTheirNumbers)
{
    Question question = KindQuestion(QuestionKind::Matching, L"Установите соответствие", {L"Кит", L"Окунь", L"Воробей"});
    // A right item no left item takes has no row of its own.
    question.AddAnswer();
    question.Right.matchItems = {L"млекопитающее", L"рыба", L"птица", L"насекомое"};
    question.ShownMatchItems = {3, 1, 4, 2};
    ShowInOrder(question, {2, 4, 3, 1});
    Show(std::move(question));

    const std::vector<std::wstring> entries = {L"—", L"птица", L"млекопитающее", L"насекомое", L"рыба"};
    for (int row = 0; row < 3; ++row) {
        const HWND list = Control(IDC_FIRST_LIST + row);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
        ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
        for (int entry = 0; entry < 5; ++entry) {
            wchar_t text[64] = {};
            SendMessageW(list, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(text, entries[static_cast<std::size_t>(entry)]);
        }
        EXPECT_EQ(ChosenEntryOf(list), 0);
    }
    EXPECT_EQ(Control(IDC_FIRST_LIST + 3), nullptr);
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_LIST));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{0, 0, 0}));

    // Rows: Окунь, Воробей, Кит.
    ASSERT_TRUE(ChooseWithMouse(Control(IDC_FIRST_LIST), 4, m_settle));
    ASSERT_TRUE(ChooseWithKeys(Control(IDC_FIRST_LIST + 1), 1, m_settle));
    ASSERT_TRUE(ChooseWithMouse(Control(IDC_FIRST_LIST + 2), 2, m_settle));
    EXPECT_EQ(ChosenEntryOf(Control(IDC_FIRST_LIST)), 4);
    EXPECT_EQ(ChosenEntryOf(Control(IDC_FIRST_LIST + 1)), 1);
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{1, 2, 3}));
    // Back to none.
    ASSERT_TRUE(ChooseWithKeys(Control(IDC_FIRST_LIST + 2), 0, m_settle));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{0, 2, 3}));
}

TEST_F(KindsScreenTest, EachItemOfAnOrderHasAListOfPlacesAndThePlacesAreGivenForTheItemsInTheFilesOrder)
{
    Question question = KindQuestion(QuestionKind::Order, L"Расположите по порядку", {L"Утро", L"День", L"Вечер"});
    ShowInOrder(question, {3, 1, 2});
    Show(std::move(question));

    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(SendMessageW(Control(IDC_FIRST_LIST + row), CB_GETCOUNT, 0, 0), 4);
    // Вечер third, Утро first; День left without a place.
    ASSERT_TRUE(ChooseWithKeys(Control(IDC_FIRST_LIST), 3, m_settle));
    ASSERT_TRUE(ChooseWithMouse(Control(IDC_FIRST_LIST + 1), 1, m_settle));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{1, 0, 3}));
}

TEST_F(KindsScreenTest, TabGoesFromListToListAndTheArrowsOfAClosedListChangeItsEntry)
{
    Show(KindQuestion(QuestionKind::Order, L"Расположите по порядку", {L"Утро", L"День", L"Вечер"}));
    Type({{VK_DOWN}, {VK_DOWN}, {VK_TAB}, {VK_DOWN}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_LIST + 1));
    Type({{VK_TAB}, {VK_TAB}});
    EXPECT_EQ(GetFocus(), g_answerButton);
    Type({{VK_TAB, true}, {VK_END}});
    EXPECT_EQ(GetFocus(), Control(IDC_FIRST_LIST + 2));
    EXPECT_EQ(Shown().Given().numbers, (std::vector<std::int32_t>{2, 1, 3}));
}

}  // namespace
