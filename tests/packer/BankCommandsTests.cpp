// Testpack.exe importing question banks and exporting tests, run as a process on real
// files: the banks in tests/packer/banks are written as teachers' banks are.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Cipher.h"
#include "common/TextEncoding.h"
#include "common/XmlEscape.h"
#include "packer/TestWarnings.h"
#include "tests/packer/TestpackProcess.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

// File names are appended to both folders with no separator in between, as in kBanksFolder +
// L"gift-ru.txt", so each path has to end in one.
const std::wstring kBanksFolder = WindowsPathOf(BANKS_UNIX_FOLDER);
const std::wstring kSampleTestsFolder = WindowsPathOf(SAMPLE_TESTS_UNIX_FOLDER);

// Used in two ways: for the bytes of the banks the tests write, and for failure messages, since a
// wide string cannot be streamed into a googletest message as text.
std::string Utf8(const std::wstring& text) { return TextToUtf8(text, false); }

// Reads a test file inside the test process instead of asking Testpack about it, so what an import
// wrote is judged from the file. The source scan passed along is empty: the checks here need the
// outline and not where its parts stand in the source.
TestOutline OutlineOfFile(const std::wstring& path)
{
    XmlEnumerator enumerator;
    enumerator.Load(path);
    return ReadTestOutline(enumerator, SourceScan{});
}

// A question as a test holds it: its text, its answers' texts, the right one's number
// and its kind.
struct HeldQuestion {
    // Taken from the question alone. An answer's weight, match or number is not held here, so
    // tests that care about those compare the whole XML instead.
    std::wstring text;
    std::vector<std::wstring> answers;
    // Kept as the text of the attribute and counted from 1, so L"2" means answers[1]. It is empty
    // for the kinds that mark their right answers in another way, such as L"Text", L"Number",
    // L"Matching" and L"Multiple".
    std::wstring rightAnswer;
    // Empty when the question has no "Kind" attribute, which is how a single choice is held. The
    // expected lists leave the member off for those questions.
    std::wstring kind = {};
    // Member by member, and the answers in order: the same answers in another order make a
    // different question.
    bool operator==(const HeldQuestion&) const = default;
};

// Googletest finds this by argument-dependent lookup when an expectation fails, so it has to stay
// in the namespace of HeldQuestion. Without it a mismatch would be printed as the raw bytes of the
// struct, which tell a reader nothing.
void PrintTo(const HeldQuestion& question, std::ostream* out)
{
    *out << "{" << testing::PrintToString(question.text) << ", " << testing::PrintToString(question.answers)
         << ", right " << testing::PrintToString(question.rightAnswer) << ", " << testing::PrintToString(question.kind) << "}";
}

using HeldQuestions = std::vector<HeldQuestion>;

// Reduces an outline to what the tests compare, in the order of the test. An answer gives its text
// and nothing else, so the answer of a number question, which has a value or a range instead of a
// text, shows up as L"": that is why the expected lists hold {L""} for such questions.
HeldQuestions QuestionsOf(const TestOutline& outline)
{
    HeldQuestions questions;
    for (const QuestionOutline& question : outline.questions) {
        // The attribute may be absent, so the iterator is compared with end() before it is read;
        // an absent kind becomes the empty string the expected lists leave out.
        const auto kind = question.attributes.find(L"Kind");
        HeldQuestion held{question.text, {}, question.rightAnswer, kind == question.attributes.end() ? L"" : kind->second};
        for (const AnswerOutline& answer : question.answers)
            held.answers.push_back(answer.text);
        questions.push_back(held);
    }
    return questions;
}

// The warnings of a run, each without the words that lead every one.
std::vector<std::wstring> WarningsOf(const ConsoleOutcome& outcome, const std::wstring& file)
{
    // Has to be given the path just as it was passed to Testpack, because the message quotes it.
    // With the lead removed, a line that ends in "строка 20: ..." is compared from "строка 20" on.
    const std::wstring lead = L"Testpack: предупреждение: файл \"" + file + L"\": ";
    std::vector<std::wstring> warnings;
    std::size_t start = 0;
    // Splits at "\r\n" and stops when start reaches the end, so the line end after the last
    // warning gives no empty entry: "a\r\nb\r\n" makes two lines, not three. A run without
    // messages gives an empty list.
    while (start < outcome.errors.size()) {
        const std::size_t end = outcome.errors.find(L"\r\n", start);
        // For a last line without a line end, end is npos and the count is huge; substr cuts it to
        // what is left, so the line is still taken whole.
        const std::wstring line = outcome.errors.substr(start, end - start);
        // The search from position 0 is a test for "starts with". A line with another beginning is
        // kept whole instead of dropped, so an unexpected error shows up in the comparison, and
        // tests that expect an error after the warnings can list it in full.
        warnings.push_back(line.rfind(lead, 0) == 0 ? line.substr(lead.size()) : line);
        start = end == std::wstring::npos ? outcome.errors.size() : end + 2;
    }
    return warnings;
}

// Googletest builds a new fixture for each test, so a test starts with a temporary folder of its
// own and with neither file written. Cases looped over within one test share the folder, and with
// it what earlier cases left there.
class BankCommandsTest : public testing::Test {
protected:
    // Declared first because members are initialized in the order of declaration, and both paths
    // below are built from it.
    TempFolder folder;
    const std::wstring bank = folder / L"банк.txt";
    const std::wstring target = folder / L"тест.tst";
};

