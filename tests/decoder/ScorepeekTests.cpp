#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Cipher.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/Numbers.h"
#include "common/TextEncoding.h"
#include "decoder/Decoder.h"
#include "model/Results.h"
#include "model/StatisticsText.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// The build names the program by its host path; under Wine a Unix path is on drive Z:.
std::wstring ScorepeekPath()
{
    std::wstring path = Utf8ToText(SCOREPEEK_EXE);
    for (wchar_t& character : path) {
        if (character == L'/')
            character = L'\\';
    }
    return path.front() == L'\\' ? L"Z:" + path : path;
}

struct RunResult {
    DWORD status = 0;
    std::string output;
    std::string errors;
};

// For the caller's holder at once: a file the started program inherits as a stream.
HANDLE CreateStreamFile(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

// Runs the real program with its standard streams in files of a folder of their own.
RunResult RunScorepeek(const std::vector<std::wstring>& arguments)
{
    TempFolder streams;
    std::wstring commandLine = L"\"" + ScorepeekPath() + L"\"";
    for (const std::wstring& argument : arguments)
        commandLine += L" \"" + argument + L"\"";
    RunResult result;
    {
        const CFileHandle output(CreateStreamFile(streams / L"out"));
        const CFileHandle errors(CreateStreamFile(streams / L"err"));
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output.Get();
        startup.hStdError = errors.Get();
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process))
            throw std::runtime_error("Scorepeek did not start");
        const CFileHandle processHandle(process.hProcess);
        const CFileHandle threadHandle(process.hThread);
        WaitForSingleObject(processHandle.Get(), INFINITE);
        GetExitCodeProcess(processHandle.Get(), &result.status);
    }
    result.output = ReadBytes(streams / L"out");
    result.errors = ReadBytes(streams / L"err");
    return result;
}

std::string Enciphered(std::wstring text)
{
    EncipherText(text);
    return Utf16Bytes(text);
}

bool IsOneErrorLine(const std::string& errors)
{
    return errors.rfind("Scorepeek: ", 0) == 0 && errors.size() > 2 && errors.substr(errors.size() - 2) == "\r\n" &&
           errors.find('\n') == errors.size() - 1;
}

}  // namespace

TEST(Scorepeek, FewerThanTwoArgumentsShowUsage)
{
    TempFolder folder;
    const std::vector<std::vector<std::wstring>> cases = {{}, {folder / L"in.res"}};
    for (const auto& arguments : cases) {
        const RunResult run = RunScorepeek(arguments);
        EXPECT_EQ(run.status, 1u);
        EXPECT_EQ(run.output, "USAGE: Scorepeek.exe [Encrypted File] [Decrypted File]\r\n");
        EXPECT_EQ(run.errors, "");
        EXPECT_FALSE(FileExists(folder / L"in.res"));
    }
}

