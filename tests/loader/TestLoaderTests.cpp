#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/ComHolders.h"
#include "common/Error.h"
#include "common/Folders.h"
#include "common/LiveCounts.h"
#include "common/PathRules.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "model/TestOptions.h"
#include "tests/support/AnswerButtons.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/ParentWindow.h"
#include "tests/support/TempFolder.h"

namespace {

// What a loaded answer holds; the picture is named as in the file, relative to the tests folder.
struct LoadedAnswer {
    std::wstring text;
    std::wstring picture;
    bool operator==(const LoadedAnswer&) const = default;
};

struct LoadedQuestion {
    std::wstring text;
    std::int32_t rightAnswer;
    std::vector<LoadedAnswer> answers;
    bool operator==(const LoadedQuestion&) const = default;
};

void PrintTo(const LoadedAnswer& answer, std::ostream* out)
{
    *out << "{" << testing::PrintToString(answer.text) << ", " << testing::PrintToString(answer.picture) << "}";
}

void PrintTo(const LoadedQuestion& question, std::ostream* out)
{
    *out << "{" << testing::PrintToString(question.text) << ", right " << question.rightAnswer << ", "
         << testing::PrintToString(question.answers) << "}";
}

struct ShownBox {
    std::wstring caption;
    std::wstring text;
    UINT style;
    bool operator==(const ShownBox&) const = default;
};

void PrintTo(const ShownBox& box, std::ostream* out)
{
    *out << "{" << testing::PrintToString(box.caption) << ", " << testing::PrintToString(box.text) << ", style "
         << box.style << "}";
}

struct LoadCase {
    const char* title;
    // The deciphered file text; no file at all when absent, an empty file when empty.
    std::optional<std::wstring> file;
    // The code of the error the box reports; no box when absent.
    std::optional<std::uint32_t> errorCode;
    std::wstring name;
    std::vector<LoadedQuestion> questions;
};

void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.title; }

std::wstring FailureText(const std::wstring& path, std::uint32_t code)
{
    return L"Не удается загрузить конфигурационные данные из файла: \"" + path + L"\". " +
           CError(code).GetFullText();
}

std::vector<ShownBox> ExpectedBoxes(const LoadCase& row, const std::wstring& path)
{
    if (!row.errorCode)
        return {};
    return {{L"Ошибка", FailureText(path, *row.errorCode), MB_ICONWARNING | MB_OK}};
}

std::vector<ShownBox> ShownBoxes(const MessageBoxCatcher& catcher)
{
    std::vector<ShownBox> boxes;
    for (const CaughtBox& box : catcher.Boxes()) {
        EXPECT_EQ(box.owner, nullptr);
        boxes.push_back({box.caption, box.text, box.style});
    }
    return boxes;
}

// The test's questions, each picture path given back relative to the tests folder; a
// path that does not start with the tests folder is kept whole, so that it shows.
std::vector<LoadedQuestion> Loaded(const Test& test)
{
    const std::wstring testsFolder = GetTestsFolder();
    std::vector<LoadedQuestion> questions;
    for (const Question& question : test.Questions) {
        LoadedQuestion loaded{question.Text, question.RightAnswer, {}};
        for (const Answer& answer : question.Answers) {
            std::wstring picture = answer.ImagePath;
            if (!picture.empty() && picture.starts_with(testsFolder))
                picture.erase(0, testsFolder.size());
            loaded.answers.push_back({answer.Text, picture});
        }
        questions.push_back(loaded);
    }
    return questions;
}

// Every question and answer carries its place in the file, from 1.
bool NumberedInFileOrder(const Test& test)
{
    for (std::size_t question = 0; question < test.Questions.size(); ++question) {
        const std::vector<Answer>& answers = test.Questions[question].Answers;
        if (test.Questions[question].Number != static_cast<std::int32_t>(question + 1))
            return false;
        for (std::size_t answer = 0; answer < answers.size(); ++answer) {
            if (answers[answer].Number != static_cast<std::int32_t>(answer + 1))
                return false;
        }
    }
    return true;
}

