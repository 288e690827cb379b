// Testpack.exe run as a process on real files: what it writes, what it refuses, what it
// warns about and its exit status.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "tests/packer/TestpackProcess.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the built Testpack.exe as a separate process and judges it by what a user would see: exit
// status, output, error text and the files left behind. A typical test writes a source into its
// temporary folder, calls RunTestpackProcess with pack or unpack, and compares the result with
// bytes or text enciphered and deciphered by the test itself. Status 0 means done, possibly with
// warnings; 2 means that the input was refused and nothing was written; 1 means that the arguments
// were not understood. The fixture supplies the folder and the two paths, and small builders lay
// out XML so that the expected lines and columns can be counted.
const std::wstring kTestText =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    L"<Test Name=\"Проверка\">\r\n"
    L"\t<Question Text=\"Сколько будет 2 + 2?\" RightAnswer=\"2\">\r\n"
    L"\t\t<Answer Text=\"3\"/>\r\n"
    L"\t\t<Answer Text=\"4 &amp; ещё\"/>\r\n"
    L"\t</Question>\r\n"
    L"</Test>\r\n";

// The tests add the mark themselves where it is wanted, in front of what Utf8 returns.
const std::string kUtf8Bom = "\xEF\xBB\xBF";

// Serves both for the bytes of source files and for failure messages, which go to a narrow stream.
std::string Utf8(const std::wstring& text) { return TextToUtf8(text, false); }

// An accepted question, 64 characters long, for tests whose subject is something else.
const std::wstring kQuestionText = L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/></Question>";

// A test of one question whose body (attributes and answers) is given.
std::wstring OneQuestion(const std::wstring& question)
{
    // The opening tag takes 15 characters, so the question starts in column 16. If its own tag is
    // <Question Text="в" RightAnswer="1">, 35 characters, its first answer starts in column 51.
    return L"<Test Name=\"Т\">" + question + L"</Test>";
}

struct Refusal {
    const char* label;
    std::wstring text;
    // What the message says after the file's name.
    std::wstring expected;
};

// GoogleTest makes a new fixture object for each test, so each starts with a folder of its own and
// no files from another.
class TestpackTest : public testing::Test {
protected:
    // Packs the text as the source, which Testpack refuses: nothing is written.
    ConsoleOutcome PackRefused(const std::wstring& text)
    {
        // The target must not exist before the call, since its absence afterwards is the proof
        // that nothing was written. Calling this in a loop works because no refused source creates
        // one.
        WriteBytes(source, Utf8(text));
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_FALSE(FileExists(target));
        return outcome;
    }

    // Each source is refused with a message that begins as expected.
    void ExpectRefusedAsExpected(const std::vector<Refusal>& cases)
    {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.label);
            const ConsoleOutcome outcome = PackRefused(c.text);
            // The message has to start with these words; a warning or other text printed before
            // the refusal would fail the comparison.
            EXPECT_EQ(outcome.errors.rfind(L"Testpack: ошибка: файл \"" + source + L"\": " + c.expected, 0), 0u)
                << Utf8(outcome.errors);
        }
    }

    // Members are initialised in the order of declaration, and both paths are built from the
    // folder, so it has to stay above them.
    TempFolder folder;
    const std::wstring source = folder / L"исходник.xml";
    const std::wstring target = folder / L"тест.tst";
};

struct EncodedSource {
    const char* label;
    std::string bytes;
};

TEST_F(TestpackTest, PacksEachSourceEncodingIntoTheUnchangedTextEnciphered)
{
    // Three byte forms of one text. The expected file is the same for all, so neither the encoding
    // nor the mark may leave a trace in it.
    const EncodedSource cases[] = {
        {"UTF-8 without byte-order mark", Utf8(kTestText)},
        {"UTF-8 with byte-order mark", kUtf8Bom + Utf8(kTestText)},
        {"UTF-16LE with byte-order mark", "\xFF\xFE" + Utf16Bytes(kTestText)},
    };
    for (const EncodedSource& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(source, c.bytes);
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
        EXPECT_EQ(outcome.status, 0u);
        EXPECT_EQ(outcome.errors, L"");
        // Compared twice: the bytes pin down the file format, while deciphering shows that the
        // text can be read back. From the second case on, the file of the case before is
        // overwritten.
        EXPECT_EQ(ReadBytes(target), EncipheredBytes(kTestText));
        EXPECT_EQ(ReadEncipheredFile(target), kTestText);
    }
}

TEST_F(TestpackTest, PackReplacesAnEarlierTestFileWithoutLeavingTemporaryFiles)
{
    WriteBytes(source, Utf8(kTestText));
    // The old content is no valid test; it is replaced without being looked at.
    WriteBytes(target, "an earlier test");
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(ReadEncipheredFile(target), kTestText);
    // The exact listing is what would reveal a temporary file left over from the replacement.
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::wstring>{L"исходник.xml", L"тест.tst"}));
}

// An editor keeps the source it shows open for reading and writing, sharing both.
TEST_F(TestpackTest, PacksASourceThatAnEditorHoldsOpen)
{
    WriteBytes(source, Utf8(kTestText));
    // The handle stays open until the test ends, so Testpack runs while a writer has the file.
    // Windows then lets others open it only if they in turn share writing; a reader that shared
    // reading alone would fail with a sharing violation.
    const CFileHandle editor(CreateFileW(source.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(editor.IsValid());
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 0u) << outcome.errors;
    EXPECT_EQ(ReadEncipheredFile(target), kTestText);
}

TEST_F(TestpackTest, UnpackWritesTheDecipheredTextAsUtf8WithByteOrderMark)
{
    // The fixture's paths change roles here: the test file is the input and the XML source is what
    // gets written.
    WriteEncipheredFile(target, kTestText);
    const ConsoleOutcome outcome = RunTestpackProcess({L"unpack", target, source});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.errors, L"");
    EXPECT_EQ(ReadBytes(source), kUtf8Bom + Utf8(kTestText));
}

