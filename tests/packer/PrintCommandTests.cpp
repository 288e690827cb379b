// "Testpack print" run as a process on real test files: the page it writes, what it
// refuses, and its exit status.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Cipher.h"
#include "common/TextEncoding.h"
#include "tests/packer/TestpackProcess.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

// Two questions, the second with a picture answer; the answers are shuffled, so that
// variants differ (three variants alike by chance: once in some 57,600 runs).
const std::wstring kPictureTest =
    L"<Test Name=\"Фигуры\" ShuffleAnswers=\"1\" Marks=\"85 70 50\">"
    L"<Question Text=\"Сколько углов у квадрата?\" RightAnswer=\"2\">"
    L"<Answer Text=\"3\"/><Answer Text=\"4\"/><Answer Text=\"5\"/><Answer Text=\"6\"/><Answer Text=\"8\"/>"
    L"</Question>"
    L"<Question Text=\"Где квадрат?\" RightAnswer=\"1\">"
    L"<Answer Image=\"pictures\\square.bmp\"/><Answer Text=\"Нигде\"/></Question>"
    L"</Test>";

// Makes wide text printable in a failure message, which is written to a narrow stream.
std::string Utf8(const std::wstring& text) { return TextToUtf8(text, false); }

// Counts occurrences that do not overlap, since the search goes on after the end of each one: "aa"
// is found twice in "aaaa". The part must not be empty, or the search would never move on.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Gives each test a fresh folder with an enciphered test file and the picture it refers to. The
// page's path is only named here; nothing is written there until the program runs.
class PrintCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder must exist before the picture is written into it. A failed assertion in SetUp
        // keeps the test's body from running.
        ASSERT_TRUE(CreateDirectoryW((folder / L"pictures").c_str(), nullptr));
        WriteBytes(folder / L"pictures\\square.bmp", BitmapBytes(12, 12, RGB(0, 0, 255)));
        WriteEncipheredFile(test, kPictureTest);
    }

    // Declared before the two paths, which are built from it: members are initialised in the order
    // of their declaration.
    TempFolder folder;
    const std::wstring test = folder / L"Фигуры.tst";
    const std::wstring page = folder / L"Вариант.html";
};

TEST_F(PrintCommandTest, WritesTheVariantsAndTheirKeysWithThePicturesInThePage)
{
    const ConsoleOutcome outcome = RunTestpackProcess({L"print", test, page, L"--variants", L"3"});
    EXPECT_EQ(outcome.status, 0u) << Utf8(outcome.errors);
    EXPECT_EQ(outcome.errors, L"");
    EXPECT_EQ(outcome.output,
              L"Testpack: записана страница для печати \"" + page + L"\": 3 варианта по 2 вопроса и ответы к ним\r\n");
    const std::string written = ReadBytes(page);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the page begins with this text.
    EXPECT_EQ(written.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(Count(written, "<section class=\"sheet variant\""), 3u);
    EXPECT_EQ(Count(written, "<section class=\"sheet key\""), 3u);
    // The picture is the right answer to its question, so it stands on 3 variant sheets and again
    // in 3 keys, 6 in all.
    EXPECT_EQ(Count(written, "src=\"data:image/bmp;base64," + Base64Text(BitmapBytes(12, 12, RGB(0, 0, 255))) + "\""),
              6u)
        << "on each variant's sheet and in each key";
    EXPECT_EQ(Count(written, "Оценки: «5»"), 3u);
    // The listing holds the page and what SetUp made, so the picture was put into the page and not
    // copied next to it.
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::wstring>{L"pictures", L"Вариант.html", L"Фигуры.tst"}))
        << "no file beside the page";

    // Larger than a journal's page carries: a picture of 400 by 300 at 24 bits.
    WriteBytes(folder / L"pictures\\square.bmp", BitmapBytes(400, 300, RGB(0, 0, 255)));
    // Written over the page of the first run, this one is read afresh below, so the counts are
    // those of a single variant.
    const ConsoleOutcome one = RunTestpackProcess({L"print", test, page});
    EXPECT_EQ(one.status, 0u);
    const std::string single = ReadBytes(page);
    EXPECT_EQ(Count(single, "<section class=\"sheet variant\""), 1u) << "one variant unless told";
    // Once on the variant's sheet and once in its key.
    EXPECT_EQ(Count(single, Base64Text(BitmapBytes(400, 300, RGB(0, 0, 255)))), 2u) << "the large picture carried";
}

TEST_F(PrintCommandTest, VariantsOfATestThatShufflesNothingAreWarnedOfAndPrinted)
{
    // Replaces the file from SetUp with a test that has no shuffling and no QuestionCount, so two
    // variants cannot differ.
    WriteEncipheredFile(test, L"<Test Name=\"Т\"><Question Text=\"в\" RightAnswer=\"1\"><Answer Text=\"а\"/>"
                              L"<Answer Text=\"б\"/></Question></Test>");
    const ConsoleOutcome outcome = RunTestpackProcess({L"print", test, page, L"--variants", L"2"});
    // The warning goes to the error stream but does not make the command fail: the status stays 0
    // and both variants are printed.
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_EQ(outcome.errors, L"Testpack: предупреждение: файл \"" + test +
                                  L"\": все варианты вышли одинаковыми: чтобы они различались, тесту нужен "
                                  L"ShuffleQuestions=\"1\", ShuffleAnswers=\"1\" или QuestionCount меньше числа его "
                                  L"вопросов\r\n");
    EXPECT_EQ(Count(ReadBytes(page), "<section class=\"sheet variant\""), 2u);
}

TEST_F(PrintCommandTest, ATestTheProgramWouldRefuseIsNamedAndNoPageIsWritten)
{
    struct Case {
        const char* label;
        std::wstring text;
        // Only the start of the message, up to the file's name; the reason that follows it is left
        // open.
        std::wstring expected;
    };
    const Case cases[] = {
        {"no test", L"<Quiz Name=\"Т\"/>", L"файл \"" + test + L"\": "},
        {"a question without its text",
         L"<Test Name=\"Т\"><Question RightAnswer=\"1\"><Answer Text=\"а\"/></Question></Test>",
         L"файл \"" + test + L"\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteEncipheredFile(test, c.text);
        const ConsoleOutcome outcome = RunTestpackProcess({L"print", test, page});
        // A refused test ends with status 2, unlike a warning, which leaves 0.
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_EQ(outcome.errors.rfind(L"Testpack: ошибка: " + c.expected, 0), 0u) << Utf8(outcome.errors);
        // No run in this test is meant to succeed, so a page found here was written by a run that
        // refused its test.
        EXPECT_FALSE(FileExists(page));
    }
    const ConsoleOutcome missing = RunTestpackProcess({L"print", folder / L"нет.tst", page});
    EXPECT_EQ(missing.status, 2u);
    // The / binds tighter than the +, so the path is joined first and then set into the quoted
    // text.
    EXPECT_NE(missing.errors.find(L"файл \"" + folder / L"нет.tst" + L"\": "), std::wstring::npos);
    EXPECT_FALSE(FileExists(page));
}

}  // namespace
