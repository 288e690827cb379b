// The height Testpack reckons for a question, from the screen's layout and the texts
// measured in the screen's fonts, against where a real paint in a real window puts the
// bottom of the "Ответить" button.
#include "tests/test_screen/ScreenFixture.h"

#include <windows.h>

#include <string>
#include <vector>

#include "model/TextMeasure.h"
#include "packer/QuestionHeight.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"

namespace {

struct HeightAnswer {
    std::wstring text;
    // The height of a picture answer's bitmap; 0 for a text answer.
    int pictureHeight;
};

struct HeightCase {
    const char* name;
    std::wstring question;
    std::vector<HeightAnswer> answers;
};

const std::wstring kWrapped =
    L"Какой писатель, начавший свой путь с весёлых рассказов под псевдонимом Антоша Чехонте, стал потом "
    L"автором пьес «Чайка», «Три сестры» и «Вишнёвый сад»? Назовите его фамилию так, как она написана на "
    L"обложках его книг.";
const std::wstring kLongAnswer =
    L"Роман в стихах о светском молодом человеке, который отверг любовь провинциальной барышни, убил на дуэли "
    L"друга и слишком поздно понял, что потерял";

TEST_F(ScreenTest, TestpacksHeightOfAQuestionIsWhereThePaintPutsTheBottomOfTheAnswerButton)
{
    const HeightCase cases[] = {
        {"short", L"Сколько будет 2 + 2?", {{L"3", 0}, {L"4", 0}}},
        {"wrapped question", kWrapped, {{L"Чехов", 0}, {L"Толстой", 0}}},
        {"one long word", std::wstring(150, L'Ш'), {{L"да", 0}}},
        {"pictures", kQuestion, {{L"", 40}, {L"", 120}, {L"текст", 0}}},
        {"long answers", L"Что такое «Евгений Онегин»?", {{kLongAnswer, 0}, {kLongAnswer + L" " + kLongAnswer, 0}}},
        {"everything", kWrapped, {{kLongAnswer, 0}, {L"", 64}}},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Answer> answers;
        QuestionOutline outline;
        outline.rightAnswer = L"1";
        outline.text = c.question;
        std::vector<int> pictureHeights;
        for (std::size_t index = 0; index < c.answers.size(); ++index) {
            const HeightAnswer& answer = c.answers[index];
            pictureHeights.push_back(answer.pictureHeight);
            if (answer.pictureHeight == 0) {
                answers.push_back(TextAnswer(answer.text));
                outline.answers.push_back({answer.text, L""});
                continue;
            }
            const std::wstring path = m_folder / (L"picture" + std::to_wstring(index) + L".bmp");
            WriteBytes(path, BitmapBytes(30, answer.pictureHeight, kPictureColour));
            answers.push_back(PictureAnswer(path));
            outline.answers.push_back({L"", path});
        }
        Load(L"Высота", {MakeQuestion(c.question, answers)});
        Paint();

        EXPECT_EQ(ClientHeightRule(ClientWidth())(outline, pictureHeights), ChildRect(g_answerButton).bottom);
    }
}

// Testpack adds this frame to the client area it reckons: it must be what a real
// sizable window with a one-line menu bar has around its client area.
TEST(WindowFrameTest, IsWhatARealWindowWithAMenuBarHasAroundItsClientArea)
{
    HMENU menu = CreateMenu();
    ASSERT_NE(menu, nullptr);
    AppendMenuW(menu, MF_STRING, 1, L"Файл");
    const HWND window = CreateWindowExW(0, L"STATIC", L"Рамка", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                        nullptr, menu, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    RECT outer = {};
    RECT client = {};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const SIZE frame = WindowFrameSize();
    EXPECT_EQ(frame.cx, (outer.right - outer.left) - client.right);
    EXPECT_EQ(frame.cy, (outer.bottom - outer.top) - client.bottom);
    DestroyWindow(window);
}

}  // namespace