TEST_F(TestpackTest, RefusesWhatTheProgramCannotLoadNamingFileAndElementAndWritesNothing)
{
    // As long as kQuestionText, 64 characters, so after two of them the third question starts in
    // column 16 + 128 = 144, and text after the first starts in column 80. Inside a question the
    // first answer is in column 51 and, after an answer of 18 characters, the second in column 69.
    const std::wstring valid = L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"о\"/></Question>";
    const Refusal cases[] = {
        {"root of another case", L"<test Name=\"Т\"/>",
         L"строка 1, столбец 1: корневой элемент \"test\", а должен быть \"Test\""},
        {"test without a name", L"<Test>" + valid + L"</Test>", L"строка 1, столбец 1: \"Test\": нет атрибута \"Name\""},
        {"question without a text", L"<Test Name=\"Т\">" + valid + valid + L"<Question RightAnswer=\"1\"/></Test>",
         L"строка 1, столбец 144: Вопрос 3: нет атрибута \"Text\""},
        {"question without a right answer", L"<Test Name=\"Т\">" + valid + valid + L"<Question Text=\"в\"/></Test>",
         L"строка 1, столбец 144: Вопрос 3: нет атрибута \"RightAnswer\""},
        {"answer with neither text nor picture",
         OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"о\"/><Answer Note=\"x\"/></Question>"),
         L"строка 1, столбец 69: Вопрос 1, ответ 2: нет ни атрибута \"Text\", ни атрибута \"Image\""},
        {"text among the questions", L"<Test Name=\"Т\">" + valid + L"черновик" + valid + L"</Test>",
         L"строка 1, столбец 80: \"Test\", после вопроса 1: текст среди элементов"},
        {"text before the first answer", OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\">а)<Answer Text=\"о\"/></Question>"),
         L"строка 1, столбец 51: Вопрос 1, до первого ответа: текст среди элементов"},
        {"picture outside the tests folder",
         OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"..\\secret.bmp\"/></Question>"),
         L"строка 1, столбец 51: Вопрос 1, ответ 1: картинка \"..\\secret.bmp\" указывает за пределы папки Tests"},
        {"picture naming a device",
         OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"pics\\nul.bmp\"/></Question>"),
         L"строка 1, столбец 51: Вопрос 1, ответ 1: картинка \"pics\\nul.bmp\" называет устройство, а не файл"},
        // What would leave a question that no learner can answer right.
        {"right answer past the last answer",
         L"<Test Name=\"Т\">\r\n<Question Text=\"в\" RightAnswer=\"3\"><Answer Text=\"а\"/><Answer Text=\"б\"/></Question></Test>",
         L"строка 2, столбец 1: Вопрос 1: \"RightAnswer\" = \"3\" не номер ни одного из ответов (у вопроса 2 ответа)"},
        {"right answer 0", OneQuestion(L"<Question Text=\"в\" RightAnswer=\"0\"><Answer Text=\"а\"/></Question>"),
         L"строка 1, столбец 16: Вопрос 1: \"RightAnswer\" = \"0\" не номер ни одного из ответов (у вопроса 1 ответ)"},
        {"right answer that is not a number",
         OneQuestion(L"<Question Text=\"в\" RightAnswer=\"два\"><Answer Text=\"а\"/><Answer Text=\"б\"/></Question>"),
         L"строка 1, столбец 16: Вопрос 1: \"RightAnswer\" = \"два\" не число; номер верного ответа пишется цифрами, "
         L"от 1 до 2"},
        {"question without answers", OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\"/>"),
         L"строка 1, столбец 16: Вопрос 1: у вопроса нет ни одного ответа"},
        {"switch option not 0 or 1", L"<Test Name=\"Т\" ShuffleAnswers=\"да\">" + valid + L"</Test>",
         L"строка 1, столбец 1: "
         L"\"Test\": атрибут \"ShuffleAnswers\" = \"да\" не подходит: допускается \"1\" (ответы в случайном порядке) "
         L"или \"0\""},
        {"time limit beyond ten hours", L"<Test Name=\"Т\" TimeLimit=\"601\">" + valid + L"</Test>",
         L"строка 1, столбец 1: "
         L"\"Test\": атрибут \"TimeLimit\" = \"601\" не подходит: допускается целое число минут от 1 до 600"},
        {"marks that do not fall", L"<Test Name=\"Т\" Marks=\"50 70 85\">" + valid + L"</Test>",
         L"строка 1, столбец 1: "
         L"\"Test\": атрибут \"Marks\" = \"50 70 85\" не подходит: допускаются три целых числа процентов"},
        {"left runs kept by a word", L"<Test Name=\"Т\"\r\n      KeepLeftRuns=\"да\">" + valid + L"</Test>",
         L"строка 1, столбец 1: "
         L"\"Test\": атрибут \"KeepLeftRuns\" = \"да\" не подходит: допускается \"1\" (прерванная попытка "
         L"записывается в историю) или \"0\""},
        {"counters hidden by a word", L"<?xml version=\"1.0\"?>\r\n  <Test Name=\"Т\" HideCounters=\"true\">" + valid + L"</Test>",
         L"строка 2, столбец 3: "
         L"\"Test\": атрибут \"HideCounters\" = \"true\" не подходит: допускается \"1\" (счётчики видны только "
         L"после конца теста) или \"0\""},
        {"no attempts", L"<Test Name=\"Т\"\r\n Attempts=\"0\">" + valid + L"</Test>",
         L"строка 1, столбец 1: "
         L"\"Test\": атрибут \"Attempts\" = \"0\" не подходит: допускается целое число попыток от 1"},
        {"an empty password", L"<!-- контрольная -->\r\n\r\n <Test Name=\"Т\" Password=\"\">" + valid + L"</Test>",
         L"строка 3, столбец 2: \"Test\": атрибут \"Password\" = \"\" не подходит: допускается непустой пароль"},
        {"no questions to ask", L"<Test Name=\"Т\" QuestionCount=\"0\">" + valid + L"</Test>",
         L"строка 1, столбец 1: "
         L"\"Test\": атрибут \"QuestionCount\" = \"0\" не подходит: допускается целое число вопросов от 1"},
        // Wine's parser reports line 0 and the reason "error"; the message shows what it gives.
        {"text that does not parse", L"<Test Name=\"Т\"><Question></Test>", L"разбор XML не удался: "},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(source, Utf8(c.text));
        // Each source is refused twice, first with no target and then over an earlier test. The
        // first run must create nothing, the second must leave the old bytes as they were.
        for (const bool targetExists : {false, true}) {
            if (targetExists)
                WriteBytes(target, "an earlier test");
            const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
            EXPECT_EQ(outcome.status, 2u);
            // Searched for anywhere in the errors, not only at their start, so other output may
            // stand before the refusal.
            EXPECT_NE(outcome.errors.find(L"Testpack: ошибка: файл \"" + source + L"\": " + c.expected), std::wstring::npos)
                << Utf8(outcome.errors);
            if (targetExists)
                EXPECT_EQ(ReadBytes(target), "an earlier test");
            else
                EXPECT_FALSE(FileExists(target));
            // One file is the source alone, two are the source and the earlier test; a third would
            // be a temporary file left behind.
            EXPECT_EQ(FilesIn(folder.Path()).size(), targetExists ? 2u : 1u);
        }
        // Without this the next case would find the earlier test at its first pass, which expects
        // no target.
        DeleteFileW(target.c_str());
    }
}

