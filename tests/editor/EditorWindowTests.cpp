// The editor's window under real keys and clicks: the keyboard alone reaches every field,
// a test of every kind is made from nothing and saved through the save dialog, undo goes
// back to the opened file, the problems pane follows the typing and leads to its field,
// and a close or a save never loses anyone's work without asking.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/EditorResource.h"
#include "editor/PictureImport.h"
#include "editor/RecentFiles.h"
#include "editor/QuestionEdits.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/editor/EditorWindowFixture.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

const std::wstring kSamples = WindowsPathOf(SAMPLE_TESTS_UNIX_FOLDER);
const std::wstring kSample = L"Арифметика.tst";

// Waits out the pause after which the check runs on what was typed. The loop's idle
// end is a timer message of its own, which may come first: the window's timer message is
// taken out of the queue and dispatched here.
void LetTheCheckRun(HACCEL keys)
{
    Sleep(400);
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        DispatchMessageW(&message);
    RunUntilIdle(keys);
}

TEST_F(EditorWindowTest, TheTabKeyGoesThroughTheFormInItsOrder)
{
    Start();
    EXPECT_EQ(FocusedId(), IDC_TEXT);
    const int order[] = {IDC_KIND, IDC_POINTS, IDC_ANSWERS, IDC_ADD_ANSWER, IDC_DELETE_ANSWER, IDC_ANSWER_UP,
                         IDC_ANSWER_DOWN, IDC_ANSWER_TEXT, IDC_RIGHT, IDC_PICTURE, IDC_PROBLEMS, IDC_QUESTIONS, IDC_TEXT};
    for (const int id : order) {
        Type({{VK_TAB}});
        EXPECT_EQ(FocusedId(), id);
    }
    Type({{VK_TAB, true}});
    EXPECT_EQ(FocusedId(), IDC_QUESTIONS);
}

// The DPI the window should see: the prefix's, named by scripts/run-at-dpi.sh.
int ExpectedDpi()
{
    const char* dpi = std::getenv("EXAMDESK_TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every shown control inside the client area and apart from the others, from the real
// windows' places.
void ExpectFormFits(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::vector<std::pair<int, RECT>> shown;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        RECT place = {};
        GetWindowRect(child, &place);
        EXPECT_TRUE(place.left >= client.left && place.top >= client.top && place.right <= client.right &&
                    place.bottom <= client.bottom)
            << GetDlgCtrlID(child);
        for (const auto& [id, other] : shown)
            EXPECT_FALSE(Overlap(place, other)) << GetDlgCtrlID(child) << " and " << id;
        shown.emplace_back(GetDlgCtrlID(child), place);
    }
    EXPECT_GT(shown.size(), 20u);
}

TEST_F(EditorWindowTest, TheFormFitsTheWindowAtTheScreensDpiAndOnALaptopScreen)
{
    Start(kSamples + kSample);
    {
        const HDC screen = GetDC(nullptr);
        EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), ExpectedDpi());
        ReleaseDC(nullptr, screen);
    }
    // The form's letters are of the DPI's size: a line of the question list grows with it.
    const LRESULT line = SendMessageW(Control(IDC_QUESTIONS), LB_GETITEMHEIGHT, 0, 0);
    EXPECT_GE(line, MulDiv(13, ExpectedDpi(), 96));
    EXPECT_LE(line, MulDiv(18, ExpectedDpi(), 96));
    ExpectFormFits(m_window);
    if (ExpectedDpi() == 96) {
        // Maximised on a 1366x768 laptop, below its task bar.
        SetWindowPos(m_window, nullptr, 0, 0, 1366, 768 - 40, SWP_NOZORDER);
        RunUntilIdle(m_keys);
        ExpectFormFits(m_window);
    }
    // Every kind's fields fit too.
    TabTo(IDC_KIND);
    for (int kind = 1; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        Type({{VK_DOWN}});
        ExpectFormFits(m_window);
    }
}

// One answer as typed into its fields; an empty field is left alone.
struct TypedAnswer {
    std::wstring text;
    bool right = false;
    std::wstring match;
    std::wstring value;
    std::wstring tolerance;
};

struct TypedQuestion {
    std::wstring text;
    // Its place in the kind's drop-down list.
    int kind;
    std::wstring points;
    std::vector<TypedAnswer> answers;
};

