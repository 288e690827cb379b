// The checks of a parsed test: the walk's notes and the warnings that follow from its
// outline, on documents parsed by the real DOM.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "packer/TestCheck.h"
#include "xml/XmlEnumerator.h"

namespace {

TestOutline OutlineOf(const std::wstring& text)
{
    XmlEnumerator enumerator;
    enumerator.LoadText(text);
    return ReadTestOutline(enumerator);
}

TEST(ReadTestOutline, CountsOnlyAnswerElementsAndNotesWhatTheProgramSkips)
{
    const TestOutline outline = OutlineOf(
        L"<Test Name=\"Т\">"
        L"<Title><!-- inside a skipped element --> anything</Title>"
        L"<Question Text=\"в\" RightAnswer=\"2\">"
        L"<Answer Text=\"а\"><!-- an answer's content is not read -->б</Answer>"
        L"<Answr Text=\"опечатка\"/>"
        L"<Answer Image=\"pictures\\к.bmp\"/>"
        L"</Question>"
        L"<Question Text=\"г\" RightAnswer=\"1\"><Answer Text=\"\" Image=\"\"/></Question>"
        L"</Test>");
    ASSERT_EQ(outline.questions.size(), 2u);
    EXPECT_EQ(outline.questions[0].rightAnswer, L"2");
    EXPECT_EQ(outline.questions[0].answerImages, (std::vector<std::wstring>{L"", L"pictures\\к.bmp"}));
    EXPECT_EQ(outline.questions[1].answerImages, (std::vector<std::wstring>{L""}));
    EXPECT_EQ(outline.notes, (std::vector<std::wstring>{
                                 L"\"Test\", до первого вопроса: элемент \"Title\" пропускается вместе со всем, что в нём",
                                 L"Вопрос 1, после ответа 1: элемент \"Answr\" пропускается и не считается ответом",
                                 L"Вопрос 2, ответ 1: ответ без текста и без картинки будет показан пустым",
                             }));
}

TEST(ReadTestOutline, AcceptsAnEmptyNameAndATestWithoutQuestions)
{
    const TestOutline outline = OutlineOf(L"<Test Name=\"\"/>");
    EXPECT_TRUE(outline.questions.empty());
    EXPECT_TRUE(outline.notes.empty());
}

struct RightAnswerCase {
    std::wstring rightAnswer;
    std::size_t answers;
    bool warned;
};

// The program reads the number as TextToInt does: leading blanks and a sign, then digits.
TEST(FindWarnings, RightAnswerMustBeTheNumberOfOneOfTheAnswers)
{
    const RightAnswerCase cases[] = {
        {L"1", 1, false}, {L"3", 3, false},  {L" 2", 2, false},        {L"2й", 2, false},
        {L"4", 3, true},  {L"0", 3, true},   {L"-1", 3, true},         {L"", 3, true},
        {L"1", 0, true},  {L"один", 3, true}, {L"99999999999", 3, true},
    };
    for (const RightAnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answers << " answers");
        TestOutline outline;
        outline.questions.push_back({c.rightAnswer, std::vector<std::wstring>(c.answers)});
        const auto warnings = FindWarnings(outline, L"C:\\Tests\\", [](const std::wstring&) { return true; });
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
    }
}

TEST(FindWarnings, NamesEachMissingPictureWhereTheProgramWillLookForIt)
{
    TestOutline outline;
    outline.notes = {L"заметка"};
    outline.questions.push_back({L"1", {L"pictures\\есть.bmp", L"", L"нет.bmp"}});
    outline.questions.push_back({L"1", {L"pictures\\нет.bmp"}});
    const std::set<std::wstring> present = {L"C:\\Tests\\pictures\\есть.bmp"};
    const auto exists = [&](const std::wstring& path) { return present.count(path) != 0; };
    EXPECT_EQ(FindWarnings(outline, L"C:\\Tests", exists),
              (std::vector<std::wstring>{
                  L"заметка",
                  L"Вопрос 1, ответ 3: нет файла картинки \"C:\\Tests\\нет.bmp\"",
                  L"Вопрос 2, ответ 1: нет файла картинки \"C:\\Tests\\pictures\\нет.bmp\"",
              }));
}

}  // namespace