// A question of a kind on a line of its own, each answer on a line after it.
std::wstring KindQuestion(const std::wstring& attributes, const std::vector<std::wstring>& answers)
{
    std::wstring text = L"<Test Name=\"Т\">\r\n<Question Text=\"в\" " + attributes + L">";
    for (const std::wstring& answer : answers)
        text += L"\r\n  " + answer;
    return text + L"\r\n</Question></Test>";
}

TEST_F(TestpackTest, RefusesAQuestionOfAnyKindThatCannotBeScoredNamingLineAndColumn)
{
    // Each case breaks one rule of its kind and keeps the rest valid. In the tolerance case, for
    // example, "3,5" is a proper number with a comma and only the -1 is refused. An answer with
    // just a Match is a right item and no pair, so one pair and one such item are still fewer than
    // the two pairs a matching question needs. The last case names the skipped answer first, since
    // its Right mark is the one that went missing.
    const std::vector<Refusal> cases = {
        {"unknown kind", KindQuestion(L"Kind=\"Essay\"", {L"<Answer Text=\"а\"/>"}),
         L"строка 2, столбец 1: Вопрос 1: \"Kind\" = \"Essay\" не вид вопроса; бывают \"Multiple\", \"Text\", \"Number\", "
         L"\"Matching\" и \"Order\", а без атрибута вопрос с одним верным ответом"},
        {"points out of range", KindQuestion(L"RightAnswer=\"1\" Points=\"1001\"", {L"<Answer Text=\"а\"/>"}),
         L"строка 2, столбец 1: Вопрос 1: \"Points\" = \"1001\" не целое число от 1 до 1000"},
        {"weight out of range", KindQuestion(L"Kind=\"Text\"", {L"<Answer Text=\"а\"/>", L"<Answer Text=\"б\" Weight=\"0\"/>"}),
         L"строка 4, столбец 3: Вопрос 1, ответ 2: \"Weight\" = \"0\" не целое число процентов от 1 до 100"},
        {"a right mark by a word", KindQuestion(L"Kind=\"Multiple\"", {L"<Answer Text=\"а\" Right=\"да\"/>"}),
         L"строка 3, столбец 3: Вопрос 1, ответ 1: \"Right\" = \"да\"; верный ответ отмечается \"1\", неверный \"0\" или "
         L"без атрибута"},
        {"no right mark", KindQuestion(L"Kind=\"Multiple\"", {L"<Answer Text=\"а\"/>", L"<Answer Text=\"б\" Right=\"0\"/>"}),
         L"строка 2, столбец 1: Вопрос 1: ни один ответ не отмечен верным (\"Right\" = \"1\"); на этот вопрос нельзя ответить верно"},
        {"no accepted answer", KindQuestion(L"Kind=\"Number\"", {}),
         L"строка 2, столбец 1: Вопрос 1: у вопроса нет ни одного принимаемого ответа (элемента \"Answer\"); на него нельзя "
         L"ответить верно"},
        {"an accepted answer of spaces", KindQuestion(L"Kind=\"Text\"", {L"<Answer Text=\"а\"/>", L"<Answer Text=\"  \"/>"}),
         L"строка 4, столбец 3: Вопрос 1, ответ 2: у принимаемого ответа нет атрибута \"Text\" или в нём одни пробелы"},
        {"a number in words", KindQuestion(L"Kind=\"Number\"", {L"<Answer Value=\"три\" Tolerance=\"1\"/>"}),
         L"строка 3, столбец 3: Вопрос 1, ответ 1: \"Value\" = \"три\", \"Tolerance\" = \"1\": принимаемое число пишется "
         L"цифрами, с точкой или запятой, а допуск \"Tolerance\" не меньше 0"},
        {"a tolerance below nothing", KindQuestion(L"Kind=\"Number\"", {L"<Answer Value=\"3,5\" Tolerance=\"-1\"/>"}),
         L"строка 3, столбец 3: Вопрос 1, ответ 1: \"Value\" = \"3,5\", \"Tolerance\" = \"-1\": принимаемое число"},
        {"half a range", KindQuestion(L"Kind=\"Number\"", {L"<Answer Min=\"1\"/>"}),
         L"строка 3, столбец 3: Вопрос 1, ответ 1: нет ни атрибута \"Value\", ни пары \"Min\" и \"Max\"; принимаемое число не задано"},
        {"a range the wrong way round", KindQuestion(L"Kind=\"Number\"", {L"<Answer Min=\"5\" Max=\"1\"/>"}),
         L"строка 3, столбец 3: Вопрос 1, ответ 1: \"Min\" = \"5\" больше, чем \"Max\" = \"1\"; в такой промежуток не попадёт "
         L"ни одно число"},
        {"a pair without its right item", KindQuestion(L"Kind=\"Matching\"", {L"<Answer Text=\"а\" Match=\"б\"/>", L"<Answer Text=\"в\"/>"}),
         L"строка 4, столбец 3: Вопрос 1, ответ 2: нет атрибута \"Match\": у ответа вопроса на соответствие нет правой части"},
        {"one pair and a right item", KindQuestion(L"Kind=\"Matching\"", {L"<Answer Text=\"а\" Match=\"б\"/>", L"<Answer Match=\"в\"/>"}),
         L"строка 2, столбец 1: Вопрос 1: у вопроса на соответствие меньше двух пар (ответов с \"Text\" и \"Match\"); "
         L"сопоставлять нечего"},
        {"an order of one item", KindQuestion(L"Kind=\"Order\"", {L"<Answer Text=\"а\"/>"}),
         L"строка 2, столбец 1: Вопрос 1: у вопроса на порядок меньше двух пунктов; расставлять нечего"},
        {"an order's item without text or picture", KindQuestion(L"Kind=\"Order\"", {L"<Answer Text=\"а\"/>", L"<Answer/>"}),
         L"строка 4, столбец 3: Вопрос 1, ответ 2: нет ни атрибута \"Text\", ни атрибута \"Image\""},
        {"a misspelt answer that held the right mark",
         KindQuestion(L"Kind=\"Multiple\"", {L"<Answr Text=\"а\" Right=\"1\"/>", L"<Answer Text=\"б\"/>"}),
         L"строка 3, столбец 3: Вопрос 1, до первого ответа: элемент \"Answr\" пропущен и не считается ответом; возможно, "
         L"имелся в виду \"Answer\". строка 2, столбец 1: Вопрос 1: ни один ответ не отмечен верным"},
    };
    ExpectRefusedAsExpected(cases);
}

