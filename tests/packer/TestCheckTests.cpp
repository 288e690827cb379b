// The checks of a parsed test: what is refused, the notes on skipped elements and the
// warnings that follow from the outline, on documents parsed by the real DOM.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/TextEncoding.h"
#include "packer/PictureProbe.h"
#include "packer/TestWarnings.h"
#include "xml/XmlEnumerator.h"

namespace {

// Checks what is said about a parsed test before it is packed, from skipped elements and
// unanswerable questions to pictures and window height. Most tests write XML and pass it through
// OutlineOf, which joins the parser's elements with the places found by ScanSource; RefusalOf or
// WarningsOf then turns the outcome into text to compare. Tests of pictures build the outline by
// hand and replace the file system with a probe function and the layout with a simple height rule.
// No picture file is therefore read, and the expected numbers can be worked out by adding.
TestOutline OutlineOf(const std::wstring& text)
{
    XmlEnumerator enumerator;
    enumerator.LoadText(text);
    return ReadTestOutline(enumerator, ScanSource(text));
}

// Gives the message of the CError, whether it was thrown while the outline was read or by the
// check after it, so a case need not know which step refuses. Accepted text gives a marker in
// brackets that no expected message equals.
std::wstring RefusalOf(const std::wstring& text)
{
    try {
        RefuseUnanswerableQuestions(OutlineOf(text));
    } catch (const CError& error) {
        return error.GetFullText();
    }
    return L"(accepted)";
}

// Failure messages go to a narrow stream, so wide text with Cyrillic letters is converted for
// them.
std::string Utf8Of(const std::wstring& text) { return TextToUtf8(text, false); }

// The smallest question the checks accept. It is 64 characters long, which the expected columns
// build on: after the 15 characters of <Test Name="Т"> it starts in column 16, and whatever
// follows it starts in column 80.
const std::wstring kQuestion = L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/></Question>";

// Every picture is a bitmap of this height, text answers count 0.
const PictureProbe kBitmapsOf100 = [](const std::wstring&) {
    return PictureFacts{PictureFacts::Kind::Bitmap, 100};
};
// Adding the heights makes the limit easy to reach on purpose: text answers bring 0, so the result
// is 100 times the number of pictures when the probe above is used.
const QuestionHeightRule kSumOfPictures = [](const QuestionOutline&, const std::vector<int>& heights) {
    int sum = 0;
    for (int height : heights)
        sum += height;
    return sum;
};

// The folder is only a prefix for the picture paths handed to the probe; nothing has to exist
// there.
std::vector<std::wstring> WarningsOf(const TestOutline& outline, const PictureProbe& probe = kBitmapsOf100)
{
    return FindWarnings(outline, L"C:\\Tests", probe, kSumOfPictures);
}

std::vector<std::wstring> WarningsOf(const std::wstring& text) { return WarningsOf(OutlineOf(text)); }

TEST(ReadTestOutline, KeepsWhatTheLoaderKeepsAndRemembersWhereElementsWereSkipped)
{
    // All on one line, so that each place is a column counted from 1. Comments and the content of
    // skipped elements count too: Title takes 57 characters from column 16, which puts the
    // question in column 73.
    const TestOutline outline = OutlineOf(
        L"<Test Name=\"Т\">"
        L"<Title><!-- inside a skipped element --> anything</Title>"
        L"<Question Text=\"в\" RightAnswer=\"2\">"
        L"<Answer Text=\"а\"><!-- an answer's content is not read -->б</Answer>"
        L"<Answr Text=\"опечатка\"/>"
        L"<Answer Image=\"pictures\\к.bmp\"/>"
        L"</Question>"
        L"</Test>");
    EXPECT_EQ(outline.name, L"Т");
    ASSERT_EQ(outline.questions.size(), 1u);
    const QuestionOutline& question = outline.questions[0];
    EXPECT_EQ(question.rightAnswer, L"2");
    ASSERT_EQ(question.answers.size(), 2u);
    EXPECT_EQ(question.answers[0].text, L"а");
    EXPECT_EQ(question.answers[1].image, L"pictures\\к.bmp");
    // An element skipped directly under Test is kept in the outline's list, one inside a question
    // in that question's own list.
    ASSERT_EQ(outline.skipped.size(), 1u);
    EXPECT_EQ(outline.skipped[0].name, L"Title");
    ASSERT_EQ(question.skipped.size(), 1u);
    EXPECT_EQ(question.skipped[0].name, L"Answr");
    // One answer had been read when the misspelt element came; the message "after answer 1" and
    // the check of a shifted right answer need this number.
    EXPECT_EQ(question.skipped[0].countedBefore, 1u);
    // Where each element's start tag stands in the source.
    EXPECT_EQ(outline.at, (SourcePosition{1, 1}));
    EXPECT_EQ(outline.skipped[0].at, (SourcePosition{1, 16}));
    EXPECT_EQ(question.at, (SourcePosition{1, 73}));
    EXPECT_EQ(question.skipped[0].at, (SourcePosition{1, 175}));
    EXPECT_EQ(question.answers[1].at, (SourcePosition{1, 199}));
}

TEST(ReadTestOutline, RefusesTestsTheScreenWouldShowUselessly)
{
    const struct {
        const char* label;
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {"no questions", L"<Test Name=\"Т\"/>", L"строка 1, столбец 1: в тесте нет ни одного элемента \"Question\""},
        {"only misspelt questions", L"<Test Name=\"Т\"><question Text=\"в\" RightAnswer=\"1\"/></Test>",
         L"строка 1, столбец 1: в тесте нет ни одного элемента \"Question\""},
        {"empty name", L"<Test Name=\"\">" + kQuestion + L"</Test>",
         L"строка 1, столбец 1: \"Test\": атрибут \"Name\" пуст"},
        {"empty question text", L"<Test Name=\"Т\">" + kQuestion + L"<Question Text=\"\" RightAnswer=\"1\"/></Test>",
         L"строка 1, столбец 80: Вопрос 2: атрибут \"Text\" пуст"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // rfind with position 0 matches only at the start, so the expected text is a prefix and
        // the message may go on after it.
        EXPECT_EQ(RefusalOf(c.text).rfind(c.expected, 0), 0u) << testing::PrintToString(RefusalOf(c.text));
    }
    // Only a name of no characters is refused; a single space is enough to pass.
    EXPECT_EQ(RefusalOf(L"<Test Name=\" \">" + kQuestion + L"</Test>"), L"(accepted)");
}

TEST(ProbableElementName, FindsTheNameMeantThroughCaseAndSmallTypos)
{
    // The names differ from the real one by case, a letter lost or added, or two neighbours
    // swapped. Anything further away must give no suggestion, because a wrong one would send the
    // teacher to the wrong element.
    const std::map<std::wstring, std::wstring> meant = {
        {L"answer", L"Answer"}, {L"ANSWER", L"Answer"}, {L"Answr", L"Answer"},     {L"Ansewr", L"Answer"},
        {L"Anwser", L"Answer"}, {L"question", L"Question"}, {L"Qestion", L"Question"}, {L"Questions", L"Question"},
        {L"test", L"Test"},
    };
    for (const auto& [name, expected] : meant)
        EXPECT_EQ(ProbableElementName(name), expected) << testing::PrintToString(name);
    for (const wchar_t* unrelated : {L"Title", L"Comment", L"Picture", L"Вопрос"})
        EXPECT_EQ(ProbableElementName(unrelated), std::nullopt) << testing::PrintToString(std::wstring(unrelated));
}

TEST(FindWarnings, NamesEachSkippedElementOnceWithTheElementItProbablyMeans)
{
    // The correct answer takes 18 characters, so the misspelt one starts in column 19 of its line.
    // It occurs in three questions, yet gives one warning, placed at the first and counting "2
    // more places".
    const std::wstring answers = L"<Answer Text=\"а\"/><answer Text=\"б\"/>";
    const std::vector<std::wstring> warnings = WarningsOf(
        L"<Test Name=\"Т\">\n<Title/>\n"
        L"<Question Text=\"в\" RightAnswer=\"1\">\n" + answers + L"</Question>\n"
        L"<Question Text=\"г\" RightAnswer=\"1\">" + answers + L"</Question>\n"
        L"<Question Text=\"д\" RightAnswer=\"1\">" + answers + L"</Question>\n"
        L"<Qustion Text=\"е\" RightAnswer=\"1\"/></Test>");
    EXPECT_EQ(warnings, (std::vector<std::wstring>{
                            L"строка 2, столбец 1: \"Test\", до первого вопроса: элемент \"Title\" пропускается вместе "
                            L"со всем, что в нём",
                            L"строка 4, столбец 19: Вопрос 1, после ответа 1 (и ещё 2 места): элемент \"answer\" "
                            L"пропускается и не считается ответом; возможно, имелся в виду \"Answer\"",
                            L"строка 7, столбец 1: \"Test\", после вопроса 3: элемент \"Qustion\" пропускается вместе "
                            L"со всем, что в нём; возможно, имелся в виду \"Question\"",
                        }));
}

TEST(FindWarnings, SaysWhenAMisspeltAnswerMovesTheRightAnswerOntoAnother)
{
    // The skipped element stands second, so the answers that count are "а", "в", "г". RightAnswer
    // 1 still means "а"; 2 now falls on "в" instead of "б", and 3 on "г" instead of "в".
    const std::wstring body = L"<Answer Text=\"а\"/><Anser Text=\"б\"/><Answer Text=\"в\"/><Answer Text=\"г\"/>";
    const struct {
        const wchar_t* rightAnswer;
        std::wstring expected;
    } cases[] = {
        {L"1", L""},
        {L"2", L"строка 1, столбец 16: Вопрос 1: \"RightAnswer\" = \"2\" считает ответы без пропущенного элемента "
               L"\"Anser\" (он стоит перед ответом 2), поэтому верным будет засчитан ответ \"в\""},
        {L"3", L"строка 1, столбец 16: Вопрос 1: \"RightAnswer\" = \"3\" считает ответы без пропущенного элемента "
               L"\"Anser\" (он стоит перед ответом 2), поэтому верным будет засчитан ответ \"г\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.rightAnswer)));
        const auto warnings = WarningsOf(L"<Test Name=\"Т\"><Question Text=\"в\" RightAnswer=\"" +
                                         std::wstring(c.rightAnswer) + L"\">" + body + L"</Question></Test>");
        // Fatal, because the lines below read the first warning.
        ASSERT_FALSE(warnings.empty());
        // The skipped element always gives one warning of its own; a moved right answer adds the
        // second.
        EXPECT_EQ(warnings.size(), c.expected.empty() ? 1u : 2u);
        // The question comes before its answers in the source, and so does its warning.
        if (c.expected.empty())
            EXPECT_EQ(warnings[0].find(L"считает ответы без"), std::wstring::npos) << testing::PrintToString(warnings[0]);
        else
            EXPECT_EQ(warnings.front(), c.expected);
    }
}

struct RightAnswerCase {
    std::wstring rightAnswer;
    std::size_t answers;
    // The refusal after "строка 1, столбец 16: Вопрос 1: ", empty for none.
    std::wstring refusal;
};

// The program reads the number as TextToInt does: leading blanks and a sign, then digits;
// the checked answer's number is compared with it, and the first answer starts checked.
TEST(ReadTestOutline, RefusesQuestionsThatNoLearnerCanAnswerRight)
{
    // The count of three answers is part of this text and of the next, so a case that expects
    // either must have exactly three.
    const std::wstring notAnAnswer = L" не номер ни одного из ответов (у вопроса 3 ответа); на этот вопрос нельзя ответить верно";
    const std::wstring notANumber = L" не число; номер верного ответа пишется цифрами, от 1 до 3";
    const std::wstring noAnswers = L"у вопроса нет ни одного ответа (элемента \"Answer\"); на него нельзя ответить";
    // A number with something after it is read up to there, so "2й" counts as 2. "99999999999" is
    // beyond a 32-bit int and is still refused as a number that fits no answer, not as something
    // that is no number. A sign without digits is no number.
    const RightAnswerCase cases[] = {
        {L"1", 1, L""},           {L"3", 3, L""},           {L" 2", 2, L""},           {L"2й", 2, L""},
        {L"4", 3, notAnAnswer},   {L"-1", 3, notAnAnswer},  {L"0", 3, notAnAnswer},    {L"99999999999", 3, notAnAnswer},
        {L"", 3, notANumber},     {L"один", 3, notANumber}, {L"два", 3, notANumber},   {L"+", 3, notANumber},
        {L"1", 0, noAnswers},     {L"0", 0, noAnswers},
    };
    for (const RightAnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.rightAnswer) << ", " << c.answers << " answers");
        std::wstring answers;
        for (std::size_t a = 0; a < c.answers; ++a)
            answers += L"<Answer Text=\"а\"/>";
        const std::wstring refusal = RefusalOf(L"<Test Name=\"Т\"><Question Text=\"в\" RightAnswer=\"" + c.rightAnswer +
                                               L"\">" + answers + L"</Question></Test>");
        // A question without answers is refused for that alone, so its message does not quote
        // RightAnswer, whatever it holds.
        if (c.refusal.empty())
            EXPECT_EQ(refusal, L"(accepted)");
        else if (c.answers == 0)
            EXPECT_EQ(refusal, L"строка 1, столбец 16: Вопрос 1: " + c.refusal);
        else
            EXPECT_EQ(refusal, L"строка 1, столбец 16: Вопрос 1: \"RightAnswer\" = \"" + c.rightAnswer + L"\"" + c.refusal);
    }
}

// A misspelt answer that makes a question unanswerable is its likely cause: it is named
// first, as skipped; an element that stands for no answer is not.
TEST(ReadTestOutline, NamesASkippedAnswerBeforeTheRefusalItCauses)
{
    EXPECT_EQ(RefusalOf(L"<Test Name=\"Т\">\n<Question Text=\"в\" RightAnswer=\"3\">\n  <answer Text=\"Нил\"/>\n"
                        L"  <Answer Text=\"Енисей\"/>\n  <Answer Text=\"Волга\"/>\n</Question>\n</Test>"),
              L"строка 3, столбец 3: Вопрос 1, до первого ответа: элемент \"answer\" пропущен и не считается ответом; "
              L"возможно, имелся в виду \"Answer\". строка 2, столбец 1: Вопрос 1: \"RightAnswer\" = \"3\" не номер "
              L"ни одного из ответов (у вопроса 2 ответа); на этот вопрос нельзя ответить верно");
    // "Hint" resembles no known name, so correcting it could not supply the missing answer, and
    // the message leaves it out.
    EXPECT_EQ(RefusalOf(L"<Test Name=\"Т\"><Question Text=\"в\" RightAnswer=\"2\"><Hint Text=\"подсказка\"/>"
                        L"<Answer Text=\"а\"/></Question></Test>"),
              L"строка 1, столбец 16: Вопрос 1: \"RightAnswer\" = \"2\" не номер ни одного из ответов (у вопроса 1 "
              L"ответ); на этот вопрос нельзя ответить верно");
}

// Each warning stands where the teacher reads the source, whatever its kind.
TEST(FindWarnings, ComeInTheOrderOfTheSource)
{
    const std::wstring text = L"<Test Name=\"Т\">\n"
                              L"<Question Text=\"в\" RightAnswer=\"1\">\n"
                              L"  <Answer Text=\"а\"/>\n"
                              L"  <Answer Text=\"\"/>\n"
                              L"</Question>\n"
                              L"<Titel/>\n"
                              L"<Question Text=\"г\" RightAnswer=\"1\">\n"
                              L"  <Answer Image=\"нет.bmp\"/>\n"
                              L"</Question>\n"
                              L"</Test>";
    const PictureProbe missing = [](const std::wstring&) { return PictureFacts{PictureFacts::Kind::Missing}; };
    const std::vector<std::wstring> warnings = WarningsOf(OutlineOf(text), missing);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].rfind(L"строка 4, столбец 3: Вопрос 1, ответ 2: ответ без текста", 0), 0u) << Utf8Of(warnings[0]);
    EXPECT_EQ(warnings[1].rfind(L"строка 6, столбец 1: \"Test\", после вопроса 1: элемент \"Titel\"", 0), 0u)
        << Utf8Of(warnings[1]);
    EXPECT_EQ(warnings[2].rfind(L"строка 8, столбец 3: Вопрос 2, ответ 1: нет файла картинки", 0), 0u)
        << Utf8Of(warnings[2]);
}

