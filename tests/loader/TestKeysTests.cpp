// The keys a report judges a class's answers by, read from the test files of a folder
// by the loader's rules, for every kind of question.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/TestKeys.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

// Each test here writes enciphered files into a temporary folder, reads the whole folder with one
// ReadTestKeys call, and checks the map that comes back. The map is keyed by the Name attribute
// inside a file, not by the file's name, and a file that is refused leaves no entry while its
// neighbours are still read.
TEST(TestKeys, CarryEachQuestionsKindPointsAndRightResponse)
{
    TempFolder folder;
    WriteEncipheredFile(folder / L"kinds.tst", LR"(<Test Name="Виды" Marks="80 60 40">
  <Question Text="Столица?" RightAnswer="2"><Answer Text="Омск"/><Answer Text="Москва"/></Question>
  <Question Text="Рыбы?" Kind="Multiple" Points="4"><Answer Text="Окунь" Right="1"/><Answer Text="Кит"/></Question>
  <Question Text="Число?" Kind="Number"><Answer Min="1" Max="5"/></Question>
</Test>)");
    WriteEncipheredFile(folder / L"points.tst", LR"(<Test Name="Части" PartCredit="1">
  <Question Text="q" RightAnswer="1"><Answer Text="a"/></Question>
</Test>)");
    // The only question is a Matching one with a single pair, which is enough to have the whole
    // file refused.
    WriteEncipheredFile(folder / L"broken.tst", LR"(<Test Name="Сломанный">
  <Question Text="q" Kind="Matching"><Answer Text="a" Match="b"/></Question>
</Test>)");

    const std::map<std::wstring, TestKey> keys = ReadTestKeys(folder.Path());

    ASSERT_EQ(keys.count(L"Сломанный"), 0u);
    // Asserted before the lookup, because at() throws on a missing name.
    ASSERT_EQ(keys.count(L"Виды"), 1u);
    const TestKey& kinds = keys.at(L"Виды");
    EXPECT_TRUE(kinds.countsPoints);
    ASSERT_EQ(kinds.questions.size(), 3u);
    EXPECT_EQ(kinds.questions[0].rightAnswer, 2);
    EXPECT_EQ(kinds.questions[0].right, (RightResponse{QuestionKind::Single, {2}}));
    EXPECT_EQ(kinds.questions[1].kind, QuestionKind::Multiple);
    EXPECT_EQ(kinds.questions[1].points, 4);
    // rightAnswer stays 0 for a kind other than Single; the marked answers are in right, numbered
    // from 1, so Right="1" on the first answer gives {1}.
    EXPECT_EQ(kinds.questions[1].rightAnswer, 0);
    EXPECT_EQ(kinds.questions[1].right, (RightResponse{QuestionKind::Multiple, {1}}));
    ASSERT_EQ(kinds.questions[1].answers.size(), 2u);
    EXPECT_EQ(kinds.questions[1].answers[1].text, L"Кит");
    // Min="1" Max="5" becomes both a range to judge by and the wording that shows it.
    EXPECT_EQ(kinds.questions[2].right.accepted,
              (std::vector<AcceptedAnswer>{{L"от 1 до 5", NumberRange{1, 5}}}));
    // No question here sets Points, so PartCredit alone turns the counting of points on.
    EXPECT_TRUE(keys.at(L"Части").countsPoints);
    EXPECT_TRUE(keys.at(L"Части").options.partCredit);
}

TEST(TestKeys, CarryTheSectionsAndTheShapesARunIsDrawnFrom)
{
    TempFolder folder;
    WriteEncipheredFile(folder / L"sections.tst", LR"(<Test Name="Разделы">
  <Question Text="q1" RightAnswer="1" Section="А"><Answer Text="a"/><Answer Text="b"/></Question>
  <Section Name="А" Count="1"/>
  <Question Text="q2" Kind="Matching"><Answer Text="a" Match="x"/><Answer Text="b" Match="y"/></Question>
</Test>)");
    // Section "А" asks for two questions but only one names it, so no run could be drawn and the
    // file gives no key.
    WriteEncipheredFile(folder / L"undrawable.tst", LR"(<Test Name="Не набрать">
  <Section Name="А" Count="2"/>
  <Question Text="q1" RightAnswer="1" Section="А"><Answer Text="a"/></Question>
</Test>)");

    const std::map<std::wstring, TestKey> keys = ReadTestKeys(folder.Path());

    EXPECT_EQ(keys.count(L"Не набрать"), 0u);
    const TestKey& key = keys.at(L"Разделы");
    EXPECT_EQ(key.sections, (std::vector<TestSection>{{L"А", 1}}));
    const std::vector<QuestionShape> shapes = QuestionShapes(key);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].answers, 2u);
    // The shape holds an index into key.sections, not a name; the section is found although its
    // element stands after the question.
    EXPECT_EQ(shapes[0].section, std::optional<std::size_t>(0));
    EXPECT_EQ(shapes[1].kind, QuestionKind::Matching);
    EXPECT_EQ(shapes[1].section, std::nullopt);
    EXPECT_EQ(shapes[1].matchItems, 2u);
}