// A test of the lines given, each question of one answer in the section named.
std::wstring SectionsTest(const std::wstring& test, const std::vector<std::wstring>& sections,
                          const std::vector<std::wstring>& questionSections)
{
    std::wstring text = test;
    for (const std::wstring& section : sections)
        text += L"\r\n" + section;
    for (const std::wstring& section : questionSections)
        text += L"\r\n<Question Text=\"в\" RightAnswer=\"1\"" +
                (section.empty() ? std::wstring() : L" Section=\"" + section + L"\"") + L"><Answer Text=\"а\"/></Question>";
    return text + L"\r\n</Test>";
}

TEST_F(TestpackTest, RefusesSectionsThatARunCannotDrawFromNamingLineAndColumn)
{
    const std::wstring test = L"<Test Name=\"Т\">";
    // The counts are one too high on purpose. A section asking for 2 has one question, as the
    // other names no section. In the last case the section gives 1 of its two questions and one
    // question is outside, so an attempt can reach 2 and never the 3 demanded. Faults of a section
    // are reported at the section, faults of the pool at the test.
    const std::vector<Refusal> cases = {
        {"a section without a name", SectionsTest(test, {L"<Section Count=\"1\"/>"}, {L""}),
         L"строка 2, столбец 1: Раздел 1: атрибута \"Name\" нет или он пуст; вопросы раздела называют его по этому названию"},
        {"a section of no questions", SectionsTest(test, {L"<Section Name=\"А\" Count=\"0\"/>"}, {L"А"}),
         L"строка 2, столбец 1: Раздел 1: \"Count\" = \"0\" не целое число от 1: столько вопросов раздела задаёт каждая попытка"},
        {"a name twice", SectionsTest(test, {L"<Section Name=\"А\" Count=\"1\"/>", L"<Section Name=\"А\" Count=\"1\"/>"}, {L"А"}),
         L"строка 3, столбец 1: Раздел 2: раздел \"А\" уже есть выше; у каждого раздела своё название"},
        {"a question of no section", SectionsTest(test, {L"<Section Name=\"А\" Count=\"1\"/>"}, {L"А", L"Б"}),
         L"строка 4, столбец 1: Вопрос 2: \"Section\" = \"Б\": в тесте нет раздела с таким названием (элемента \"Section\" "
         L"с таким \"Name\")"},
        {"a section drawing more than it holds", SectionsTest(test, {L"<Section Name=\"А\" Count=\"2\"/>"}, {L"А", L""}),
         L"строка 2, столбец 1: Раздел 1: \"Count\" = \"2\", а столько вопросов с \"Section\" = \"А\" в тесте нет; попытка "
         L"не наберёт их"},
        {"a pool above what the sections leave",
         SectionsTest(L"<Test Name=\"Т\" QuestionCount=\"3\">", {L"<Section Name=\"А\" Count=\"1\"/>"}, {L"А", L"А", L""}),
         L"строка 1, столбец 1: \"Test\": \"QuestionCount\" = \"3\" больше, чем вопросов оставляют разделы: попытка задаёт "
         L"вопросы без раздела и \"Count\" вопросов из каждого раздела"},
    };
    ExpectRefusedAsExpected(cases);
}

