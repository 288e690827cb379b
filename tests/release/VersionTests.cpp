// Every program of the folder carries the one version of the sources: in its version
// resource, as the system reads it from the file, and, for the console programs, in the
// line --version writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Version.h"
#include "tests/support/ConsoleProgram.h"

namespace {

// The name serves three checks: it is the internal name in the resource, the stem of the original
// file name and the first word of the line that --version writes.
struct Program {
    const char* buildPath;
    std::wstring name;
    std::wstring description;
};

const std::vector<Program> kPrograms = {
    {EXAMDESK_EXE, L"Examdesk", L"Examdesk"},
    {TESTPACK_EXE, L"Testpack", L"Упаковка тестов Examdesk и импорт банков вопросов"},
    {GRADEBOOK_EXE, L"Gradebook", L"Журнал класса Examdesk"},
    {SCOREPEEK_EXE, L"Scorepeek", L"Расшифровка файла истории Examdesk в XML"},
};

// The empty wide literal joins with the narrow one from the macro at compile time and makes the
// whole literal wide.
const std::wstring kVersionText = L"" EXAMDESK_VERSION_TEXT;

// Holds a file's version block in memory. VerQueryValueW hands out pointers into m_block, so Fixed
// and Text copy what they find before returning it. Check IsRead before relying on either.
class VersionResource {
public:
    explicit VersionResource(const std::wstring& path)
    {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        m_block.resize(size);
        // A size of zero means no version resource could be found, and then nothing is read into
        // the empty block.
        m_read = size != 0 && GetFileVersionInfoW(path.c_str(), 0, size, m_block.data());
    }

    bool IsRead() const { return m_read; }

    VS_FIXEDFILEINFO Fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        // A missing or short value gives a zeroed structure, whose signature of 0 then fails the
        // signature check in the test.
        if (!VerQueryValueW(m_block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return {};
        return *static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // A value of the Russian string block, or "<none>".
    std::wstring Text(const std::wstring& name) const
    {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\041904b0\\" + name;
        if (!VerQueryValueW(m_block.data(), path.c_str(), &value, &length) || length == 0)
            return L"<none>";
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<BYTE> m_block;
    bool m_read = false;
};

}  // namespace

TEST(Version, EveryProgramCarriesTheVersionOfTheSources)
{
    // MAKELONG takes the low word first. A version with major 1, minor 2, patch 3 and build 4
    // gives 0x00010002 here and 0x00030004 in low.
    const DWORD high = MAKELONG(EXAMDESK_VERSION_MINOR, EXAMDESK_VERSION_MAJOR);
    const DWORD low = MAKELONG(EXAMDESK_VERSION_BUILD, EXAMDESK_VERSION_PATCH);
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.buildPath);
        const VersionResource resource(WindowsPathOf(program.buildPath));
        ASSERT_TRUE(resource.IsRead());
        const VS_FIXEDFILEINFO fixed = resource.Fixed();
        EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
        EXPECT_EQ(fixed.dwFileVersionMS, high);
        EXPECT_EQ(fixed.dwFileVersionLS, low);
        EXPECT_EQ(fixed.dwProductVersionMS, high);
        EXPECT_EQ(fixed.dwProductVersionLS, low);
        EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
        EXPECT_EQ(resource.Text(L"FileVersion"), L"" EXAMDESK_VERSION_NUMBERS_TEXT);
        EXPECT_EQ(resource.Text(L"ProductVersion"), L"" EXAMDESK_VERSION_NUMBERS_TEXT);
        EXPECT_EQ(resource.Text(L"ProductName"), L"Examdesk");
        EXPECT_EQ(resource.Text(L"InternalName"), program.name);
        EXPECT_EQ(resource.Text(L"OriginalFilename"), program.name + L".exe");
        EXPECT_EQ(resource.Text(L"FileDescription"), program.description);
    }
}

TEST(Version, ConsoleProgramsTellTheirVersion)
{
    for (const Program& program : kPrograms) {
        // Examdesk shows windows instead of writing to a console; its version is checked through
        // its resource above.
        if (program.name == L"Examdesk")
            continue;
        SCOPED_TRACE(program.buildPath);
        const ConsoleOutcome run = RunConsoleProgramForText(WindowsPathOf(program.buildPath), {L"--version"});
        EXPECT_EQ(run.status, 0u);
        EXPECT_EQ(run.output, program.name + L" " + kVersionText + L"\r\n");
        EXPECT_EQ(run.errors, L"");
    }
}

// "--version" beside other arguments is no request for the version: the program does its
// usual work with them, here refusing them with its usage text.
TEST(Version, VersionBesideOtherArgumentsIsNoRequest)
{
    const ConsoleOutcome run = RunConsoleProgramForText(WindowsPathOf(SCOREPEEK_EXE), {L"--version", L"x"});
    // The line break belongs to the search: it is the end of the version line that must not
    // appear, not the digits alone.
    EXPECT_EQ(run.output.find(kVersionText + L"\r\n"), std::wstring::npos) << run.output;
}