class EditorTypingTest : public EditorWindowTest {
protected:
    // Types the question into the form by the keyboard alone; the form holds one selected
    // question, whose text field has the focus.
    void TypeQuestion(const TypedQuestion& question)
    {
        TypeText(question.text);
        TabTo(IDC_KIND);
        Type({{VK_HOME}});
        for (int step = 0; step < question.kind; ++step)
            Type({{VK_DOWN}});
        if (!question.points.empty()) {
            TabTo(IDC_POINTS);
            TypeText(question.points);
        }
        for (std::size_t a = 0; a < question.answers.size(); ++a)
            TypeAnswer(a, question.answers[a]);
    }

    void TypeAnswer(std::size_t number, const TypedAnswer& answer)
    {
        // A new question comes with blank answers, as many as its kind needs.
        TabTo(IDC_ANSWERS);
        Type({{VK_HOME}});
        if (number >= ListLines(IDC_ANSWERS).size()) {
            Type({{VK_END}});
            TabTo(IDC_ADD_ANSWER);
            Type({{VK_SPACE}});
        } else {
            for (std::size_t step = 0; step < number; ++step)
                Type({{VK_DOWN}});
        }
        const struct {
            int id;
            const std::wstring& text;
        } fields[] = {{IDC_ANSWER_TEXT, answer.text}, {IDC_MATCH, answer.match}, {IDC_VALUE, answer.value},
                      {IDC_TOLERANCE, answer.tolerance}};
        for (const auto& field : fields) {
            if (field.text.empty())
                continue;
            TabTo(field.id);
            TypeText(field.text);
        }
        if (answer.right) {
            TabTo(IDC_RIGHT);
            Type({{VK_SPACE}});
        }
    }

    void NewQuestion()
    {
        Type({Ctrl(VK_RETURN)});
        ASSERT_EQ(FocusedId(), IDC_TEXT);
    }

    // A new window, the questions typed into it, and the check run on them, which finds
    // nothing.
    void TypeNewTest(const std::vector<TypedQuestion>& questions)
    {
        Start();
        for (std::size_t q = 0; q < questions.size(); ++q) {
            SCOPED_TRACE(q);
            if (q > 0)
                NewQuestion();
            TypeQuestion(questions[q]);
        }
        LetTheCheckRun(m_keys);
        EXPECT_EQ(ListLines(IDC_PROBLEMS), std::vector<std::wstring>());
    }
};

TEST_F(EditorTypingTest, ATestIsMadeFromNothingByTheKeyboardSavedAndLoadedAsExamdeskLoadsIt)
{
    const TempFolder folder;
    const std::wstring path = folder / L"Животные.tst";
    const std::vector<TypedQuestion> questions = {
        {L"Какое животное — млекопитающее?", 0, L"", {{L"Окунь"}, {L"Дельфин", true}, {L"Воробей"}}},
        {L"Кто живёт в воде?", 0, L"", {{L"Кот"}, {L"Пёс"}, {L"Кит", true}, {L"Ёж"}}},
    };
    TypeNewTest(questions);
    EXPECT_EQ(ListLines(IDC_QUESTIONS), (std::vector<std::wstring>{L"1\tодин\tКакое животное — млекопитающее?",
                                                                   L"2\tодин\tКто живёт в воде?"}));
    EXPECT_EQ(ListLines(IDC_ANSWERS), (std::vector<std::wstring>{L"Кот", L"Пёс", L"[верный] Кит", L"Ёж"}));
    EXPECT_EQ(Caption(), L"Новый тест* — Редактор тестов");

    AnswerDialogWith(L"Сохранить тест", path);
    Type({Ctrl('S')});
    ASSERT_TRUE(FileExists(path));
    EXPECT_TRUE(m_boxes->Boxes().empty());
    EXPECT_EQ(Caption(), L"Животные.tst — Редактор тестов");

    ::Test test;
    TestLoader::LoadTest(path, test);
    EXPECT_EQ(test.Name, L"Новый тест");
    ASSERT_EQ(test.Questions.size(), 2u);
    EXPECT_EQ(test.Questions[0].Text, questions[0].text);
    EXPECT_EQ(test.Questions[0].RightAnswer, 2);
    ASSERT_EQ(test.Questions[1].Answers.size(), 4u);
    EXPECT_EQ(test.Questions[1].Answers[3].Text, L"Ёж");
    EXPECT_EQ(test.Questions[1].RightAnswer, 3);
}