// What is said of answers and pictures holds for the kinds that show them; a typed
// answer and a right item that no left item takes are no empty rows.
TEST_F(TestpackTest, WarnsAboutTheAnswersOfEachKindAsTheScreenShowsThem)
{
    WriteBytes(source, Utf8(L"<Test Name=\"Т\">\r\n"
                            L"<Section Name=\"А\" Count=\"1\"/>\r\n"
                            L"<Sektion Name=\"Б\" Count=\"1\"/>\r\n"
                            L"<Question Text=\"Число\" Kind=\"Number\" Section=\"А\"><Answer Value=\"1\"/></Question>\r\n"
                            L"<Question Text=\"Пары\" Kind=\"Matching\">\r\n"
                            L"  <Answer Text=\"а\" Match=\"б\"/><Answer Text=\"в\" Match=\"г\" Image=\"г.bmp\"/>\r\n"
                            L"  <Answer Match=\"д\"/>\r\n"
                            L"</Question>\r\n"
                            L"<Question Text=\"Порядок\" Kind=\"Order\">\r\n"
                            L"  <Answer Text=\"а\"/><Answer Text=\"\"/><Answer Image=\"нет.bmp\"/>\r\n"
                            L"</Question>\r\n"
                            L"</Test>\r\n"));
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
    const std::wstring lead = L"Testpack: предупреждение: файл \"" + source + L"\": ";
    // The whole error text is compared, so a fifth warning or another order would fail. The
    // picture of the matching question is reported as not shown and not as missing, although no
    // such file exists.
    EXPECT_EQ(outcome.errors,
              lead + L"строка 3, столбец 1: \"Test\", до первого вопроса: элемент \"Sektion\" пропускается вместе со всем, что "
                     L"в нём; возможно, имелся в виду \"Section\"\r\n" +
              lead + L"строка 6, столбец 31: Вопрос 2, ответ 2: картинка \"г.bmp\" не будет показана: у вопроса этого вида "
                     L"ответы без картинок\r\n" +
              lead + L"строка 10, столбец 21: Вопрос 3, ответ 2: ответ без текста и без картинки будет показан пустым\r\n" +
              lead + L"строка 10, столбец 38: Вопрос 3, ответ 3: нет файла картинки \"" + folder.Path() +
                     L"нет.bmp\"; если его не будет и при тестировании, Examdesk покажет вместо картинки рамку с именем "
                     L"файла и сообщит об ошибке\r\n");
}

// Where Testpack finds the place itself, the parser's own line and position (0 on some
// systems) are left out; where only the parser sees the fault, its message is whole.
TEST_F(TestpackTest, ParseErrorShowsTheParsersLineOnlyWhereTestpackFindsNone)
{
    const struct {
        const char* label;
        std::wstring text;
        bool placeFound;
    } cases[] = {
        {"end tag of another element", L"<Test Name=\"Т\">\r\n<Question>\r\n</Test>", true},
        {"an attribute given twice", L"<Test Name=\"Т\" Name=\"У\">\r\n</Test>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(source, Utf8(c.text));
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_NE(outcome.errors.find(L"разбор XML не удался: "), std::wstring::npos) << Utf8(outcome.errors);
        // The two comparisons are each other's opposite: with a place found by Testpack, "строка"
        // follows the introduction at once and the parser's " , Line: " is gone; without one, it
        // is the other way round.
        EXPECT_EQ(outcome.errors.find(L"разбор XML не удался: строка ") != std::wstring::npos, c.placeFound)
            << Utf8(outcome.errors);
        EXPECT_EQ(outcome.errors.find(L" , Line: ") == std::wstring::npos, c.placeFound) << Utf8(outcome.errors);
    }
}

// Teachers leave notes in their sources; the program's loader would refuse a comment
// among the questions, so none reaches the test file.
TEST_F(TestpackTest, CommentsAreTakenAndLeftOutOfTheTestFile)
{
    // Covers the places where comments occur: before the root, across two lines among the
    // questions, and inside a question right before an answer.
    WriteBytes(source, Utf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            L"<!-- Тест для 7 класса -->\r\n"
                            L"<Test Name=\"Т\">\r\n"
                            L"\t<!-- первый вопрос\r\n\t     из учебника -->\r\n"
                            L"\t<Question Text=\"в\" RightAnswer=\"1\"><!-- верный --><Answer Text=\"а\"/></Question>\r\n"
                            L"</Test>\r\n"));
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
    EXPECT_EQ(outcome.errors, L"");
    // A comment alone on its lines goes together with its indentation and line break, so no blank
    // line stays; one that shares a line leaves the rest of that line untouched.
    EXPECT_EQ(ReadEncipheredFile(target), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                          L"<Test Name=\"Т\">\r\n"
                                          L"\t<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/></Question>\r\n"
                                          L"</Test>\r\n");
}

TEST_F(TestpackTest, MissingSourceIsNamedWithTheSystemsReason)
{
    // Nothing has written the source, so opening it fails with system error 2, file not found.
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 2u);
    EXPECT_NE(outcome.errors.find(L"файл \"" + source + L"\": Error: 0x2 "), std::wstring::npos) << Utf8(outcome.errors);
    EXPECT_FALSE(FileExists(target));
}

TEST_F(TestpackTest, FilesTooLargeToHoldAreRefusedBeforeTheyAreRead)
{
    // The text is made from the error code here, so the comparison does not depend on the language
    // of the system's messages.
    const std::wstring tooLarge = CError(ERROR_FILE_TOO_LARGE).GetFullText();
    // The size is 4 GiB and 2 bytes. Cut to 32 bits it would read as 2, so the check passes only
    // if the full 64-bit size is looked at. A sparse file claims that length without taking up the
    // disk space.
    WriteSparseFile(source, Utf8(kTestText), 0x100000002ull);
    const ConsoleOutcome packed = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(packed.status, 2u);
    EXPECT_NE(packed.errors.find(source), std::wstring::npos) << Utf8(packed.errors);
    EXPECT_NE(packed.errors.find(tooLarge), std::wstring::npos) << Utf8(packed.errors);
    EXPECT_FALSE(FileExists(target));

    const std::wstring unpacked = folder / L"распакованный.xml";
    // The target becomes the input only now, after the check above that packing had not created
    // it.
    WriteSparseFile(target, EncipheredBytes(kTestText), 0x100000002ull);
    const ConsoleOutcome outcome = RunTestpackProcess({L"unpack", target, unpacked});
    EXPECT_EQ(outcome.status, 2u);
    EXPECT_NE(outcome.errors.find(target), std::wstring::npos) << Utf8(outcome.errors);
    EXPECT_NE(outcome.errors.find(tooLarge), std::wstring::npos) << Utf8(outcome.errors);
    EXPECT_FALSE(FileExists(unpacked));
}