TEST_F(BankCommandsTest, ImportsEachBankWithTheQuestionsItCanTakeAndSaysWhatItSkipped)
{
    // Expected questions are listed in the order of the bank. A true-or-false question is held as
    // a single choice between «Верно» and «Неверно», in the English bank too, with right 1 for a
    // statement that holds and 2 for one that does not.
    const struct {
        const wchar_t* file;
        HeldQuestions questions;
        // Doubles as the number of skipped questions in the expected output, so an entry here has
        // to stand for exactly one skipped question. A bank that also gave a warning of another
        // sort would need a separate count.
        std::vector<std::wstring> warnings;
    } cases[] = {
        {L"aiken-ru.txt",
         {{L"Какой город является столицей Российской Федерации?", {L"Санкт-Петербург", L"Москва", L"Новосибирск", L"Казань"}, L"2"},
          {L"Кто написал роман «Война и мир»?", {L"Ф. М. Достоевский", L"Л. Н. Толстой", L"А. П. Чехов"}, L"2"},
          {L"Сколько сантиметров в одном метре?", {L"10", L"100", L"1000"}, L"2"},
          {L"Какой газ растения поглощают из воздуха?", {L"кислород", L"азот", L"углекислый газ"}, L"3"}},
         {L"строка 20: несколько верных ответов (А, В): такой вопрос пропущен"}},
        {L"aiken-en.txt",
         {{L"Which planet is known as the Red Planet?", {L"Venus", L"Mars", L"Jupiter", L"Saturn"}, L"2"},
          {L"What is the boiling point of water at sea level?", {L"90 °C", L"100 °C", L"120 °C"}, L"2"},
          {L"Which of these is a mammal?", {L"Shark", L"Dolphin", L"Trout"}, L"2"}},
         {}},
        {L"gift-ru.txt",
         {{L"Кто написал сказку «О рыбаке и рыбке»?", {L"А. С. Пушкин", L"М. Ю. Лермонтов", L"Н. В. Гоголь"}, L"1"},
          {L"Кто из писателей известен своими баснями?", {L"Пушкин", L"Крылов", L"Гоголь"}, L"2"},
          {L"Летом в России день длиннее ночи.", {L"Верно", L"Неверно"}, L"1"},
          {L"Медведь зимой охотится.", {L"Верно", L"Неверно"}, L"2"},
          {L"Какое слово лишнее: «берёза», «дуб», «роза»?", {L"роза", L"берёза", L"дуб"}, L"1"},
          {L"Что означает знак = в записи 2 + 2 = 4?", {L"равенство", L"сложение", L"вычитание"}, L"1"},
          {L"Столица России - _____.", {L"Москва", L"москва"}, L"", L"Text"},
          {L"В каком году Гагарин полетел в космос?", {L""}, L"", L"Number"},
          {L"Сопоставьте животных и их детёнышей.", {L"корова", L"лошадь", L"овца"}, L"", L"Matching"},
          {L"Какие птицы улетают на юг?", {L"ласточки", L"журавли", L"воробьи"}, L"", L"Multiple"}},
         {L"строка 37: эссе (ответ без вариантов): такой вопрос пропущен"}},
        {L"gift-en.txt",
         {{L"Which colour do you get by mixing blue and yellow?", {L"red", L"green", L"purple"}, L"2"},
          {L"The Moon orbits the Earth.", {L"Верно", L"Неверно"}, L"1"},
          {L"Which city hosted the first modern Olympic Games?", {L"London", L"Athens", L"Paris"}, L"2"},
          {L"The _____ pole lies in Antarctica.", {L"north", L"south", L"west"}, L"2"},
          {L"What is the capital of Italy?", {L"Rome", L"Roma"}, L"", L"Text"},
          {L"What is 12 divided by 4?", {L""}, L"", L"Number"},
          {L"Pick a number between 1 and 5.", {L""}, L"", L"Number"},
          {L"Match each country to its capital.", {L"Spain", L"Norway", L"Japan"}, L"", L"Matching"},
          {L"Which of these are primes?", {L"2", L"3", L"4"}, L"", L"Multiple"},
          {L"In C# the block is written in { }; the label ends with :", {L"right", L"wrong"}, L"1"},
          {L"Which sign multiplies?", {L"*", L"/", L"+"}, L"1"}},
         {L"строка 27: эссе (ответ без вариантов): такой вопрос пропущен"}},
    };
    // All cases write to the same target, so an import also has to replace the test of the case
    // before. The expected name differs from bank to bank, so a file left from the previous case
    // would not pass for the new one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
        const std::wstring source = kBanksFolder + c.file;
        const ConsoleOutcome outcome = RunTestpackProcess({L"import", source, target});
        // Skipped questions do not make the run fail: the status stays 0 as long as a test was
        // written.
        EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
        EXPECT_EQ(WarningsOf(outcome, source), c.warnings);
        EXPECT_EQ(outcome.output, L"Testpack: записан тест \"" + target + L"\": вопросов взято: " +
                                      std::to_wstring(c.questions.size()) + L", пропущено: " +
                                      std::to_wstring(c.warnings.size()) + L"\r\n");
        const TestOutline outline = OutlineOfFile(target);
        // Without --name the test is called after the bank's file. The last four characters are
        // ".txt", so "aiken-ru.txt" gives "aiken-ru".
        EXPECT_EQ(outline.name, std::wstring(c.file).substr(0, std::wstring(c.file).size() - 4));
        EXPECT_EQ(QuestionsOf(outline), c.questions);
    }
}