TEST(Scorepeek, DeciphersTheWholeInputIntoUtf8WithByteOrderMark)
{
    const std::wstring longText = L"<Statistics>" + std::wstring(40000, L'Ж') + L"</Statistics>";
    struct Case { const char* what; std::string input; std::string output; };
    const Case cases[] = {
        {"empty input", "", ""},
        {"one byte", "\x41", ""},
        {"odd length", Enciphered(L"<Тест a=\"1\"/>") + "\x7F", kBom + TextToUtf8(L"<Тест a=\"1\"/>", false)},
        {"Cyrillic and markup", Enciphered(L"<?xml?>\r\n\t<T Name=\"Иванов & Co\">Ёё</T>\r\n"),
         kBom + "<?xml?>\r\n\t<T Name=\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 & Co\">\xD0\x81\xD1\x91</T>\r\n"},
        {"more than 65535 bytes", Enciphered(longText), kBom + TextToUtf8(longText, false)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        WriteBytes(folder / L"in.res", test.input);
        const RunResult run = RunScorepeek({folder / L"in.res", folder / L"out.xml", folder / L"ignored"});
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
    const RunResult created = RunScorepeek({folder / L"missing.res", folder / L"new.xml"});
    EXPECT_EQ(created.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(created.errors)) << created.errors;
    EXPECT_NE(created.errors.find(TextToUtf8(CError(ERROR_FILE_NOT_FOUND).GetFullText(), false)), std::string::npos)
        << created.errors;
    EXPECT_FALSE(FileExists(folder / L"new.xml"));

    WriteBytes(folder / L"old.xml", "earlier output");
    const RunResult kept = RunScorepeek({folder / L"missing.res", folder / L"old.xml"});
    EXPECT_EQ(kept.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(kept.errors)) << kept.errors;
    EXPECT_EQ(ReadBytes(folder / L"old.xml"), "earlier output");
}

TEST(Scorepeek, InputTooLargeToHoldIsReportedAndTouchesNoOutput)
{
    TempFolder folder;
    const std::string failure = TextToUtf8(CError(ERROR_FILE_TOO_LARGE).GetFullText(), false);
    for (const std::uint64_t size : {0xFFFFFFFFull, 0x100000002ull, 5ull << 30}) {
        WriteSparseFile(folder / L"in.res", Enciphered(L"<Statistics/>"), size);
        const RunResult run = RunScorepeek({folder / L"in.res", folder / L"out.xml"});
        EXPECT_EQ(run.status, 2u) << size;
        EXPECT_TRUE(IsOneErrorLine(run.errors)) << run.errors;
        EXPECT_NE(run.errors.find(failure), std::string::npos) << run.errors;
        EXPECT_FALSE(FileExists(folder / L"out.xml")) << size;
    }
}

TEST(Scorepeek, OneFileNamedTwiceIsRefusedAndKept)
{
    TempFolder folder;
    const std::string content = Enciphered(L"<Statistics/>");
    WriteBytes(folder / L"same.res", content);
    const RunResult run = RunScorepeek({folder / L"same.res", folder / L"same.res"});
    EXPECT_EQ(run.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(run.errors)) << run.errors;
    EXPECT_EQ(ReadBytes(folder / L"same.res"), content);
}

TEST(Scorepeek, OutputThatCannotBeCreatedIsReported)
{
    TempFolder folder;
    WriteBytes(folder / L"in.res", Enciphered(L"<Statistics/>"));
    const RunResult run = RunScorepeek({folder / L"in.res", folder / L"no\\such\\folder\\out.xml"});
    EXPECT_EQ(run.status, 2u);
    EXPECT_TRUE(IsOneErrorLine(run.errors)) << run.errors;
}

TEST(Scorepeek, GivesBackTheTextTheStatisticsWereSavedWith)
{
    const std::wstring user = L"decoder-user-" + IntToText(static_cast<std::int32_t>(GetCurrentProcessId()), 10);
    const std::wstring path = GetProgramFolder() + user + L".res";
    std::wstring composed;
    {
        MessageBoxCatcher boxes;
        Results results;
        results.SignIn(user);
        results.AddTry(L"География & <История>", 3, 7);
        results.AddTry(L"Physics \"A\"", 0, 2);
        composed = ComposeStatisticsText(results.tries, results.questionNumbers);
    }
    TempFolder folder;
    const RunResult run = RunScorepeek({path, folder / L"out.xml"});
    DeleteFileW(path.c_str());
    EXPECT_EQ(run.status, 0u);
    EXPECT_EQ(ReadBytes(folder / L"out.xml"), TextToUtf8(composed, true));
}

TEST(DecipherToUtf8, DropsAnOddByteAndGivesNothingForNoText)
{
    EXPECT_EQ(DecipherToUtf8(""), "");
    EXPECT_EQ(DecipherToUtf8("<"), "");
    EXPECT_EQ(DecipherToUtf8(Enciphered(L"<a>") + "x"), kBom + "<a>");
}

TEST(FailureLine, NamesBothFilesAndTheReason)
{
    EXPECT_EQ(FailureLine(L"in.res", L"out.xml", CError(L"Reason", L"")),
              L"Scorepeek: cannot decipher \"in.res\" into \"out.xml\": Reason\r\n");
}