const std::wstring kTwoQuestions = LR"(<Test Name="Два вопроса">
  <Question Text="Столица Франции?" RightAnswer="2">
    <Answer Text="Лион"/>
    <Answer Text="Париж"/>
  </Question>
  <Question Text="2 + 2 = ?" RightAnswer="1">
    <Answer Text="4"/>
  </Question>
</Test>)";

const std::vector<LoadedQuestion> kTwoQuestionsRead = {
    {L"Столица Франции?", 2, {{L"Лион", L""}, {L"Париж", L""}}},
    {L"2 + 2 = ?", 1, {{L"4", L""}}},
};

const std::vector<LoadCase> kLoadCases = {
    {"TwoQuestions", kTwoQuestions, std::nullopt, L"Два вопроса", kTwoQuestionsRead},
    {"RootInOtherCase", LR"(<test Name="T"><Question Text="q" RightAnswer="1"><Answer Text="a"/></Question></test>)",
     E_FAIL, L"", {}},
    {"EmptyNameAndOtherAttributes", LR"(<Test Name="" Author="Иванов">
  <Question Text="" RightAnswer=" 2" Level="3"><Answer Text="a" Mark="x"/><Answer Text="b"/></Question>
  <Question Text="q" RightAnswer="два"><Answer Text="c"/></Question>
</Test>)",
     std::nullopt, L"", {{L"", 2, {{L"a", L""}, {L"b", L""}}}, {L"q", 0, {{L"c", L""}}}}},
    {"NoChildren", LR"(<Test Name="Пустой"/>)", std::nullopt, L"Пустой", {}},
    {"WhiteSpaceOnlyChildren", L"<Test Name=\"Пустой\">\r\n\t\r\n</Test>", std::nullopt, L"Пустой", {}},
    {"OtherElementsSkippedWithTheirContent", LR"(<Test Name="T">
  <Info><Question Text="inner" RightAnswer="1"/><!-- anything goes here -->free text</Info>
  <Question Text="q" RightAnswer="2">
    <Hint Text="h"/>
    <Answer Text="a"/>
    <Note><Answer Text="inner"/></Note>
    <answer Text="other case"/>
    <Answer Text="b"/>
  </Question>
  <question Text="other case" RightAnswer="1"/>
</Test>)",
     std::nullopt, L"T", {{L"q", 2, {{L"a", L""}, {L"b", L""}}}}},
    {"QuestionWithoutAnswers", LR"(<Test Name="T"><Question Text="q" RightAnswer="1"/></Test>)", std::nullopt, L"T",
     {{L"q", 1, {}}}},
    {"AnswerWithEmptyValuesOnly", LR"(<Test Name="T">
  <Question Text="q" RightAnswer="1"><Answer Text=""/><Answer Image=""/></Question>
</Test>)",
     std::nullopt, L"T", {{L"q", 1, {{L"", L""}, {L"", L""}}}}},
    {"Pictures", LR"(<Test Name="T">
  <Question Text="q" RightAnswer="3">
    <Answer Text="a" Image="a.bmp"/>
    <Answer Image="pics\a.bmp"/>
    <Answer Text="" Image="b c.bmp"/>
    <Answer Text="c">content <!-- is not read --><b/></Answer>
  </Question>
</Test>)",
     std::nullopt, L"T",
     {{L"q", 3, {{L"a", L"a.bmp"}, {L"", L"pics\\a.bmp"}, {L"", L"b c.bmp"}, {L"c", L""}}}}},
    {"TestWithoutName", LR"(<Test><Question Text="q" RightAnswer="1"><Answer Text="a"/></Question></Test>)", E_FAIL,
     L"", {}},
    {"ThirdQuestionWithoutRightAnswer", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Text="a"/></Question>
  <Question Text="q2" RightAnswer="2"><Answer Text="b"/><Answer Text="c"/></Question>
  <Question Text="q3"><Answer Text="d"/></Question>
  <Question Text="q4" RightAnswer="1"><Answer Text="e"/></Question>
</Test>)",
     E_FAIL, L"T", {{L"q1", 1, {{L"a", L""}}}, {L"q2", 2, {{L"b", L""}, {L"c", L""}}}}},
    {"QuestionWithoutText", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Text="a"/></Question>
  <Question RightAnswer="1"><Answer Text="b"/></Question>
</Test>)",
     E_FAIL, L"T", {{L"q1", 1, {{L"a", L""}}}}},
    {"AnswerWithNeitherTextNorImage", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Text="a"/></Question>
  <Question Text="q2" RightAnswer="1"><Answer Text="b"/><Answer Picture="c.bmp"/></Question>
</Test>)",
     E_FAIL, L"T", {{L"q1", 1, {{L"a", L""}}}}},
    {"PictureOutsideTheTestsFolder", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Image="a.bmp"/></Question>
  <Question Text="q2" RightAnswer="1"><Answer Text="b"/><Answer Image="..\..\secret.bmp"/></Question>
</Test>)",
     E_INVALIDARG, L"T", {{L"q1", 1, {{L"", L"a.bmp"}}}}},
    {"PictureNamingADevice", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Image="a.bmp"/></Question>
  <Question Text="q2" RightAnswer="1"><Answer Text="b"/><Answer Image="COM1"/></Question>
</Test>)",
     E_INVALIDARG, L"T", {{L"q1", 1, {{L"", L"a.bmp"}}}}},
    {"CommentBetweenQuestions", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Text="a"/></Question>
  <!-- the second question -->
  <Question Text="q2" RightAnswer="1"><Answer Text="b"/></Question>
</Test>)",
     S_FALSE, L"T", {{L"q1", 1, {{L"a", L""}}}}},
    {"TextAmongAnswers", LR"(<Test Name="T">
  <Question Text="q1" RightAnswer="1"><Answer Text="a"/></Question>
  <Question Text="q2" RightAnswer="1"><Answer Text="b"/>stray<Answer Text="c"/></Question>
</Test>)",
     S_FALSE, L"T", {{L"q1", 1, {{L"a", L""}}}}},
    {"CharacterReferenceInAText", LR"(<Test Name="T"><Question Text="a&#10;b&#x41;" RightAnswer="1"/></Test>)",
     std::nullopt, L"T", {{L"a\nbA", 1, {}}}},
    {"MissingFile", std::nullopt, ERROR_FILE_NOT_FOUND, L"", {}},
    {"EmptyFile", L"", E_INVALIDARG, L"", {}},
};