TEST_F(EditorTypingTest, ATestOfEveryKindIsMadeFromNothingByTheKeyboardSavedAndLoadedAsExamdeskLoadsIt)
{
    const TempFolder folder;
    const std::wstring path = folder / L"Все виды.tst";
    const std::vector<TypedQuestion> questions = {
        {L"Какое животное — млекопитающее?", 0, L"", {{L"Окунь"}, {L"Дельфин", true}, {L"Воробей"}}},
        {L"Кто живёт в воде?", 1, L"2", {{L"Окунь", true}, {L"Кот"}, {L"Кит", true}}},
        {L"Столица России?", 2, L"", {{L"Москва"}, {L"Moscow"}}},
        {L"Сколько будет 7 / 2?", 3, L"3", {{L"", false, L"", L"3,5", L"0,1"}}},
        {L"Соотнесите животных и классы", 4, L"",
         {{L"Кит", false, L"млекопитающее"}, {L"Окунь", false, L"рыба"}, {L"", false, L"птица"}}},
        {L"Расположите по порядку", 5, L"", {{L"Весна"}, {L"Лето"}, {L"Осень"}}},
    };
    TypeNewTest(questions);
    EXPECT_EQ(ListLines(IDC_QUESTIONS),
              (std::vector<std::wstring>{L"1\tодин\tКакое животное — млекопитающее?", L"2\tнесколько\tКто живёт в воде?",
                                         L"3\tслово\tСтолица России?", L"4\tчисло\tСколько будет 7 / 2?",
                                         L"5\tпары\tСоотнесите животных и классы", L"6\tпорядок\tРасположите по порядку"}));
    EXPECT_EQ(ListLines(IDC_ANSWERS), (std::vector<std::wstring>{L"1. Весна", L"2. Лето", L"3. Осень"}));

    AnswerDialogWith(L"Сохранить тест", path);
    Type({Ctrl('S')});
    ASSERT_TRUE(FileExists(path));
    EXPECT_TRUE(m_boxes->Boxes().empty());

    const TestNode saved = Saved(path);
    ASSERT_EQ(CountQuestions(saved), questions.size());
    EXPECT_EQ(AnswerAt(QuestionAt(saved, 1), 2).Value(L"Right"), L"1");
    EXPECT_EQ(AnswerAt(QuestionAt(saved, 3), 0).Value(L"Tolerance"), L"0,1");
    EXPECT_FALSE(AnswerAt(QuestionAt(saved, 4), 2).Has(L"Text"));

    // Examdesk loads it and scores each kind by what was typed.
    ::Test test;
    TestLoader::LoadTest(path, test);
    ASSERT_EQ(test.Questions.size(), questions.size());
    const struct {
        GivenResponse given;
        bool right;
    } responses[] = {{{{2}, L""}, true},    {{{1, 3}, L""}, true},  {{{}, L"  москва "}, true},
                     {{{}, L"3.45"}, true}, {{{1, 2}, L""}, true}, {{{2, 1, 3}, L""}, false}};
    for (std::size_t q = 0; q < questions.size(); ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(test.Questions[q].Kind, static_cast<QuestionKind>(questions[q].kind));
        EXPECT_EQ(ScoreResponse(test.Questions[q].Right, responses[q].given, false).right, responses[q].right);
    }
    EXPECT_EQ(test.Questions[1].Points, 2);
}

// A copy of a sample test in a folder of the test's own, opened in the editor.
class EditorOnFileTest : public EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        m_path = m_folder / kSample;
        WriteBytes(m_path, ReadBytes(kSamples + kSample));
        m_original = ReadBytes(m_path);
        Start(m_path);
    }

    void SelectQuestion(int number)
    {
        TabTo(IDC_QUESTIONS);
        Type({{VK_HOME}});
        for (int step = 0; step < number; ++step)
            Type({{VK_DOWN}});
    }

    void Answer(BoxReply reply) { m_boxes.emplace(reply, std::set<std::wstring>{L"Параметры теста"}); }

    // Closes the window as its close box does, answering its question with the reply.
    void CloseAnswering(BoxReply reply)
    {
        Answer(reply);
        PostMessageW(m_window, WM_CLOSE, 0, 0);
        RunUntilIdle(m_keys);
    }

    TempFolder m_folder;
    std::wstring m_path;
    std::string m_original;
};