TEST(FindWarnings, MissingPicturesAreWarnedAboutAndPicturesThatWouldNotDrawRefused)
{
    // An outline made by hand has no places in a source, so the expected messages begin with the
    // question and not with a line and column.
    TestOutline outline;
    outline.questions.push_back({L"1", {{L"", L"pictures\\есть.bmp"}, {L"а"}, {L"", L"нет.bmp"}}});
    outline.questions.push_back({L"1", {{L"Круг", L"круг.bmp"}}});
    const std::map<std::wstring, PictureFacts> files = {
        {L"C:\\Tests\\pictures\\есть.bmp", {PictureFacts::Kind::Bitmap, 50}},
        {L"C:\\Tests\\нет.bmp", {PictureFacts::Kind::Missing}},
        {L"C:\\Tests\\круг.bmp", {PictureFacts::Kind::Bitmap, 50}},
    };
    // at() throws for a path that is not in the map, so a probe of a wrongly joined path fails the
    // test instead of passing as a missing file.
    const PictureProbe probe = [&](const std::wstring& path) { return files.at(path); };
    EXPECT_EQ(WarningsOf(outline, probe),
              (std::vector<std::wstring>{
                  L"Вопрос 1, ответ 3: нет файла картинки \"C:\\Tests\\нет.bmp\"; если его не будет и при "
                  L"тестировании, Examdesk покажет вместо картинки рамку с именем файла и сообщит об ошибке",
                  L"Вопрос 2, ответ 1: у ответа есть и текст, и картинка; Examdesk покажет только текст",
              }));

    // The same outline is now refused at its first picture: a missing file may still be supplied
    // later, but one that is there and cannot be drawn stops the packing.
    const PictureProbe notABitmap = [](const std::wstring&) {
        return PictureFacts{PictureFacts::Kind::NotABitmap, 0, L"причина"};
    };
    try {
        WarningsOf(outline, notABitmap);
        ADD_FAILURE() << "a picture that is no bitmap was taken";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetFullText(), L"Вопрос 1, ответ 1: файл картинки \"C:\\Tests\\pictures\\есть.bmp\" не "
                                       L"рисунок BMP, который программа может показать (причина)");
    }
}