class LoadTestFile : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTestFile, ShowsTheFailureAndKeepsWhatWasReadCompletely)
{
    const LoadCase& row = GetParam();
    TempFolder folder;
    const std::wstring path = folder / L"Тест.tst";
    if (row.file)
        WriteEncipheredFile(path, *row.file);
    ::Test test;
    const long referencesAtStart = LiveCount(Owned::ComReference);

    MessageBoxCatcher catcher;
    TestLoader::LoadTest(path, test);

    EXPECT_EQ(ShownBoxes(catcher), ExpectedBoxes(row, path));
    EXPECT_EQ(test.Name, row.name);
    EXPECT_EQ(Loaded(test), row.questions);
    EXPECT_TRUE(NumberedInFileOrder(test));
    EXPECT_EQ(test.HasQuestions(), !row.questions.empty());
    EXPECT_FALSE(test.HasCurrent());
    EXPECT_EQ(LiveCount(Owned::ComReference), referencesAtStart);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadTestFile, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.title); });

// What a loaded question holds beside its texts: its kind, worth and section, and what
// it takes as right.
struct LoadedKind {
    QuestionKind kind;
    std::int32_t points;
    std::wstring section;
    RightResponse right;
    bool operator==(const LoadedKind&) const = default;
};

std::vector<LoadedKind> KindsOf(const ::Test& test)
{
    std::vector<LoadedKind> kinds;
    for (const Question& question : test.Questions)
        kinds.push_back({question.Kind, question.Points, question.Section, question.Right});
    return kinds;
}