// The expected text begins after the file's name; where it ends with a line break, the warning has
// to end there too.
struct Warning {
    const char* label;
    std::wstring question;
    std::wstring expected;
};

TEST_F(TestpackTest, WarnsAboutMissingAndTransparentPicturesAndStillPacks)
{
    const std::wstring missingPicture = folder / L"pictures\\нет.bmp";
    // Three alpha values that differ in meaning: 0x80 is partly transparent, 0xFF is opaque, and 0
    // throughout is treated as a channel without content. Only the first may give a warning.
    WriteBytes(folder / L"прозрачная.bmp", BitmapBytesWithAlpha(4, 4, RGB(0, 0, 255), 0x80));
    WriteBytes(folder / L"плотная.bmp", BitmapBytesWithAlpha(4, 4, RGB(0, 0, 255), 0xFF));
    WriteBytes(folder / L"без канала.bmp", BitmapBytesWithAlpha(4, 4, RGB(0, 0, 255), 0));
    const Warning cases[] = {
        {"picture not beside the target",
         L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"pictures\\нет.bmp\"/></Question>",
         L"строка 1, столбец 51: Вопрос 1, ответ 1: нет файла картинки \"" + missingPicture + L"\""},
        {"32-bit picture with transparent parts",
         L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"прозрачная.bmp\"/><Answer Image=\"плотная.bmp\"/>"
         L"<Answer Image=\"без канала.bmp\"/></Question>",
         L"строка 1, столбец 51: Вопрос 1, ответ 1: у картинки \"" + folder / L"прозрачная.bmp" +
             L"\" есть прозрачные части (32-битный рисунок с альфа-каналом); Examdesk покажет их чёрными\r\n"},
    };
    for (const Warning& c : cases) {
        SCOPED_TRACE(c.label);
        const std::wstring text = OneQuestion(c.question);
        WriteBytes(source, Utf8(text));
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
        EXPECT_EQ(outcome.status, 0u);
        EXPECT_NE(outcome.errors.find(L"Testpack: предупреждение: файл \"" + source + L"\": " + c.expected),
                  std::wstring::npos)
            << Utf8(outcome.errors);
        // The search starts at position 1 to step over the warning at the very beginning, so
        // anything it finds would be a second one.
        EXPECT_EQ(outcome.errors.find(L"Testpack: предупреждение:", 1), std::wstring::npos)
            << "one warning only: " << Utf8(outcome.errors);
        // A warning does not change the result: the file is written with the text exactly as
        // given.
        EXPECT_EQ(ReadEncipheredFile(target), text);
    }
}

TEST_F(TestpackTest, LooksForPicturesBesideTheTargetNotBesideTheSource)
{
    // The source and the target get different folders, each with a pictures subfolder holding one
    // file. Each picture is thus present on one side and missing on the other, and a search on the
    // wrong side would reverse both cases.
    CreateDirectoryW((folder / L"pictures").c_str(), nullptr);
    CreateDirectoryW((folder / L"Tests").c_str(), nullptr);
    CreateDirectoryW((folder / L"Tests\\pictures").c_str(), nullptr);
    WriteBytes(folder / L"pictures\\у исходника.bmp", BitmapBytes(1, 1, RGB(0, 0, 0)));
    WriteBytes(folder / L"Tests\\pictures\\у теста.bmp", BitmapBytes(1, 1, RGB(0, 0, 0)));
    const std::wstring packed = folder / L"Tests\\тест.tst";
    const struct {
        const wchar_t* picture;
        bool warned;
    } cases[] = {{L"pictures\\у теста.bmp", false}, {L"pictures\\у исходника.bmp", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.picture));
        WriteBytes(source, Utf8(OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"" +
                                            std::wstring(c.picture) + L"\"/></Question>")));
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, packed});
        EXPECT_EQ(outcome.status, 0u);
        EXPECT_EQ(outcome.errors.find(L"нет файла картинки") != std::wstring::npos, c.warned) << Utf8(outcome.errors);
    }
}

TEST_F(TestpackTest, PackingSaysInOneLineWhatWasWritten)
{
    CreateDirectoryW((folder / L"pictures").c_str(), nullptr);
    WriteBytes(folder / L"pictures\\к.bmp", BitmapBytes(20, 10, RGB(0, 0, 255)));
    // One picture file used by two answers: the summary counts uses, so it says two pictures.
    WriteBytes(source, Utf8(L"<Test Name=\"Т\">"
                            L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Image=\"pictures\\к.bmp\"/>"
                            L"<Answer Text=\"б\"/></Question>"
                            L"<Question Text=\"г\" RightAnswer=\"1\"><Answer Image=\"pictures\\к.bmp\"/></Question>"
                            L"</Test>"));
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.errors, L"");
    // The summary goes to the standard output and warnings to the error stream. The word forms
    // follow the Russian plural, as in "2 вопроса" here and "1 вопрос, 0 картинок" elsewhere.
    EXPECT_EQ(outcome.output, L"Testpack: записан тест \"" + target + L"\": 2 вопроса, 2 картинки\r\n");
}