// Against the window Examdesk opens on a 1366x768 laptop, 576 pixels high.
TEST(FindWarnings, WarnsWithTheHeightWhenPicturesMakeAQuestionTallerThanTheOpenedWindow)
{
    // With bitmaps of 100 pixels, five make 500 and fit into 576, while six make 600 and do not.
    for (const std::size_t pictures : {5u, 6u}) {
        SCOPED_TRACE(pictures);
        TestOutline outline;
        outline.questions.push_back({L"1", std::vector<AnswerOutline>(pictures, AnswerOutline{L"", L"к.bmp"})});
        const auto warnings = WarningsOf(outline);
        if (pictures == 5) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind(L"Вопрос 1: с картинками вопрос занимает по высоте 600 точек, а окно Examdesk на "
                                    L"экране ноутбука 1366 × 768 открывается высотой 576 точек;",
                                    0),
                  0u)
            << testing::PrintToString(warnings[0]);
    }
}

TEST(HasTransparentParts, OnlyWhenTheAlphaChannelMixesOpaqueAndTransparent)
{
    // Alpha 0 throughout counts as a channel nobody filled in, not as an invisible picture.
    // Otherwise one value below 0xFF is enough, even 0xFE, and an even 0x80 counts as well. No
    // pixels give false.
    const struct {
        std::vector<std::uint8_t> alphas;
        bool transparent;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF}, false}, {{0, 0, 0}, false},        {{0xFF, 0, 0xFF}, true},
        {{0x80, 0x80, 0x80}, true},  {{0xFF, 0xFE, 0xFF}, true}, {{}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> pixels;
        // Four bytes a pixel with alpha last, the order the function reads.
        for (const std::uint8_t alpha : c.alphas)
            pixels.insert(pixels.end(), {0x10, 0x20, 0x30, alpha});
        EXPECT_EQ(HasTransparentParts(pixels.data(), c.alphas.size()), c.transparent) << testing::PrintToString(c.alphas);
    }
}