// All that a reading gives of a test.
struct Reading {
    std::wstring name;
    TestOptions options;
    std::vector<LoadedQuestion> questions;
    bool numbered = false;
    std::vector<LoadedKind> kinds = {};
    bool countsPoints = false;
    std::vector<TestSection> sections = {};
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& reading, std::ostream* out)
{
    *out << testing::PrintToString(reading.name) << (reading.numbered ? ", numbered, " : ", misnumbered, ")
         << testing::PrintToString(reading.questions);
}

Reading ReadingOf(const ::Test& test)
{
    return {test.Name,          test.Options,      Loaded(test), NumberedInFileOrder(test), KindsOf(test),
            test.CountsPoints, test.Sections};
}

// A test of every kind, with points, a section and part credit.
const std::wstring kEveryKind = LR"(<Test Name="Все виды" PartCredit="1">
  <Section Name="Биология" Count="1"/>
  <Question Text="Столица?" RightAnswer="2" Points="2"><Answer Text="Омск"/><Answer Text="Москва"/></Question>
  <Question Text="Рыбы?" Kind="Multiple" Section="Биология">
    <Answer Text="Окунь" Right="1"/><Answer Text="Кит"/><Answer Image="shark.bmp" Right="1"/>
  </Question>
  <Question Text="Царь?" Kind="Text"><Answer Text="Пётр I"/><Answer Text="Пётр" Weight="50"/></Question>
  <Question Text="Число?" Kind="Number" Points="3">
    <Answer Value="3,5" Tolerance="0.5"/><Answer Min="10" Max="20"/>
  </Question>
  <Question Text="Пары?" Kind="Matching">
    <Answer Text="Кит" Match="млекопитающее"/><Answer Match="птица"/><Answer Text="Окунь" Match="рыба"/>
  </Question>
  <Question Text="Порядок?" Kind="Order"><Answer Text="раз"/><Answer Text="два"/><Answer Text="три"/></Question>
</Test>)";

const std::vector<LoadedKind> kEveryKindRead = {
    {QuestionKind::Single, 2, L"", {QuestionKind::Single, {2}}},
    {QuestionKind::Multiple, 1, L"Биология", {QuestionKind::Multiple, {1, 3}}},
    {QuestionKind::Text, 1, L"", {QuestionKind::Text, {}, {{L"Пётр I"}, {L"Пётр", std::nullopt, 50}}}},
    {QuestionKind::Number,
     3,
     L"",
     {QuestionKind::Number, {}, {{L"3,5 ± 0,5", NumberRange{3, 4}}, {L"от 10 до 20", NumberRange{10, 20}}}}},
    {QuestionKind::Matching, 1, L"", {QuestionKind::Matching, {}, {}, {L"млекопитающее", L"птица", L"рыба"}, {1, 3}, 0, {1, 3}}},
    {QuestionKind::Order, 1, L"", {QuestionKind::Order, {}, {}, {}, {}, 3}},
};

struct WalkCase {
    const char* title;
    std::wstring text;
    // The SAX walk takes the text whole; otherwise LoadTest leaves it to the DOM reader.
    bool walked;
    // The DOM reader reads it; otherwise it refuses it.
    bool read;
};

// A test file whose white space between elements is kept by the parser; a letter of its
// name may be written as a character reference below.
const std::wstring kWhiteSpaceKept = LR"(<Test xml:space="preserve" Name="Мой тест">
  <Question Text="Столица?" RightAnswer="1">
    <Answer Text="Москва"/>
    <Answer Text="Омск"/>
  </Question>
</Test>
)";