// What the test screen could not draw is refused before the test reaches a class.
TEST_F(TestpackTest, RefusesPicturesThatExistButWouldNotDraw)
{
    const std::string bitmap = BitmapBytes(8, 8, RGB(255, 0, 0));
    std::string offsetBeyondEnd = bitmap;
    // Bytes 10 to 13 of a bitmap file give the offset of the pixels, lowest byte first. Two bytes
    // of 0xFF make it at least 65,535, far beyond the end of an 8 by 8 picture, while the rest of
    // the header stays valid.
    offsetBeyondEnd[10] = '\xFF';
    offsetBeyondEnd[11] = '\xFF';
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"a PNG renamed", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + std::string(40, '\0')},
        {"a text file", "Это не картинка, а текст.\r\n"},
        {"an empty file", ""},
        {"a bitmap cut inside its headers", bitmap.substr(0, 30)},
        {"pixels beyond the end of the file", offsetBeyondEnd},
    };
    const std::wstring picture = folder / L"к.bmp";
    // The source is written once and stays valid throughout; only the picture file changes from
    // case to case. It belongs to the second answer, hence column 51 + 18 = 69.
    WriteBytes(source, Utf8(OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/>"
                                        L"<Answer Image=\"к.bmp\"/></Question>")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(picture, c.bytes);
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_NE(outcome.errors.find(L"строка 1, столбец 69: Вопрос 1, ответ 2: файл картинки \"" + picture +
                                      L"\" не рисунок BMP"),
                  std::wstring::npos)
            << Utf8(outcome.errors);
        EXPECT_FALSE(FileExists(target));
    }
    // The control case, run last: the same source packs once the picture is whole, so the refusals
    // were due to the picture. Run earlier, it would leave a target behind and break the checks
    // for its absence.
    WriteBytes(picture, bitmap);
    EXPECT_EQ(RunTestpackProcess({L"pack", source, target}).status, 0u);
}

// Three pictures 100 pixels high fit the window Examdesk opens on a 1366x768 laptop, four
// do not.
TEST_F(TestpackTest, WarnsWhenPicturesMakeAQuestionTallerThanTheWindowOnALaptop)
{
    WriteBytes(folder / L"высокая.bmp", BitmapBytes(4, 100, RGB(0, 128, 0)));
    const std::wstring answer = L"<Answer Image=\"высокая.bmp\"/>";
    // The pictures alone would be 300 and 400 pixels high, both less than the 576 of the window.
    // The limit lies between them because the real height rule, unlike a plain sum of pictures,
    // also counts what the screen places around them.
    for (const int pictures : {3, 4}) {
        SCOPED_TRACE(pictures);
        std::wstring answers;
        for (int i = 0; i < pictures; ++i)
            answers += answer;
        WriteBytes(source, Utf8(OneQuestion(L"<Question Text=\"в\" RightAnswer=\"1\">" + answers + L"</Question>")));
        const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
        EXPECT_EQ(outcome.status, 0u);
        const bool warned =
            outcome.errors.find(L"строка 1, столбец 16: Вопрос 1: с картинками вопрос занимает по высоте ") !=
            std::wstring::npos;
        EXPECT_EQ(warned, pictures == 4) << Utf8(outcome.errors);
    }
}

TEST_F(TestpackTest, WarnsWhenAnotherTestBesideTheTargetHasTheSameName)
{
    const std::wstring other = folder / L"другой.tst";
    // The namesake's question has no answer, so it could not be packed itself; for the comparison
    // its name is enough.
    WriteEncipheredFile(other, L"<Test Name=\"Т\"><Question Text=\"в\" RightAnswer=\"1\"/></Test>");
    WriteEncipheredFile(folder / L"третий.tst", L"<Test Name=\"Другое\"/>");
    // A neighbour that cannot be read is passed over: the exact error text below has no room for a
    // complaint about it.
    WriteBytes(folder / L"испорченный.tst", "not a test");
    WriteBytes(source, Utf8(OneQuestion(kQuestionText)));
    const ConsoleOutcome outcome = RunTestpackProcess({L"pack", source, target});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.errors, L"Testpack: предупреждение: файл \"" + source + L"\": строка 1, столбец 1: у теста \"" +
                                  other +
                                  L"\" то же название \"Т\": оба теста пишут в одну историю, и число вопросов в ней "
                                  L"будет меняться с каждым пройденным из них (в этом тесте 1 вопрос)\r\n");
    // Packing it again over itself is no namesake.
    DeleteFileW(target.c_str());
    // The first run left a test named "Т" at the target, which would now be a real namesake, so it
    // had to go first. What remains is the file being written over, and that one is not compared
    // with itself.
    EXPECT_EQ(RunTestpackProcess({L"pack", source, other}).errors, L"");
}