TEST(CountPictures, CountsAnswersThatNameAPicture)
{
    TestOutline outline;
    // Uses are counted, not files: "а.bmp" appears in two questions and counts twice, and "в.bmp"
    // counts although its answer has text too, which makes 3.
    outline.questions.push_back({L"1", {{L"", L"а.bmp"}, {L"б"}, {L"в", L"в.bmp"}}});
    outline.questions.push_back({L"1", {{L"", L"а.bmp"}}});
    EXPECT_EQ(CountPictures(outline), 3u);
}

}  // namespace

TEST(FindWarnings, APoolLargerThanTheTestAsksEveryQuestion)
{
    // Two questions against a QuestionCount of 3 give the warning but no refusal; a count equal to
    // the number of questions is an ordinary setting and gives none.
    const std::wstring question = L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"о\"/></Question>";
    EXPECT_EQ(WarningsOf(L"<Test Name=\"Т\" QuestionCount=\"3\">" + question + question + L"</Test>"),
              std::vector<std::wstring>{L"строка 1, столбец 1: \"Test\": \"QuestionCount\" = \"3\", а вопросов в "
                                        L"тесте 2; каждая попытка задаст все вопросы"});
    EXPECT_TRUE(WarningsOf(L"<Test Name=\"Т\" QuestionCount=\"2\">" + question + question + L"</Test>").empty());
}