const std::vector<WalkCase> kWalkCases = {
    {"TwoQuestions", kTwoQuestions, true, true},
    {"PrologAndOptions", LR"(<?xml version="1.0" encoding="UTF-16"?>
<!-- written by hand -->
<?editor version="2"?>
<Test Name="Опции" ShuffleQuestions="1" ShuffleAnswers="0" QuestionCount="2" TimeLimit="5" Marks="85 70 50"
      ShowMistakes="1" Author="Иванов">
  <Question Text="q1" RightAnswer="3"><Answer Text="a"/><Answer Text="b"/><Answer Text="c"/></Question>
  <Question Text="q2" RightAnswer="1"><Answer Text="d"/></Question>
  <Question Text="q3" RightAnswer="5">
    <Answer Text="e"/><Answer Text="f"/><Answer Text="g"/><Answer Text="h"/><Answer Text="i"/>
  </Question>
</Test>
)",
     true, true},
    {"OtherElementsAndNames", LR"(<Test Name="T" xmlns:p="urn:p">
  <Info><Question Text="inner" RightAnswer="1"/><Answer Text="of no question"/></Info>
  <p:Question Text="prefixed" RightAnswer="1"/>
  <Question Text="q" RightAnswer="2" p:Level="3">
    <Hint Text="h"/><Answer Text="a"/><Note><Answer Text="inner"/></Note><answer Text="other case"/>
    <Answer Text="b" Image="b.bmp"/><p:Answer Text="prefixed"/><Answer Image="pics\c.bmp"/>
  </Question>
  <question Text="other case" RightAnswer="1"/>
</Test>)",
     true, true},
    {"EscapesAndWhiteSpaceInValues",
     L"<Test Name=\"A &amp; B\"><Question Text=\"  1 &lt; 2 &gt; 0 &quot;q&quot; &apos;s&apos;\ttab\r\nline  \" "
     L"RightAnswer=\" 2\"><Answer Text=\"\"/><Answer Image=\"\"/><Answer Text=\"  \" Image=\"a b.bmp\"/></Question>"
     L"</Test>",
     true, true},
    {"NoQuestions", L"<Test Name=\"Пустой\">\r\n\t\r\n</Test>", true, true},
    {"TextAmongAnswers", LR"(<Test Name="T"><Question Text="q" RightAnswer="1"><Answer Text="a"/>stray</Question></Test>)",
     false, false},
    {"TextInAnAnswer", LR"(<Test Name="T"><Question Text="q" RightAnswer="1"><Answer Text="a">text</Answer></Question></Test>)",
     false, true},
    {"Comment", LR"(<Test Name="T"><!-- c --><Question Text="q" RightAnswer="1"/></Test>)", false, false},
    {"CharacterReference", LR"(<Test Name="T"><Question Text="a&#10;b" RightAnswer="1"/></Test>)", false, true},
    {"DocumentType", LR"(<!DOCTYPE Test><Test Name="T"/>)", false, false},
    {"ParseError", LR"(<Test Name="T"><Question Text="q" RightAnswer="1"></Test>)", false, false},
    {"RootIsNotTest", LR"(<test Name="T"/>)", false, false},
    {"BadOption", LR"(<Test Name="T" TimeLimit="0"/>)", false, false},
    {"QuestionWithoutRightAnswer", LR"(<Test Name="T"><Question Text="q"/></Test>)", false, false},
    {"PictureOutsideTheTestsFolder", LR"(<Test Name="T"><Question Text="q" RightAnswer="1"><Answer Image="...bmp"/></Question></Test>)",
     false, false},
    {"WhiteSpaceKept", kWhiteSpaceKept, true, true},
    {"TextAmongWhiteSpaceKept",
     LR"(<Test xml:space="preserve" Name="Мой"> <Question Text="q" RightAnswer="1"> <Answer Text="a"/> б</Question></Test>)",
     false, false},
    {"DefaultNamespace",
     LR"(<Test xmlns="urn:tests" Name="Мой"><Question Text="q" RightAnswer="1"><Answer Text="a"/></Question></Test>)",
     true, true},
    {"DefaultNamespaceOfAQuestion",
     LR"(<Test Name="Мой"><Question Text="q" xmlns="urn:tests" RightAnswer="1"><Answer Text="a" xmlns=""/></Question></Test>)",
     true, true},
};

void PrintTo(const WalkCase& row, std::ostream* out) { *out << row.title; }