TEST_F(BankCommandsTest, RefusesABrokenBankNamingTheLineAndWritesNothing)
{
    // The expected text is what follows the path in the error. Both banks are refused whole,
    // unlike a question of a kind that cannot be taken, which is skipped with a warning.
    const struct {
        const wchar_t* file;
        std::wstring expected;
    } cases[] = {
        {L"aiken-broken.txt",
         L"строка 5: ожидался ответ вида «A) текст» или строка «ANSWER: буква» к вопросу из строки 1"},
        {L"gift-broken.txt",
         L"строка 3: «{» из строки 4 не закрыта знаком «}» до конца вопроса, который начинается здесь"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
        const std::wstring source = kBanksFolder + c.file;
        const ConsoleOutcome outcome = RunTestpackProcess({L"import", source, target});
        // Status 2 stands for a file that was refused; wrong arguments give 1.
        EXPECT_EQ(outcome.status, 2u);
        // Checks that the errors start with this text, so no warning may come before it, while the
        // message may go on after the expected part.
        EXPECT_EQ(outcome.errors.rfind(L"Testpack: ошибка: файл \"" + source + L"\": " + c.expected, 0), 0u)
            << Utf8(outcome.errors);
        // No case here writes a test, so a file found at this point would come from the run just
        // made.
        EXPECT_FALSE(FileExists(target));
    }
}

// A mistake in the text names its line; a question the test cannot hold is named by its
// number and its line, with what the check of a written test says of it.
TEST_F(BankCommandsTest, RefusesAQuestionOfAnyKindThatCannotBeReadOrScoredNamingItsLine)
{
    const struct {
        const char* label;
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {"a pair without an arrow", L"Q? {=a ~b}\n\nПары:\n{=a -> b\n=c}",
         L"строка 3: у пары «c» вопроса на соответствие нет «->» между левой и правой частью"},
        {"an order whose places do not count its items",
         L"Q? {=a ~b}\n\n// Examdesk: <Question Kind=\"Order\"/>\nПорядок: {=a -> 1 =b -> 3}",
         L"строка 4: у вопроса на порядок справа от «->» стоят места его пунктов, каждое по разу, от 1 до 2"},
        {"a note that is no element", L"// Examdesk: <Test Name=\"Т>\n\nQ? {=a ~b}",
         L"строка 1: заметка «// Examdesk: » не читается как элемент XML"},
        {"a matching of one pair", L"Q? {=a ~b}\n\nПары: {=a -> b}",
         L"Вопрос 2 (строка 3): у вопроса на соответствие меньше двух пар"},
        {"a number in words", L"Q? {=a ~b}\n\nСколько? {#три:1}",
         L"Вопрос 2 (строка 3), ответ 1: \"Value\" = \"три\", \"Tolerance\" = \"1\": принимаемое число пишется цифрами"},
        {"a range the wrong way round", L"Сколько? {#5..1}",
         L"Вопрос 1 (строка 1), ответ 1: \"Min\" = \"5\" больше, чем \"Max\" = \"1\""},
        {"points a note gives out of range", L"// Examdesk: <Question Points=\"0\"/>\nQ? {=a ~b}",
         L"Вопрос 1 (строка 2): \"Points\" = \"0\" не целое число от 1 до 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(bank, Utf8(c.text));
        const ConsoleOutcome outcome = RunTestpackProcess({L"import", bank, target});
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_EQ(outcome.errors.rfind(L"Testpack: ошибка: файл \"" + bank + L"\": " + c.expected, 0), 0u)
            << Utf8(outcome.errors);
        EXPECT_FALSE(FileExists(target));
    }
}

// A bank of one line that lost its line ends, 50 MB in UTF-8, is refused naming it; the
// longest line taken, of quotation marks that the test file writes six bytes each, loads.
TEST_F(BankCommandsTest, TakesTheLongestLineAndRefusesALongerOneNamingIt)
{
    // Eleven characters, which both lengths below depend on. In the refused line, 7 characters of
    // «Вопрос » with its space, 25000000 letters and these 11 make the 25000018 the message names.
    // A change to this text changes that number.
    const std::wstring answers = L" {=да ~нет}";
    WriteBytes(bank, Utf8(L"Вопрос " + std::wstring(25'000'000, L'ж') + answers));
    const ConsoleOutcome refused = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(refused.status, 2u);
    // The limit is counted in characters and not in bytes: the line takes about 50 MB in UTF-8,
    // yet 25000018 is reported.
    EXPECT_EQ(refused.errors.rfind(L"Testpack: ошибка: файл \"" + bank + L"\": строка 1: в ней 25000018 знаков, а строка "
                                   L"вопроса или ответа может быть не длиннее 1000000 знаков",
                                   0),
              0u)
        << Utf8(refused.errors.substr(0, 500));
    // Has to be checked before the second import, which writes the same target.
    EXPECT_FALSE(FileExists(target));

    // The answers stand on the same line and count towards its length, so 1000000 - 11 = 999989
    // quotation marks make a line of exactly the longest length taken.
    const std::wstring text(1'000'000 - answers.size(), L'"');
    WriteBytes(bank, Utf8(L"Первый? {=а ~б}\n\n" + text + answers));
    const ConsoleOutcome taken = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(taken.status, 0u) << Utf8(taken.errors.substr(0, 500));
    const TestOutline outline = OutlineOfFile(target);
    // An assertion that ends the test, because the next check reads the second question and would
    // go out of bounds without it.
    ASSERT_EQ(outline.questions.size(), 2u);
    EXPECT_EQ(outline.questions[1].text, text);
}

// Windows-1251 has one byte for a character, so a buffer as long as the text is enough. The length
// is passed explicitly, so no terminating zero is written or counted.
std::string Windows1251(const std::wstring& text)
{
    std::string bytes(text.size(), '\0');
    WideCharToMultiByte(1251, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

TEST_F(BankCommandsTest, ReadsEachEncodingAndLineEndTheSameAndSaysWhenItReadWindows1251)
{
    // The letters of the answers are Cyrillic here, so «ANSWER: Б» has to be matched to «Б)» and
    // give right answer 2, as a Latin B would.
    const std::wstring lines[] = {L"Сколько дней в неделе?", L"А) пять", L"Б) семь", L"ANSWER: Б", L"",
                                  L"Ёж — это птица? {F}"};
    const HeldQuestions expected = {{L"Сколько дней в неделе?", {L"пять", L"семь"}, L"2"}};
    for (const wchar_t* end : {L"\r\n", L"\n", L"\r"}) {
        std::wstring text;
        for (std::size_t i = 0; i < 4; ++i)
            text += lines[i] + end;
        // The text is the same in all four and the bytes differ. A text in Cyrillic is what makes
        // the last one recognizable: «Ск» is D1 EA in Windows-1251, and in UTF-8 the byte D1 would
        // have to be followed by one from 80 to BF.
        const struct {
            const char* label;
            std::string bytes;
            bool warned;
        } encodings[] = {
            {"UTF-8", Utf8(text), false},
            {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + Utf8(text), false},
            {"UTF-16LE with byte-order mark", "\xFF\xFE" + Utf16Bytes(text), false},
            {"Windows-1251", Windows1251(text), true},
        };
        for (const auto& encoding : encodings) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(end)) + " " + encoding.label);
            WriteBytes(bank, encoding.bytes);
            const ConsoleOutcome outcome = RunTestpackProcess({L"import", bank, target});
            // Twelve imports, four encodings for each of three line ends, write the same target
            // and expect the same questions. The status is what tells a failed import from a good
            // one here, since the test left by the import before it would still match.
            EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
            // The warning tells the teacher that the encoding was assumed; the other three
            // encodings are read without a word.
            const std::vector<std::wstring> warnings =
                encoding.warned ? std::vector<std::wstring>{L"текст не в UTF-8; он прочитан в кодировке Windows-1251 (кириллица)"}
                                : std::vector<std::wstring>{};
            EXPECT_EQ(WarningsOf(outcome, bank), warnings);
            EXPECT_EQ(QuestionsOf(OutlineOfFile(target)), expected);
        }
    }
}

TEST_F(BankCommandsTest, FormatAndNameOptionsDecideWhatTheTextWouldNot)
{
    // As many "ANSWER:" lines as braces: read as GIFT, this is an essay with a missing word.
    WriteBytes(bank, Utf8(L"Что пишут в { }?\nA) блок\nB) ничего\nANSWER: A\n"));
    // The refusal shows that the even count was settled in favour of GIFT: there «{ }» with
    // nothing inside is an essay, and with that one question skipped nothing is left to write.
    const ConsoleOutcome guessed = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(guessed.status, 2u);
    EXPECT_NE(guessed.errors.find(L"строка 1: эссе (ответ без вариантов)"), std::wstring::npos) << Utf8(guessed.errors);
    EXPECT_FALSE(FileExists(target));

    // Options may stand before, between or after the two paths. The name has characters that XML
    // keeps for itself, so it also checks that they are escaped when written and come back
    // unchanged.
    const ConsoleOutcome aiken = RunTestpackProcess({L"import", L"--name", L"Скобки & «фигурные» <1>", bank, target, L"--format", L"aiken"});
    EXPECT_EQ(aiken.status, 0u) << Utf8(aiken.errors);
    const TestOutline outline = OutlineOfFile(target);
    EXPECT_EQ(outline.name, L"Скобки & «фигурные» <1>");
    // Read as Aiken, the braces are plain text of the question.
    EXPECT_EQ(QuestionsOf(outline), (HeldQuestions{{L"Что пишут в { }?", {L"блок", L"ничего"}, L"1"}}));

    WriteBytes(bank, Utf8(L"Что пишут в скобках?\nA) блок\nB) ничего\nANSWER: A\n"));
    // The forced format wins over what the text looks like: this bank is plain Aiken, but read as
    // GIFT it has no braces and so no question. The test written by the Aiken import is still in
    // place, so this refusal and the next are judged by status and message and not by a missing
    // file.
    const ConsoleOutcome gift = RunTestpackProcess({L"import", bank, target, L"--format", L"gift"});
    EXPECT_EQ(gift.status, 2u);
    EXPECT_NE(gift.errors.find(L"в тесте нет ни одного элемента \"Question\""), std::wstring::npos) << Utf8(gift.errors);

    // Neither braces nor an "ANSWER:" line: there is nothing to tell the format by, so the run
    // asks for --format instead of choosing one.
    WriteBytes(bank, Utf8(L"Просто текст без вопросов.\n"));
    const ConsoleOutcome neither = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(neither.status, 2u);
    EXPECT_NE(neither.errors.find(L"укажите формат: --format aiken или --format gift"), std::wstring::npos)
        << Utf8(neither.errors);
}

TEST_F(BankCommandsTest, ABankOfWhichNoQuestionCouldBeTakenIsRefusedAsAnEmptyTestIsAfterSayingWhy)
{
    WriteBytes(bank, Utf8(L"// только то, что не берётся\n\nОпишите лето. {}\n\nСтолица? {~Москва ~Киев}\n"));
    const ConsoleOutcome outcome = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(outcome.status, 2u);
    // The list has the final error as its last entry, with its lead still on, because WarningsOf
    // removes the lead of warnings and of nothing else. This pins the order too: reasons first,
    // refusal last.
    EXPECT_EQ(WarningsOf(outcome, bank),
              (std::vector<std::wstring>{L"строка 3: эссе (ответ без вариантов): такой вопрос пропущен",
                                         L"строка 5: ни одного верного ответа («=» или положительного веса): такой вопрос пропущен",
                                         L"Testpack: ошибка: файл \"" + bank +
                                             L"\": в тесте нет ни одного элемента \"Question\"; программа показала бы "
                                             L"пустой экран"}));
    EXPECT_FALSE(FileExists(target));
}

TEST_F(BankCommandsTest, AnImportedQuestionGoesThroughTheChecksOfAPackedOne)
{
    // An answer without text is a warning and the test is still written, whereas a question
    // without text, in the second half, is an error that refuses the bank.
    WriteBytes(bank, Utf8(L"Первый? {=да ~нет}\n\nВторой? {= ~нет}\n"));
    const ConsoleOutcome outcome = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(WarningsOf(outcome, bank),
              std::vector<std::wstring>{L"Вопрос 2 (строка 3), ответ 1: ответ без текста и без картинки будет показан пустым"});

    // «::Без текста::» is the GIFT title of the question. It does not stand in for the missing
    // text, so "Text" is empty.
    WriteBytes(bank, Utf8(L"Первый? {=да ~нет}\n\n::Без текста:: {=да ~нет}\n"));
    const ConsoleOutcome refused = RunTestpackProcess({L"import", bank, target});
    EXPECT_EQ(refused.status, 2u);
    EXPECT_NE(refused.errors.find(L"файл \"" + bank + L"\": Вопрос 2 (строка 3): атрибут \"Text\" пуст"), std::wstring::npos)
        << Utf8(refused.errors);
}

TEST_F(BankCommandsTest, ADroppedTextFileIsImportedIntoTheTestsFolderBesideTheProgram)
{
    const std::wstring program = folder / L"Testpack.exe";
    // The program is copied because the test is written beside the program that runs: started from
    // its own place, it would leave files there. The last argument makes the copy fail if the file
    // exists. The copies are asserted, since nothing below can work without them.
    ASSERT_TRUE(CopyFileW(TestpackPath().c_str(), program.c_str(), TRUE));
    // The extension is in capitals to show that its case does not matter when the program decides
    // what a dropped file is.
    const std::wstring dropped = folder / L"Природа.TXT";
    ASSERT_TRUE(CopyFileW((kBanksFolder + L"gift-ru.txt").c_str(), dropped.c_str(), TRUE));
    // One path and no command, which is what the program receives when a file is dropped on it.
    const ConsoleOutcome outcome = RunTestpackProcess(program, {dropped});
    EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
    // The test does not create the "Tests" folder; the program has to do so.
    const std::wstring imported = folder / L"Tests\\Природа.tst";
    EXPECT_EQ(outcome.output, L"Testpack: записан тест \"" + imported + L"\": вопросов взято: 10, пропущено: 1\r\n");
    const TestOutline outline = OutlineOfFile(imported);
    EXPECT_EQ(outline.name, L"Природа");
    EXPECT_EQ(outline.questions.size(), 10u);
}

TEST(BankCommandLine, WrongImportAndExportArgumentsGiveTheUsageAndStatus1)
{
    // In order: a path missing, a path too many, an option without its value, an unknown format,
    // an option given twice, first with the same value and then with another, an unknown option,
    // and for export a missing path and an option that belongs to import. None of the files is
    // created, so status 1 instead of 2 also shows that the arguments are refused before a file is
    // opened.
    const std::vector<std::vector<std::wstring>> cases = {
        {L"import", L"a.txt"},
        {L"import", L"a.txt", L"a.tst", L"b.tst"},
        {L"import", L"a.txt", L"a.tst", L"--format"},
        {L"import", L"a.txt", L"a.tst", L"--format", L"moodle"},
        {L"import", L"a.txt", L"a.tst", L"--format", L"gift", L"--format", L"gift"},
        {L"import", L"a.txt", L"a.tst", L"--name", L"a", L"--name", L"b"},
        {L"import", L"a.txt", L"a.tst", L"--title", L"a"},
        {L"export", L"a.tst"},
        {L"export", L"a.tst", L"a.txt", L"--name", L"x"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ConsoleOutcome outcome = RunTestpackProcess(arguments);
        EXPECT_EQ(outcome.status, 1u);
        EXPECT_EQ(outcome.errors.rfind(L"Использование:", 0), 0u) << Utf8(outcome.errors);
    }
}

// Export, then import under the same name into a folder of its own, where no test of
// that name lies beside it.
TestOutline RoundTrip(const std::wstring& test, const TempFolder& folder, ConsoleOutcome& exported)
{
    const std::wstring gift = folder / L"экспорт.txt";
    // The result is not looked at: callers that loop use the same folder again, and from the
    // second round on the call fails because the directory is already there.
    CreateDirectoryW((folder / L"импорт").c_str(), nullptr);
    const std::wstring imported = folder / L"импорт\\тест.tst";
    // Handed back through the parameter because what an export may warn of depends on the test, so
    // the caller checks it. The import after it has to be silent, and that is checked here.
    exported = RunTestpackProcess({L"export", test, gift});
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and do not compile in
    // a function that returns one.
    EXPECT_EQ(exported.status, 0u) << Utf8(exported.errors);
    const ConsoleOutcome outcome = RunTestpackProcess({L"import", gift, imported, L"--name", OutlineOfFile(test).name});
    EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
    EXPECT_EQ(outcome.errors, L"");
    return OutlineOfFile(imported);
}

TEST_F(BankCommandsTest, ExportWritesGiftInUtf8WithoutByteOrderMarkTitledByNumber)
{
    // The colon in the question has a meaning in GIFT and has to come out as «\:». RightAnswer 2
    // makes the second answer, 4, the one marked «=».
    WriteEncipheredFile(target, L"<Test Name=\"Т\"><Question Text=\"Сколько: 2 + 2?\" RightAnswer=\"2\">"
                                L"<Answer Text=\"3\"/><Answer Text=\"4\"/></Question></Test>");
    const std::wstring gift = folder / L"банк.txt";
    const ConsoleOutcome outcome = RunTestpackProcess({L"export", target, gift});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.errors, L"");
    EXPECT_EQ(outcome.output, L"Testpack: записан файл GIFT \"" + gift + L"\": вопросов: 1, пропущено: 0\r\n");
    // The note that other programs pass over, then the text the export has always written.
    EXPECT_EQ(ReadBytes(gift), Utf8(L"// Examdesk: <Test Name=\"Т\"/>\r\n\r\n::1:: Сколько\\: 2 + 2? {\r\n\t~3\r\n\t=4\r\n}\r\n\r\n"));
}

TEST_F(BankCommandsTest, TheSamplesSurviveExportThenImportButForQuestionsWithPictures)
{
    // A sample needs at least one question without pictures, because an export that can write none
    // is refused and the round trip expects status 0.
    for (const std::wstring& name : FilesIn(kSampleTestsFolder, L"*.tst")) {
        SCOPED_TRACE(testing::PrintToString(name));
        const std::wstring sample = kSampleTestsFolder + name;
        ConsoleOutcome exported;
        const TestOutline back = RoundTrip(sample, folder, exported);
        const TestOutline original = OutlineOfFile(sample);
        EXPECT_EQ(back.name, original.name);
        HeldQuestions textQuestions;
        std::vector<std::wstring> warnings;
        for (std::size_t q = 0; q < original.questions.size(); ++q) {
            const QuestionOutline& question = original.questions[q];
            // Wraps one question into a test of its own, so that the helpers for whole tests can
            // be used on it; QuestionsOf then returns exactly one entry, the one at [0]. One
            // picture is enough to leave the question out.
            if (CountPictures(TestOutline{L"", {question}}) == 0)
                textQuestions.push_back(QuestionsOf(TestOutline{L"", {question}})[0]);
            else
                warnings.push_back(L"Вопрос " + std::to_wstring(q + 1) + L" \"" + question.text +
                                   L"\" пропущен: ответы с картинками нельзя записать текстом");
        }
        EXPECT_EQ(QuestionsOf(back), textQuestions);
        EXPECT_EQ(WarningsOf(exported, sample), warnings);
    }
}

TEST_F(BankCommandsTest, TestsOfEverySpecialCharacterSurviveExportThenImport)
{
    // Texts that GIFT would read as something else if written as they are: its control characters,
    // a title between double colons, a comment, a format mark in brackets, a weight in percent,
    // and T, which alone in braces means true. The last has an emoji, which takes two UTF-16
    // units.
    const std::wstring texts[] = {
        L"Знаки GIFT: ~ = # { } : \\ и \\n",
        L"::двоеточия:: и // не комментарий",
        L"XML: & < > \" ' &amp;",
        L"Строка\nвторая строка",
        L"[html]<b>метка</b> в начале",
        L"%25% в начале",
        L"T",
        L"Ёж, «ёлка» — 😀",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::wstring test = folder / L"знаки.tst";
        // Needed because the text is placed between quotation marks in XML: the one with a
        // quotation mark of its own would otherwise end the attribute early, and its «&amp;» would
        // come back as a bare «&».
        const std::wstring value = EscapeAttributeValue(text);
        // The text stands once at the start of an answer and once after a word, since some marks
        // have a meaning at the start alone.
        const std::wstring answers = L"<Answer Text=\"" + value + L"\"/><Answer Text=\"не " + value + L"\"/>";
        // The right answer is 2 in the first question and 1 in the second, so the text is exported
        // both behind «~» and behind «=».
        WriteEncipheredFile(test, L"<Test Name=\"Знаки\"><Question Text=\"" + value +
                                      L"\" RightAnswer=\"2\">" + answers + L"</Question><Question Text=\"Второй\" "
                                      L"RightAnswer=\"1\">" + answers + L"</Question></Test>");
        const TestOutline original = OutlineOfFile(test);
        ConsoleOutcome exported;
        const TestOutline back = RoundTrip(test, folder, exported);
        EXPECT_EQ(back.name, original.name);
        EXPECT_EQ(QuestionsOf(back), QuestionsOf(original));
    }
}

TEST_F(BankCommandsTest, ExportRefusesATestWithNoQuestionGiftCanHoldAndWritesNothing)
{
    // One answer with a picture is enough to leave out the whole question, though the other has a
    // text. The picture file itself is not created.
    WriteEncipheredFile(target, L"<Test Name=\"Т\"><Question Text=\"Где круг?\" RightAnswer=\"1\">"
                                L"<Answer Image=\"circle.bmp\"/><Answer Text=\"квадрат\"/></Question></Test>");
    const std::wstring gift = folder / L"банк.txt";
    const ConsoleOutcome outcome = RunTestpackProcess({L"export", target, gift});
    EXPECT_EQ(outcome.status, 2u);
    EXPECT_EQ(WarningsOf(outcome, target),
              (std::vector<std::wstring>{
                  L"Вопрос 1 \"Где круг?\" пропущен: ответы с картинками нельзя записать текстом",
                  L"Testpack: ошибка: файл \"" + target + L"\": ни один вопрос теста нельзя записать в GIFT; файл не записан"}));
    EXPECT_FALSE(FileExists(gift));

    // Now the source is not a test at all. How the message goes on is left open; what counts is
    // the refusal, the path in it and that no bank appears.
    WriteBytes(target, "not a test");
    const ConsoleOutcome broken = RunTestpackProcess({L"export", target, gift});
    EXPECT_EQ(broken.status, 2u);
    EXPECT_EQ(broken.errors.rfind(L"Testpack: ошибка: файл \"" + target + L"\": ", 0), 0u) << Utf8(broken.errors);
    EXPECT_FALSE(FileExists(gift));
}

TEST_F(BankCommandsTest, ImportsTheBankOfEveryKindIntoTheTestOfEachKind)
{
    const std::wstring source = kBanksFolder + L"gift-kinds.txt";
    const ConsoleOutcome outcome = RunTestpackProcess({L"import", source, target});
    EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
    EXPECT_EQ(WarningsOf(outcome, source), std::vector<std::wstring>{L"строка 47: эссе (ответ без вариантов): такой вопрос пропущен"});
    EXPECT_EQ(outcome.output, L"Testpack: записан тест \"" + target + L"\": вопросов взято: 10, пропущено: 1\r\n");
    const std::wstring unpacked = folder / L"тест.xml";
    // Asserted because the comparison below reads the file this run writes.
    ASSERT_EQ(RunTestpackProcess({L"unpack", target, unpacked}).status, 0u);
    // Byte for byte, so weights, matches and ranges, which QuestionsOf leaves out, are covered
    // here. The order of attributes, the indents and the line ends of the expected file count as
    // well.
    EXPECT_EQ(ReadBytes(unpacked), ReadBytes(kBanksFolder + L"gift-kinds.xml"));
}

// A test as an import writes it, one line for each element.
std::wstring TestXml(const std::vector<std::wstring>& lines)
{
    // The result is compared as a whole with what an import writes, so the declaration and the
    // "\r\n" after each line, the last included, are part of the expectation.
    std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    for (const std::wstring& line : lines)
        xml += line + L"\r\n";
    return xml;
}

TEST_F(BankCommandsTest, ATestOfEveryKindComesBackWhole)
{
    // Each case is written exactly as an import writes it, tabs and order of attributes included:
    // in "every option" the name comes first and the rest follow by alphabet. Values that look
    // redundant are there on purpose to be kept, such as Weight="100" beside an answer without a
    // weight, and Tolerance="0". Others contain marks of GIFT inside a text, such as "-&gt;" in an
    // answer and the colon and braces in the password.
    const struct {
        const char* label;
        std::wstring xml;
    } cases[] = {
        {"single choice as tests have always been",
         TestXml({L"<Test Name=\"Природа\">", L"\t<Question Text=\"Какое животное — млекопитающее?\" RightAnswer=\"3\">",
                  L"\t\t<Answer Text=\"Окунь\"/>", L"\t\t<Answer Text=\"Воробей\"/>", L"\t\t<Answer Text=\"Дельфин\"/>",
                  L"\t</Question>", L"</Test>"})},
        {"every option",
         TestXml({L"<Test Name=\"Контрольная &quot;№1&quot; &amp; &lt;итог&gt;\" Attempts=\"2\" HideCounters=\"1\" "
                  L"HideRightAnswers=\"1\" KeepLeftRuns=\"1\" Marks=\"85 70 50\" PartCredit=\"1\" Password=\"к:о{д}\" "
                  L"QuestionCount=\"1\" ShowMistakes=\"1\" ShuffleAnswers=\"1\" ShuffleQuestions=\"1\" TimeLimit=\"20\">",
                  L"\t<Question Text=\"2 + 2\" RightAnswer=\"2\">", L"\t\t<Answer Text=\"3\"/>", L"\t\t<Answer Text=\"4\"/>",
                  L"\t</Question>", L"\t<Question Text=\"3 + 3\" RightAnswer=\"1\">", L"\t\t<Answer Text=\"6\"/>",
                  L"\t\t<Answer Text=\"7\"/>", L"\t</Question>", L"</Test>"})},
        {"several right answers",
         TestXml({L"<Test Name=\"Т\">", L"\t<Question Text=\"Какие — рыбы?\" Kind=\"Multiple\">",
                  L"\t\t<Answer Text=\"Окунь\" Right=\"1\"/>", L"\t\t<Answer Text=\"Дельфин\"/>",
                  L"\t\t<Answer Text=\"Щука\" Right=\"1\"/>", L"\t\t<Answer Text=\"Кит\"/>", L"\t\t<Answer Text=\"Карп\" Right=\"1\"/>",
                  L"\t</Question>", L"</Test>"})},
        {"typed answers with weights, a missing word",
         TestXml({L"<Test Name=\"Т\">", L"\t<Question Text=\"Столица России — _____.\" Kind=\"Text\" Points=\"2\">",
                  L"\t\t<Answer Text=\"Москва\"/>", L"\t\t<Answer Text=\"Масква\" Weight=\"50\"/>",
                  L"\t\t<Answer Text=\"г. Москва\" Weight=\"100\"/>", L"\t\t<Answer Text=\"a -&gt; b\" Weight=\"1\"/>",
                  L"\t</Question>", L"</Test>"})},
        {"numbers of each form",
         TestXml({L"<Test Name=\"Т\">", L"\t<Question Text=\"Сколько ног у паука?\" Kind=\"Number\">", L"\t\t<Answer Value=\"8\"/>",
                  L"\t</Question>", L"\t<Question Text=\"Пи\" Kind=\"Number\">",
                  L"\t\t<Answer Value=\"3.14\" Tolerance=\"0.005\"/>", L"\t</Question>",
                  L"\t<Question Text=\"Дней летом\" Kind=\"Number\">", L"\t\t<Answer Value=\"92\"/>",
                  L"\t\t<Answer Min=\"-90\" Max=\"93.5\" Weight=\"50\"/>", L"\t\t<Answer Value=\"-0.5\" Tolerance=\"0\" Weight=\"10\"/>",
                  L"\t</Question>", L"</Test>"})},
        {"matching with a right item no left item takes",
         TestXml({L"<Test Name=\"Т\">", L"\t<Question Text=\"Сопоставьте\" Kind=\"Matching\">",
                  L"\t\t<Answer Text=\"корова\" Match=\"телёнок\"/>", L"\t\t<Answer Text=\"лошадь: конь\" Match=\"жеребёнок -&gt; жеребец\"/>",
                  L"\t\t<Answer Match=\"котёнок\"/>", L"\t</Question>", L"</Test>"})},
        {"order",
         TestXml({L"<Test Name=\"Т\">", L"\t<Question Text=\"От меньшего к большему\" Kind=\"Order\">",
                  L"\t\t<Answer Text=\"мышь\"/>", L"\t\t<Answer Text=\"кошка\"/>", L"\t\t<Answer Text=\"слон\"/>",
                  L"\t</Question>", L"</Test>"})},
        {"sections and points",
         TestXml({L"<Test Name=\"Т\" QuestionCount=\"2\">", L"\t<Section Name=\"Алгебра\" Count=\"1\"/>",
                  L"\t<Section Name=\"Геометрия &amp; «фигуры»\" Count=\"1\"/>",
                  L"\t<Question Text=\"1\" RightAnswer=\"1\" Section=\"Алгебра\">", L"\t\t<Answer Text=\"а\"/>", L"\t\t<Answer Text=\"б\"/>",
                  L"\t</Question>", L"\t<Question Text=\"2\" RightAnswer=\"2\" Points=\"5\" Section=\"Геометрия &amp; «фигуры»\">",
                  L"\t\t<Answer Text=\"а\"/>", L"\t\t<Answer Text=\"б\"/>", L"\t</Question>",
                  L"\t<Question Text=\"3\" Kind=\"Order\" Points=\"3\" Section=\"Алгебра\">", L"\t\t<Answer Text=\"а\"/>",
                  L"\t\t<Answer Text=\"б\"/>", L"\t</Question>", L"\t<Question Text=\"4\" RightAnswer=\"1\">",
                  L"\t\t<Answer Text=\"а\"/>", L"\t\t<Answer Text=\"б\"/>", L"\t</Question>", L"</Test>"})},
    };
    const std::wstring test = folder / L"тест.tst";
    const std::wstring gift = folder / L"экспорт.txt";
    // In a folder of its own, where no test of the same name lies beside it.
    CreateDirectoryW((folder / L"импорт").c_str(), nullptr);
    const std::wstring imported = folder / L"импорт\\тест.tst";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the test of the case before, so that the file read at the end can only come from
        // this import.
        DeleteFileW(imported.c_str());
        WriteEncipheredFile(test, c.xml);
        const ConsoleOutcome exported = RunTestpackProcess({L"export", test, gift});
        EXPECT_EQ(exported.status, 0u) << Utf8(exported.errors);
        EXPECT_EQ(exported.errors, L"");
        // Without a name given: the test's own comes back from the bank.
        const ConsoleOutcome outcome = RunTestpackProcess({L"import", gift, imported});
        EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
        EXPECT_EQ(outcome.errors, L"");
        // Compares the whole text instead of an outline, so an attribute that was lost, added or
        // moved on the way through GIFT fails the case.
        EXPECT_EQ(ReadEncipheredFile(imported), c.xml);
    }
}

}  // namespace