// The parser of some systems gives no line and column: Testpack finds them itself.
TEST_F(TestpackTest, MalformedSourceIsRefusedWithLineColumnAndHowToWriteIt)
{
    const struct {
        const char* label;
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {"bare ampersand", L"<Test Name=\"Т\">\r\n  <Question Text=\"Ильф & Петров\" RightAnswer=\"1\"/>\r\n</Test>",
         L"строка 2, столбец 24: знак «&» в значении атрибута Text не начинает ссылку на символ; знак «&» пишется "
         L"как «&amp;»"},
        {"less-than in a value", L"<Test Name=\"Т\">\r\n<Question Text=\"2 < 3?\" RightAnswer=\"1\"/></Test>",
         L"строка 2, столбец 19: знак «<» в значении атрибута Text; знак «<» пишется как «&lt;»"},
        {"element left open", L"<Test Name=\"Т\">\n<Question Text=\"в\" RightAnswer=\"1\">\n</Test>",
         L"строка 2, столбец 1: элемент <Question> не закрыт: его тег </Question> должен стоять до </Test> в строке 3"},
        {"element left open before others",
         L"<Test Name=\"Т\">\n<Question Text=\"а\" RightAnswer=\"1\">\n  <Answer Text=\"1\"/>\n"
         L"<Question Text=\"б\" RightAnswer=\"1\">\n  <Answer Text=\"2\"/>\n</Question>\n</Test>",
         L"строка 2, столбец 1: элемент <Question> не закрыт: его тег </Question> должен стоять до </Test> в строке 7"},
        {"end tag of another element", L"<Test Name=\"Т\">\n<Question Text=\"в\" RightAnswer=\"1\">\n</Tset>",
         L"строка 3, столбец 1: закрывающий тег </Tset> не соответствует открытому <Question>"},
        {"closing quote left out",
         L"<Test Name=\"Т\">\n<Question Text=\"в\" RightAnswer=\"1\">\n  <Answer Text=\"Обь/>\n  <Answer Text=\"Лена\"/>\n"
         L"</Question>\n</Test>",
         L"строка 3, столбец 16: у значения атрибута Text нет закрывающей кавычки «\"»: оно продолжается до знака «<» в "
         L"строке 4"},
        {"quote inside a value", L"<Test Name=\"Т\">\r\n<Question Text=\"Что значит \"ок\"?\" RightAnswer=\"1\"/></Test>",
         L"строка 2, столбец 28: кавычка «\"» закрывает значение атрибута Text в теге <Question>, но за ней значение "
         L"продолжается; кавычка внутри значения пишется как «&quot;»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ConsoleOutcome outcome = PackRefused(c.text);
        EXPECT_NE(outcome.errors.find(L"разбор XML не удался: " + c.expected), std::wstring::npos)
            << Utf8(outcome.errors);
        // Where Testpack explains the fault itself, the parser's own message is not added.
        EXPECT_EQ(outcome.errors.find(L"Сообщение разбора"), std::wstring::npos) << Utf8(outcome.errors);
        EXPECT_FALSE(FileExists(target));
    }
}

// A file dropped on the program is its one argument; its copy here stands in a folder of
// the test's own, so that the test file goes to that folder's Tests.
TEST_F(TestpackTest, ADroppedSourceIsPackedIntoTheTestsFolderBesideTheProgram)
{
    const std::wstring program = folder / L"Testpack.exe";
    // Fatal, because the rest of the test starts this copy.
    ASSERT_TRUE(CopyFileW(TestpackPath().c_str(), program.c_str(), TRUE));
    // The dot within the name shows that only the last extension is replaced: "Природа.урок.xml"
    // becomes "Природа.урок.tst".
    const std::wstring dropped = folder / L"Природа.урок.xml";
    WriteBytes(dropped, Utf8(kTestText));
    const ConsoleOutcome outcome = RunTestpackProcess(program, {dropped});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.errors, L"");
    // The test does not create this folder, so reading the file from it also shows that the
    // program made it.
    const std::wstring packed = folder / L"Tests\\Природа.урок.tst";
    EXPECT_EQ(ReadEncipheredFile(packed), kTestText);
    EXPECT_EQ(outcome.output, L"Testpack: записан тест \"" + packed + L"\": 1 вопрос, 0 картинок\r\n");

    // A lone argument is taken as a source only if such a file exists; otherwise it counts as a
    // wrong command line, with the usage and status 1 instead of the 2 of a refused file.
    const ConsoleOutcome missing = RunTestpackProcess(program, {folder / L"нет такого.xml"});
    EXPECT_EQ(missing.status, 1u);
    EXPECT_EQ(missing.errors.rfind(L"Использование:", 0), 0u) << Utf8(missing.errors);
}

struct BadUnpack {
    const char* label;
    std::string bytes;
    std::wstring expected;
};

TEST_F(TestpackTest, UnpackRefusesWhatItCannotWriteBackWhole)
{
    std::wstring loneSurrogate = L"<Test Name=\"?\"/>";
    // Index 12 is the question mark, right after the 12 characters of <Test Name=". A lone
    // surrogate cannot be written in a wide literal, so it is put in afterwards. Half a pair has
    // no UTF-8 form, and replacing it would alter the text, so unpacking has to refuse.
    loneSurrogate[12] = static_cast<wchar_t>(0xD800);
    const BadUnpack cases[] = {
        {"empty test file", "", L"Error: 0x80070057 "},
        {"a half of a surrogate pair", EncipheredBytes(loneSurrogate),
         L"в тексте есть знаки, которые нельзя без потерь записать в UTF-8"},
    };
    for (const BadUnpack& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(target, c.bytes);
        // As in the other unpack tests, the input is at the target path and the output would
        // appear at the source path, which must stay absent.
        const ConsoleOutcome outcome = RunTestpackProcess({L"unpack", target, source});
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_NE(outcome.errors.find(L"файл \"" + target + L"\": " + c.expected), std::wstring::npos)
            << Utf8(outcome.errors);
        EXPECT_FALSE(FileExists(source));
    }
}

// Needs no fixture, since no file is involved: the names given do not have to exist, and status 1
// instead of 2 shows that the arguments are judged before any file is opened.
TEST(TestpackCommandLine, WrongArgumentsGiveTheUsageAndStatus1)
{
    // Covers too few and too many arguments, an unknown command and one in the wrong case. For
    // --variants the values 0 and 101 lie just outside the range taken, words and negative numbers
    // are refused, and so is the option without a value or given twice.
    const std::vector<std::vector<std::wstring>> cases = {
        {},
        {L"pack"},
        {L"pack", L"a.xml"},
        {L"pack", L"a.xml", L"a.tst", L"b.tst"},
        {L"zip", L"a.xml", L"a.tst"},
        {L"Pack", L"a.xml", L"a.tst"},
        {L"print", L"a.tst"},
        {L"print", L"a.tst", L"a.html", L"b.html"},
        {L"print", L"a.tst", L"a.html", L"--variants"},
        {L"print", L"a.tst", L"a.html", L"--variants", L"0"},
        {L"print", L"a.tst", L"a.html", L"--variants", L"101"},
        {L"print", L"a.tst", L"a.html", L"--variants", L"два"},
        {L"print", L"a.tst", L"a.html", L"--variants", L"-2"},
        {L"print", L"a.tst", L"a.html", L"--variants", L"2", L"--variants", L"3"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.size());
        const ConsoleOutcome outcome = RunTestpackProcess(arguments);
        EXPECT_EQ(outcome.status, 1u);
        EXPECT_EQ(outcome.errors.rfind(L"Использование:", 0), 0u) << Utf8(outcome.errors);
    }
}

}  // namespace
