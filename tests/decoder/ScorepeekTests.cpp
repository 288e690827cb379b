/*
 * Runs the decoder as a program of its own and checks its exit status, its two output streams and
 * the files it leaves, then calls two of its functions directly. Inputs are made by enciphering
 * known text, so the expected output is that text in UTF-8 behind a byte order mark. The statuses
 * met are 0 for a deciphered file, 1 for the usage text and 2 for a failure, which also gives one
 * line of errors. One test takes its input from the statistics that Results saves, so that writer
 * and decoder are held to the same format.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "common/TextEncoding.h"
#include "decoder/Decoder.h"
#include "model/Results.h"
#include "model/StatisticsText.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/StatisticsUser.h"
#include "tests/support/TempFolder.h"

namespace {

// The mark U+FEFF in UTF-8. It is expected before text only: an input that gives no text gives no
// mark either.
const std::string kBom = "\xEF\xBB\xBF";

ConsoleRun RunScorepeek(const std::vector<std::wstring>& arguments)
{
    return RunConsoleProgram(WindowsPathOf(SCOREPEEK_EXE), arguments);
}

// rfind from position 0 looks at the start only. The first line feed must also be the last
// character, which rules out a second line: in "Scorepeek: a\r\nb\r\n" it stands at 13 while the
// last character is at 16.
bool IsOneErrorLine(const std::string& errors)
{
    return errors.rfind("Scorepeek: ", 0) == 0 && errors.size() > 2 && errors.substr(errors.size() - 2) == "\r\n" &&
           errors.find('\n') == errors.size() - 1;
}

}  // namespace

TEST(Scorepeek, FewerThanTwoArgumentsShowUsage)
{
    TempFolder folder;
    // The single argument names a file that was never made, so the check below shows that the
    // program does not create it.
    const std::vector<std::vector<std::wstring>> cases = {{}, {folder / L"in.res"}};
    for (const auto& arguments : cases) {
        const ConsoleRun run = RunScorepeek(arguments);
        EXPECT_EQ(run.status, 1u);
        EXPECT_EQ(run.output, "USAGE: Scorepeek.exe [Encrypted File] [Decrypted File]\r\n");
        EXPECT_EQ(run.errors, "");
        EXPECT_FALSE(FileExists(folder / L"in.res"));
    }
}

TEST(Scorepeek, DeciphersTheWholeInputIntoUtf8WithByteOrderMark)
{
    // In UTF-8 this is 40,000 letters of two bytes and 25 characters of tags, 80,025 bytes in all,
    // more than a 16-bit count can hold.
    const std::wstring longText = L"<Statistics>" + std::wstring(40000, L'Ж') + L"</Statistics>";
    struct Case { const char* what; std::string input; std::string output; };
    const Case cases[] = {
        {"empty input", "", ""},
        {"one byte", "\x41", ""},
        {"odd length", EncipheredBytes(L"<Тест a=\"1\"/>") + "\x7F", kBom + TextToUtf8(L"<Тест a=\"1\"/>", false)},
        {"Cyrillic and markup", EncipheredBytes(L"<?xml?>\r\n\t<T Name=\"Иванов & Co\">Ёё</T>\r\n"),
         kBom + "<?xml?>\r\n\t<T Name=\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 & Co\">\xD0\x81\xD1\x91</T>\r\n"},
        {"more than 65535 bytes", EncipheredBytes(longText), kBom + TextToUtf8(longText, false)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        WriteBytes(folder / L"in.res", test.input);
        // The third argument is there to be passed over: the run succeeds and no file of that name
        // appears.
        const ConsoleRun run = RunScorepeek({folder / L"in.res", folder / L"out.xml", folder / L"ignored"});
        EXPECT_EQ(run.status, 0u);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(ReadBytes(folder / L"out.xml"), test.output);
        EXPECT_FALSE(FileExists(folder / L"ignored"));
    }
}

TEST(Scorepeek, MissingInputIsReportedAndTouchesNoOutput)
{
    TempFolder folder;
    const ConsoleRun created = RunScorepeek({folder / L"missing.res", folder / L"new.xml"});
    EXPECT_EQ(created.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(created.errors)) << created.errors;
    // The reason is composed here through the same CError, so the test does not depend on the
    // language of the system's messages.
    EXPECT_NE(created.errors.find(TextToUtf8(CError(ERROR_FILE_NOT_FOUND).GetFullText(), false)), std::string::npos)
        << created.errors;
    EXPECT_FALSE(FileExists(folder / L"new.xml"));

    // The same failure with an output already there: had the program emptied the output before it
    // found the input missing, the earlier content would be lost.
    WriteBytes(folder / L"old.xml", "earlier output");
    const ConsoleRun kept = RunScorepeek({folder / L"missing.res", folder / L"old.xml"});
    EXPECT_EQ(kept.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(kept.errors)) << kept.errors;
    EXPECT_EQ(ReadBytes(folder / L"old.xml"), "earlier output");
}

TEST(Scorepeek, InputTooLargeToHoldIsReportedAndTouchesNoOutput)
{
    TempFolder folder;
    const std::string failure = TextToUtf8(CError(ERROR_FILE_TOO_LARGE).GetFullText(), false);
    // Cut to 32 bits, the second size would be 2 and the third 1 GiB. The file begins with
    // properly enciphered text, so a program that lost the upper bits could decipher the start and
    // report success.
    for (const std::uint64_t size : {0xFFFFFFFFull, 0x100000002ull, 5ull << 30}) {
        WriteSparseFile(folder / L"in.res", EncipheredBytes(L"<Statistics/>"), size);
        const ConsoleRun run = RunScorepeek({folder / L"in.res", folder / L"out.xml"});
        EXPECT_EQ(run.status, 2u) << size;
        EXPECT_TRUE(IsOneErrorLine(run.errors)) << run.errors;
        EXPECT_NE(run.errors.find(failure), std::string::npos) << run.errors;
        EXPECT_FALSE(FileExists(folder / L"out.xml")) << size;
    }
}

// Input and output are one file here, so writing the result would destroy the only enciphered
// copy.
TEST(Scorepeek, OneFileNamedTwiceIsRefusedAndKept)
{
    TempFolder folder;
    const std::string content = EncipheredBytes(L"<Statistics/>");
    WriteBytes(folder / L"same.res", content);
    const ConsoleRun run = RunScorepeek({folder / L"same.res", folder / L"same.res"});
    EXPECT_EQ(run.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(run.errors)) << run.errors;
    EXPECT_EQ(ReadBytes(folder / L"same.res"), content);
}

TEST(Scorepeek, OutputThatCannotBeCreatedIsReported)
{
    TempFolder folder;
    WriteBytes(folder / L"in.res", EncipheredBytes(L"<Statistics/>"));
    const ConsoleRun run = RunScorepeek({folder / L"in.res", folder / L"no\\such\\folder\\out.xml"});
    EXPECT_EQ(run.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(run.errors)) << run.errors;
}

TEST(Scorepeek, GivesBackTheTextTheStatisticsWereSavedWith)
{
    const StatisticsUser user(L"decoder-user-");
    // Declared outside the block because it is compared after the Results object and the box
    // catcher are gone.
    std::wstring composed;
    {
        MessageBoxCatcher boxes;
        Results results;
        results.SignIn(user.name);
        // The names carry &, angle brackets and quotes, which markup has to escape, so the
        // comparison covers the escaped form as well.
        results.AddTry(L"География & <История>", 3, 7);
        results.AddTry(L"Physics \"A\"", 0, 2);
        // A run of other kinds with points: its text comes back as it was saved.
        TryRecord kinds{1, L"2027-01-04T10:00:00", 30, std::vector<GivenAnswer>{{1, 0}, {2, 1}}};
        kinds.responses = std::vector<std::wstring>{L"Пётр | I", L""};
        kinds.points = 2.5;
        kinds.maxPoints = 4;
        results.AddTry(L"Виды", kinds, 2);
        composed = ComposeStatisticsText(results.tries, results.questionNumbers);
    }
    TempFolder folder;
    const ConsoleRun run = RunScorepeek({user.path, folder / L"out.xml"});
    EXPECT_EQ(run.status, 0u);
    // With true, TextToUtf8 puts the byte order mark in itself, so kBom is not added here as it is
    // in the tests that pass false.
    EXPECT_EQ(ReadBytes(folder / L"out.xml"), TextToUtf8(composed, true));
}

TEST(DecipherToUtf8, DropsAnOddByteAndGivesNothingForNoText)
{
    EXPECT_EQ(DecipherToUtf8(""), "");
    // A single byte is half of a UTF-16 unit, so it gives no text and therefore no mark.
    EXPECT_EQ(DecipherToUtf8("<"), "");
    EXPECT_EQ(DecipherToUtf8(EncipheredBytes(L"<a>") + "x"), kBom + "<a>");
}

TEST(FailureLine, NamesBothFilesAndTheReason)
{
    // The line comes without a line end, while the errors of a whole run are expected to close
    // with "\r\n".
    EXPECT_EQ(FailureLine(L"in.res", L"out.xml", CError(L"Reason", L"")),
              L"Scorepeek: cannot decipher \"in.res\" into \"out.xml\": Reason");
}