TEST_F(EditorOnFileTest, UndoTakesEveryEditBackToTheOpenedFileAndRedoBringsThemAgain)
{
    const TestNode opened = Saved(m_path);
    TypeText(L" и ещё");
    Type({Ctrl(VK_RETURN)});
    TypeText(L"Новый");
    TabTo(IDC_ADD_ANSWER);
    Type({{VK_SPACE}});
    TypeText(L"ответ");
    TabTo(IDC_RIGHT);
    Type({{VK_SPACE}});
    SelectQuestion(3);
    Type({Ctrl(VK_DOWN, true)});
    Type({Ctrl('D')});
    EXPECT_EQ(Caption(), L"Арифметика.tst* — Редактор тестов");
    EXPECT_EQ(ListLines(IDC_QUESTIONS).size(), 11u);

    for (int undo = 0; undo < 8; ++undo)
        Type({Ctrl('Z')});
    EXPECT_EQ(Caption(), L"Арифметика.tst — Редактор тестов");
    EXPECT_EQ(TextOf(IDC_TEXT), QuestionAt(opened, 0).Value(L"Text"));
    // Nothing is left to undo; a save writes the file as it was.
    Type({Ctrl('Z')});
    Type({Ctrl('S')});
    EXPECT_EQ(ReadBytes(m_path), m_original);

    for (int redo = 0; redo < 8; ++redo)
        Type({Ctrl('Y')});
    EXPECT_EQ(Caption(), L"Арифметика.tst* — Редактор тестов");
    Type({Ctrl('S')});
    const TestNode redone = Saved(m_path);
    ASSERT_EQ(CountQuestions(redone), 11u);
    EXPECT_EQ(QuestionAt(redone, 0).Value(L"Text"), QuestionAt(opened, 0).Value(L"Text") + L" и ещё");
    EXPECT_EQ(QuestionAt(redone, 1).Value(L"Text"), L"Новый");
    EXPECT_EQ(QuestionAt(redone, 1).Value(L"RightAnswer"), L"2");
    EXPECT_EQ(AnswerAt(QuestionAt(redone, 1), 1).Value(L"Text"), L"ответ");
    // The fourth question went down one place and was copied there.
    EXPECT_EQ(QuestionAt(redone, 4), QuestionAt(opened, 2));
    EXPECT_EQ(QuestionAt(redone, 5), QuestionAt(opened, 2));
}

TEST_F(EditorOnFileTest, ClosingWithChangesAsksAndCancelKeepsTheWindowNoDropsThemYesSavesThem)
{
    TypeText(L"!");
    CloseAnswering({0, IDCANCEL});
    ASSERT_TRUE(IsWindow(m_window));
    ASSERT_EQ(m_boxes->Boxes().size(), 1u);
    EXPECT_EQ(m_boxes->Boxes()[0].text, L"Сохранить изменения в тесте «Арифметика.tst»?");
    EXPECT_EQ(m_boxes->Boxes()[0].style, static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL));

    CloseAnswering({0, IDYES});
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_EQ(QuestionAt(Saved(m_path), 0).Value(L"Text"), L"7 + 8 = ?!");

    Start(m_path);
    TypeText(L"?");
    CloseAnswering({0, IDNO});
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_EQ(QuestionAt(Saved(m_path), 0).Value(L"Text"), L"7 + 8 = ?!");

    // Without changes nothing is asked.
    Start(m_path);
    CloseAnswering({0, IDCANCEL});
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_TRUE(m_boxes->Boxes().empty());
}