// Whether the DOM reader reads the text, into `test`.
bool ReadsByDom(const std::wstring& text, ::Test& test)
{
    try {
        TestLoader::ReadByDom(CBstr(text), test);
        return true;
    } catch (const CError&) {
        return false;
    }
}

// The text with its first "й" written as a character reference, which keeps the SAX walk
// off it; unchanged when it holds none.
std::wstring WithCharacterReference(std::wstring text)
{
    const std::size_t letter = text.find(L'й');
    return letter == std::wstring::npos ? text : text.replace(letter, 1, L"&#1081;");
}

class SaxWalkReading : public testing::TestWithParam<WalkCase> {};

// One text, one verdict: the quicker reading of LoadTest gives what the DOM reader gives,
// or leaves the text to it; and the DOM reader reads a letter written as a character
// reference as it reads the letter.
TEST_P(SaxWalkReading, ReadsWhatTheDomReaderReadsOrLeavesTheText)
{
    const WalkCase& row = GetParam();
    ::Test read;
    ASSERT_EQ(ReadsByDom(row.text, read), row.read);
    ::Test walked;
    ASSERT_EQ(TestLoader::ReadBySaxWalk(CBstr(row.text), walked), row.walked);
    if (row.walked) {
        EXPECT_EQ(ReadingOf(walked), ReadingOf(read));
        EXPECT_TRUE(ReadingOf(walked).numbered);
    }
    const std::wstring referenced = WithCharacterReference(row.text);
    if (referenced == row.text)
        return;
    ::Test readAgain;
    ASSERT_EQ(ReadsByDom(referenced, readAgain), row.read) << "with a character reference";
    EXPECT_EQ(ReadingOf(readAgain), ReadingOf(read)) << "with a character reference";
}

struct KindCase {
    const char* title;
    std::wstring text;
    // The kinds read; none when the file is refused, with E_FAIL.
    std::optional<std::vector<LoadedKind>> kinds;
    bool countsPoints = false;
    std::vector<TestSection> sections = {};
};

// Sections may stand before, among and after the questions that name them.
const std::wstring kSections = LR"(<Test Name="Разделы" QuestionCount="3">
  <Section Name="Алгебра" Count="2"/>
  <Question Text="q1" RightAnswer="1" Section="Алгебра"/>
  <Question Text="q2" RightAnswer="1"/>
  <Question Text="q3" RightAnswer="1" Section="Геометрия"/>
  <Section Name="Геометрия" Count="1"/>
  <Question Text="q4" RightAnswer="1" Section="Алгебра"/>
</Test>)";

// The same test with one change that makes its draw impossible.
std::wstring SectionsWith(const std::wstring& from, const std::wstring& to)
{
    std::wstring text = kSections;
    return text.replace(text.find(from), from.size(), to);
}

LoadedKind SingleOf(const wchar_t* section) { return {QuestionKind::Single, 1, section, {QuestionKind::Single, {1}}}; }

void PrintTo(const KindCase& row, std::ostream* out) { *out << row.title; }