TEST_F(EditorOnFileTest, ASaveOverAFileAnotherTeacherSavedMeanwhileAsksFirst)
{
    TypeText(L"!");
    const std::string others = ReadBytes(kSamples + L"Столицы государств.tst");
    Sleep(20);
    WriteBytes(m_path, others);
    Answer({0, IDNO});
    Type({Ctrl('S')});
    ASSERT_EQ(m_boxes->Boxes().size(), 1u);
    EXPECT_NE(m_boxes->Boxes()[0].text.find(L"возможно, его сохранил другой учитель"), std::wstring::npos);
    EXPECT_EQ(m_boxes->Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_YESNO));
    EXPECT_EQ(ReadBytes(m_path), others);

    Answer({0, IDYES});
    Type({Ctrl('S')});
    EXPECT_EQ(QuestionAt(Saved(m_path), 0).Value(L"Text"), L"7 + 8 = ?!");
    // The editor's own save is no one else's.
    TypeText(L"!");
    m_boxes->Clear();
    Type({Ctrl('S')});
    EXPECT_TRUE(m_boxes->Boxes().empty());
    EXPECT_EQ(QuestionAt(Saved(m_path), 0).Value(L"Text"), L"7 + 8 = ?!!");
}

TEST_F(EditorOnFileTest, TheProblemsPaneFollowsTheTypingAndADoubleClickLeadsToTheField)
{
    SelectQuestion(2);
    // The dialog keys select the whole text of the field they take the focus to.
    TabTo(IDC_TEXT);
    Type({{VK_DELETE}});
    LetTheCheckRun(m_keys);
    ASSERT_EQ(ListLines(IDC_PROBLEMS).size(), 1u);
    EXPECT_EQ(ListLines(IDC_PROBLEMS)[0].substr(0, 40), L"Ошибка: Вопрос 3: атрибут \"Text\" пуст; п");
    EXPECT_EQ(ListLines(IDC_QUESTIONS)[2].substr(0, 4), L"! 3\t");
    EXPECT_EQ(TextOf(IDC_PROBLEMS_LABEL), L"&Замечания: тест в таком виде не сохранить (двойной щелчок ведёт к месту):");

    // It is not saved, and the box says why.
    Answer({0, IDOK});
    Type({Ctrl('S')});
    ASSERT_EQ(m_boxes->Boxes().size(), 1u);
    EXPECT_EQ(m_boxes->Boxes()[0].text.rfind(L"Тест не сохранён: Testpack его не примет. Вопрос 3: атрибут \"Text\" пуст", 0),
              0u)
        << testing::PrintToString(m_boxes->Boxes()[0].text);
    EXPECT_EQ(ReadBytes(m_path), m_original);

    // From elsewhere, Enter on the problem comes back to the empty text, and so does a
    // double click.
    SelectQuestion(6);
    TabTo(IDC_PROBLEMS);
    Type({{VK_HOME}, {VK_RETURN}});
    EXPECT_EQ(FocusedId(), IDC_TEXT);
    EXPECT_EQ(SendMessageW(Control(IDC_QUESTIONS), LB_GETCURSEL, 0, 0), 2);
    SelectQuestion(6);
    const HWND problems = Control(IDC_PROBLEMS);
    RECT item = {};
    SendMessageW(problems, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const POINT at = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ASSERT_TRUE(ClickAt(problems, at));
    ASSERT_TRUE(ClickAt(problems, at));
    RunUntilIdle(m_keys);
    EXPECT_EQ(FocusedId(), IDC_TEXT);
    EXPECT_EQ(SendMessageW(Control(IDC_QUESTIONS), LB_GETCURSEL, 0, 0), 2);

    TypeText(L"2 + 2 = ?");
    LetTheCheckRun(m_keys);
    EXPECT_EQ(ListLines(IDC_PROBLEMS), std::vector<std::wstring>());
    EXPECT_EQ(TextOf(IDC_PROBLEMS_LABEL), L"&Замечания: нет, тест можно сохранить");
}

TEST_F(EditorOnFileTest, TheOptionsDialogGivesTheTestItsNameAndOptions)
{
    AnswerDialogWith(L"Параметры теста", L"Сложение");
    Type({{VK_F6}});
    EXPECT_EQ(Caption(), L"Арифметика.tst* — Редактор тестов");
    Type({Ctrl('S')});
    EXPECT_EQ(Saved(m_path).Value(L"Name"), L"Сложение");
}

TEST_F(EditorOnFileTest, TheMouseChoosesAQuestionAndAnAnswerAndMarksItRight)
{
    const HWND questions = Control(IDC_QUESTIONS);
    RECT item = {};
    SendMessageW(questions, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&item));
    ASSERT_TRUE(ClickAt(questions, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
    RunUntilIdle(m_keys);
    EXPECT_EQ(TextOf(IDC_TEXT), QuestionAt(Saved(m_path), 4).Value(L"Text"));
    const HWND answers = Control(IDC_ANSWERS);
    SendMessageW(answers, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    ASSERT_TRUE(ClickAt(answers, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
    RunUntilIdle(m_keys);
    ASSERT_TRUE(ClickCentreOf(Control(IDC_RIGHT)));
    RunUntilIdle(m_keys);
    EXPECT_EQ(ListLines(IDC_ANSWERS)[0].substr(0, 9), L"[верный] ");
    Type({Ctrl('S')});
    EXPECT_EQ(QuestionAt(Saved(m_path), 4).Value(L"RightAnswer"), L"1");
}

TEST_F(EditorOnFileTest, APictureChosenForAnAnswerIsCopiedBesideTheTest)
{
    WriteBytes(m_folder / L"кит.bmp", BitmapFileOf(PicturePixels{2, 1, {0, 0, 255, 255, 255, 0, 0, 255}}));
    SelectQuestion(1);
    TabTo(IDC_ANSWERS);
    Type({{VK_HOME}, {VK_DOWN}});
    TabTo(IDC_PICTURE);
    AnswerDialogWith(L"Картинка ответа", m_folder / L"кит.bmp");
    Type({{VK_SPACE}});
    EXPECT_EQ(ListLines(IDC_ANSWERS)[1], L"[верный] [картинка кит (2).bmp]");
    EXPECT_EQ(TextOf(IDC_PICTURE_NAME), L"кит (2).bmp");
    EXPECT_TRUE(FileExists(m_folder / L"кит (2).bmp"));
    Type({Ctrl('S')});
    const TestNode answer = AnswerAt(QuestionAt(Saved(m_path), 1), 1);
    EXPECT_EQ(answer.Value(L"Image"), L"кит (2).bmp");
    EXPECT_FALSE(answer.Has(L"Text"));
}

TEST_F(EditorOnFileTest, PrintWritesThePageOfTheTestAsItStandsOutsideTheClasssFolder)
{
    TypeText(L" Сложите!");
    wchar_t temporary[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temporary), 0u);
    const std::wstring page = std::wstring(temporary) + kSample + L".html";
    DeleteFileW(page.c_str());
    AnswerDialogWith(L"Печать", L"3");
    Type({Ctrl('P')});
    ASSERT_TRUE(FileExists(page));
    const std::string html = ReadBytes(page);
    DeleteFileW(page.c_str());
    EXPECT_NE(html.find("Вариант 3"), std::string::npos);
    EXPECT_EQ(html.find("Вариант 4"), std::string::npos);
    EXPECT_NE(html.find("7 + 8 = ? Сложите!"), std::string::npos);
    EXPECT_TRUE(FilesIn(m_folder.Path(), L"*.html").empty());
}

TEST_F(EditorOnFileTest, TheFileMenuListsTheFilesOpenedLastAndOpensOne)
{
    const std::wstring other = m_folder / L"Столицы государств.tst";
    WriteBytes(other, ReadBytes(kSamples + L"Столицы государств.tst"));
    AnswerDialogWith(L"Открыть тест", other);
    Type({Ctrl('O')});
    EXPECT_EQ(Caption(), L"Столицы государств.tst — Редактор тестов");
    EXPECT_EQ(ReadRecentFiles(), (std::vector<std::wstring>{other, m_path}));

    // F10 and Down open the "Файл" menu on its first item; the second file opened last is
    // eight items down, past the seven commands and the first file. The menu's own loop
    // takes the keys, so they go in one go.
    std::vector<Key> keys = {{VK_F10}, {VK_DOWN}};
    keys.insert(keys.end(), 8, Key{VK_DOWN});
    keys.push_back({VK_RETURN});
    Type(keys);
    EXPECT_EQ(Caption(), L"Арифметика.tst — Редактор тестов");
    const HMENU file = GetSubMenu(GetMenu(m_window), 0);
    wchar_t item[MAX_PATH + 8] = {};
    GetMenuStringW(file, IDM_RECENT_FIRST + 1, item, static_cast<int>(std::size(item)), MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(item), L"&2 " + m_path);
    EXPECT_EQ(ReadRecentFiles(), (std::vector<std::wstring>{m_path, other}));
}

}  // namespace