const std::vector<KindCase> kKindCases = {
    {"EveryKind", kEveryKind, kEveryKindRead, true, {{L"Биология", 1}}},
    {"SingleChoiceCountsNoPoints", kTwoQuestions,
     std::vector<LoadedKind>{{QuestionKind::Single, 1, L"", {QuestionKind::Single, {2}}},
                             {QuestionKind::Single, 1, L"", {QuestionKind::Single, {1}}}}},
    {"AWeightBelowWholeCountsPoints",
     LR"(<Test Name="T"><Question Text="q" Kind="Text"><Answer Text="a" Weight="99"/></Question></Test>)",
     std::vector<LoadedKind>{{QuestionKind::Text, 1, L"", {QuestionKind::Text, {}, {{L"a", std::nullopt, 99}}}}},
     true},
    {"UnknownKind", LR"(<Test Name="T"><Question Text="q" Kind="Essay" RightAnswer="1"/></Test>)", std::nullopt},
    {"NoRightMark", LR"(<Test Name="T"><Question Text="q" Kind="Multiple"><Answer Text="a"/></Question></Test>)",
     std::nullopt},
    {"NumberNotANumber",
     LR"(<Test Name="T"><Question Text="q" Kind="Number"><Answer Value="пять"/></Question></Test>)", std::nullopt},
    {"OrderOfOneItem", LR"(<Test Name="T"><Question Text="q" Kind="Order"><Answer Text="a"/></Question></Test>)",
     std::nullopt},
    {"PointsOutOfRange", LR"(<Test Name="T"><Question Text="q" RightAnswer="1" Points="0"/></Test>)", std::nullopt},
    {"PartCreditNotASwitch", LR"(<Test Name="T" PartCredit="2"/>)", std::nullopt},
    {"Sections", kSections,
     std::vector<LoadedKind>{SingleOf(L"Алгебра"), SingleOf(L""), SingleOf(L"Геометрия"), SingleOf(L"Алгебра")}, false,
     {{L"Алгебра", 2}, {L"Геометрия", 1}}},
    {"SectionCountAboveItsQuestions", SectionsWith(L"Count=\"1\"", L"Count=\"2\""), std::nullopt},
    {"SectionWithoutCount", SectionsWith(L" Count=\"1\"", L""), std::nullopt},
    {"SectionNamedTwice", SectionsWith(L"Name=\"Геометрия\"", L"Name=\"Алгебра\""), std::nullopt},
    {"QuestionOfNoSection", SectionsWith(L"Section=\"Геометрия\"", L"Section=\"Физика\""), std::nullopt},
    {"PoolAboveWhatTheSectionsLeave", SectionsWith(L"QuestionCount=\"3\"", L"QuestionCount=\"5\""), std::nullopt},
};

class LoadKinds : public testing::TestWithParam<KindCase> {};

// Both readings take every kind alike, and refuse alike what cannot be scored.
TEST_P(LoadKinds, ReadsWhatEachKindTakesAsRight)
{
    const KindCase& row = GetParam();
    ::Test read;
    ASSERT_EQ(ReadsByDom(row.text, read), row.kinds.has_value());
    ::Test walked;
    ASSERT_EQ(TestLoader::ReadBySaxWalk(CBstr(row.text), walked), row.kinds.has_value());
    if (!row.kinds)
        return;
    EXPECT_EQ(KindsOf(read), *row.kinds);
    EXPECT_EQ(read.CountsPoints, row.countsPoints);
    EXPECT_EQ(read.Sections, row.sections);
    EXPECT_EQ(ReadingOf(walked), ReadingOf(read));
}

INSTANTIATE_TEST_SUITE_P(Texts, LoadKinds, testing::ValuesIn(kKindCases),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.title); });

INSTANTIATE_TEST_SUITE_P(Texts, SaxWalkReading, testing::ValuesIn(kWalkCases),
                         [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.title); });

// A default namespace changes nothing of what either reading gives, though Wine 8's DOM
// gives no attribute node for its declaration.
TEST(SaxWalkReading, ReadsATestInADefaultNamespace)
{
    const std::wstring text =
        LR"(<Test xmlns="urn:tests" Name="N"><Question Text="q" RightAnswer="1"><Answer Text="a"/></Question></Test>)";
    const Reading expected{
        L"N", {}, {{L"q", 1, {{L"a", L""}}}}, true, {{QuestionKind::Single, 1, L"", {QuestionKind::Single, {1}}}}};
    ::Test walked;
    ASSERT_TRUE(TestLoader::ReadBySaxWalk(CBstr(text), walked));
    EXPECT_EQ(ReadingOf(walked), expected);
    ::Test read;
    ASSERT_TRUE(ReadsByDom(text, read));
    EXPECT_EQ(ReadingOf(read), expected);
}

struct ReloadCase {
    const char* title;
    std::optional<std::wstring> file;
    std::wstring name;
    std::vector<LoadedQuestion> questions;
};

void PrintTo(const ReloadCase& row, std::ostream* out) { *out << row.title; }

const std::vector<ReloadCase> kReloadCases = {
    {"AnotherTest", LR"(<Test Name="Другой"><Question Text="q" RightAnswer="1"><Answer Text="a"/></Question></Test>)",
     L"Другой", {{L"q", 1, {{L"a", L""}}}}},
    {"FailingFile", std::nullopt, L"", {}},
};

class ReloadTest : public testing::TestWithParam<ReloadCase> {};

TEST_P(ReloadTest, DropsTheRunOnScreenWithItsRadioButtons)
{
    const ReloadCase& row = GetParam();
    TempFolder folder;
    WriteEncipheredFile(folder / L"first.tst", kTwoQuestions);
    if (row.file)
        WriteEncipheredFile(folder / L"second.tst", *row.file);
    ParentWindow parent;
    ASSERT_NE(parent.Get(), nullptr) << "no X display for the test windows";
    const long windowsAtStart = LiveCount(Owned::Window);
    MessageBoxCatcher catcher;
    ::Test test;
    TestLoader::LoadTest(folder / L"first.tst", test);
    ASSERT_EQ(test.Questions.size(), 2u);
    test.Start();
    test.RightCount = 3;
    test.WrongCount = 1;
    const std::vector<HWND> buttons = GiveRadioButtons(parent.Get(), test.Questions[0]);
    for (HWND button : buttons)
        ASSERT_TRUE(IsWindow(button));

    TestLoader::LoadTest(folder / L"second.tst", test);

    for (HWND button : buttons)
        EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(LiveCount(Owned::Window), windowsAtStart);
    EXPECT_EQ(catcher.Boxes().size(), row.file ? 0u : 1u);
    EXPECT_EQ(test.Name, row.name);
    EXPECT_EQ(Loaded(test), row.questions);
    EXPECT_FALSE(test.HasCurrent());
    EXPECT_EQ(test.RightCount, 0);
    EXPECT_EQ(test.WrongCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, ReloadTest, testing::ValuesIn(kReloadCases),
                         [](const testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.title); });

TEST(PictureNames, StayInsideTheTestsFolder)
{
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"a.bmp", true},
        {L"pics\\a.bmp", true},
        {L"pics/a.bmp", true},
        {L"pics\\.\\a.bmp", true},
        {L"a..b.bmp", true},
        {L"..a.bmp", true},
        {L"a.bmp..", true},
        {L"Рисунки\\а.bmp", true},
        {L"..\\a.bmp", false},
        {L"../a.bmp", false},
        {L"pics\\..\\..\\a.bmp", false},
        {L"pics\\..", false},
        {L"..", false},
        {L"...\\a.bmp", false},
        {L".. \\a.bmp", false},
        {L". .\\a.bmp", false},
        {L"C:\\a.bmp", false},
        {L"C:a.bmp", false},
        {L"a.bmp:hidden", false},
    };
    for (const auto& [name, inside] : cases)
        EXPECT_EQ(IsPathInsideTestsFolder(name), inside) << testing::PrintToString(name);
}

// Opening such a name opens the device: a serial port may never answer.
TEST(PictureNames, NamingADeviceAreFound)
{
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"COM1", true},
        {L"pics\\nul.bmp", true},
        {L"LPT1.bmp", true},
        {L"pics/Aux.BMP", true},
        {L"con .bmp", true},
        {L"prn.a.bmp", true},
        {L"com9\\a.bmp", true},
        {L"COM0.bmp", true},
        {L"pics\\conin$.bmp", true},
        {L"LPT\u00B3", true},
        {L"COM\u2074.bmp", false},
        {L"COM10.bmp", false},
        {L"console.bmp", false},
        {L"nula.bmp", false},
        {L"pics\\lpt.bmp", false},
        {L"Рисунки\\con1.bmp", false},
        {L"", false},
    };
    for (const auto& [name, device] : cases)
        EXPECT_EQ(NamesDevice(name), device) << testing::PrintToString(name);
}

}  // namespace
