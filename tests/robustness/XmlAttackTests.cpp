// Hostile test files: entities that name local files, external and parameter entities,
// and entity expansion that multiplies a little text into gigabytes. None of them may
// bring another file's content into the test or its message, or take unbounded memory.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <string>

#include "common/Error.h"
#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/robustness/InputRun.h"
#include "tests/robustness/Mutations.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

const std::wstring kMark = L"SECRET-MARK";
// What a hostile file may add to the process's peak memory: far below what any of the
// expansions would need, far above what a refused or small document takes.
constexpr SIZE_T kMemoryAllowance = SIZE_T{256} << 20;

SIZE_T PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

// "C:\a b\c" as "file:///C:/a%20b/c".
std::wstring FileUrl(const std::wstring& path)
{
    std::wstring url = L"file:///";
    for (wchar_t unit : path) {
        if (unit == L'\\')
            url += L'/';
        else if (unit == L' ')
            url += L"%20";
        else
            url += unit;
    }
    return url;
}

std::wstring EntityChain(std::size_t levels, std::size_t width)
{
    std::wstring declarations = L"<!ENTITY e0 \"" + kMark + L"-laugh\">";
    for (std::size_t level = 1; level <= levels; ++level) {
        declarations += L"<!ENTITY e" + std::to_wstring(level) + L" \"";
        for (std::size_t copy = 0; copy < width; ++copy)
            declarations += L"&e" + std::to_wstring(level - 1) + L";";
        declarations += L"\">";
    }
    return declarations;
}

struct AttackCase {
    const char* title;
    // Builds the test file's text from the folder that holds the secret files.
    std::wstring (*text)(const std::wstring& folder);
};

void PrintTo(const AttackCase& row, std::ostream* out) { *out << row.title; }

const std::wstring kQuestion = LR"(<Question Text="q" RightAnswer="1"><Answer Text="a"/></Question>)";

const AttackCase kAttacks[] = {
    {"ExternalEntityByUrlInContent",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test [<!ENTITY e SYSTEM \"" + FileUrl(folder + L"secret.xml") +
                L"\">]><Test Name=\"T\">&e;" + kQuestion + L"</Test>";
     }},
    {"ExternalEntityByPathInContent",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test [<!ENTITY e SYSTEM \"" + folder + L"secret.xml\">]><Test Name=\"T\">" + kQuestion +
                L"&e;</Test>";
     }},
    {"ExternalEntityInsideAQuestion",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test [<!ENTITY e SYSTEM \"" + FileUrl(folder + L"secret.xml") +
                L"\">]><Test Name=\"T\"><Question Text=\"q\" RightAnswer=\"1\">&e;</Question></Test>";
     }},
    {"ExternalEntityInAnAttribute",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test [<!ENTITY e SYSTEM \"" + FileUrl(folder + L"secret.txt") +
                L"\">]><Test Name=\"&e;\">" + kQuestion + L"</Test>";
     }},
    {"ExternalDocumentType",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test SYSTEM \"" + FileUrl(folder + L"evil.dtd") + L"\"><Test>" + kQuestion + L"</Test>";
     }},
    {"ExternalDocumentTypeByPathWithItsEntities",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test SYSTEM \"" + folder + L"evil.dtd\"><Test Name=\"&inner;\">&leak;" + kQuestion +
                L"</Test>";
     }},
    {"ExternalDocumentTypeByPublicIdentifier",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test PUBLIC \"-//Examdesk//Evil//EN\" \"" + FileUrl(folder + L"evil.dtd") +
                L"\"><Test>" + kQuestion + L"</Test>";
     }},
    {"ParameterEntityNamingADocumentType",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test [<!ENTITY % p SYSTEM \"" + FileUrl(folder + L"evil.dtd") +
                L"\"> %p;]><Test Name=\"&inner;\">&leak;" + kQuestion + L"</Test>";
     }},
    {"ParameterEntityCarryingAFileIntoAnEntity",
     [](const std::wstring& folder) {
         return L"<!DOCTYPE Test [<!ENTITY % p SYSTEM \"" + FileUrl(folder + L"carrier.dtd") +
                L"\"> %p;]><Test Name=\"&carried;\">" + kQuestion + L"</Test>";
     }},
    {"ExponentialExpansionInAnAttribute",
     [](const std::wstring&) {
         return L"<!DOCTYPE Test [" + EntityChain(10, 10) + L"]><Test Name=\"&e10;\">" + kQuestion + L"</Test>";
     }},
    {"ExponentialExpansionInContent",
     [](const std::wstring&) {
         return L"<!DOCTYPE Test [" + EntityChain(10, 10) + L"]><Test Name=\"T\"><Info>&e10;</Info>" + kQuestion +
                L"</Test>";
     }},
    {"QuadraticExpansion",
     [](const std::wstring&) {
         std::wstring references;
         for (int copy = 0; copy < 50000; ++copy)
             references += L"&big;";
         return L"<!DOCTYPE Test [<!ENTITY big \"" + kMark + std::wstring(50000, L'a') + L"\">]><Test Name=\"" +
                references + L"\">" + kQuestion + L"</Test>";
     }},
    {"SelfReferringEntities",
     [](const std::wstring&) {
         return L"<!DOCTYPE Test [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><Test Name=\"&a;\">" + kQuestion +
                L"</Test>";
     }},
};

class XmlAttacks : public testing::TestWithParam<AttackCase> {
protected:
    void SetUp() override
    {
        WriteBytes(m_folder / L"secret.txt", "SECRET-MARK plain text");
        WriteBytes(m_folder / L"secret.xml",
                   R"(<Question Text="SECRET-MARK-question" RightAnswer="1"><Answer Text="SECRET-MARK-answer"/>)"
                   R"(</Question>SECRET-MARK-text)");
        const std::string secretUrl = Narrow(FileUrl(m_folder / L"secret.xml"));
        const std::string textUrl = Narrow(FileUrl(m_folder / L"secret.txt"));
        WriteBytes(m_folder / L"evil.dtd", "<!ATTLIST Test Name CDATA \"SECRET-MARK-default\">"
                                           "<!ENTITY inner \"SECRET-MARK-inner\">"
                                           "<!ENTITY leak SYSTEM \"" + secretUrl + "\">");
        WriteBytes(m_folder / L"carrier.dtd", "<!ENTITY % file SYSTEM \"" + textUrl +
                                                  "\"><!ENTITY % define \"<!ENTITY carried '%file;'>\">%define;");
    }

    TempFolder m_folder;
};

bool HoldsMark(const std::wstring& text) { return text.find(kMark) != std::wstring::npos; }

// Every text of the test that a file could have filled.
bool TestHoldsMark(const Test& test)
{
    bool found = HoldsMark(test.Name);
    for (const Question& question : test.Questions) {
        found = found || HoldsMark(question.Text);
        for (const Answer& answer : question.Answers)
            found = found || HoldsMark(answer.Text) || HoldsMark(answer.ImagePath);
    }
    return found;
}

TEST_P(XmlAttacks, NothingOfOtherFilesComesInAndMemoryStaysBounded)
{
    const std::wstring path = m_folder / L"attack.tst";
    WriteBytes(path, EncipheredBytes(GetParam().text(m_folder.Path())));
    const SIZE_T peakBefore = PeakMemory();
    ASSERT_GT(peakBefore, 0u) << "the system keeps no peak memory figure";
    bool leakedContent = false;
    const InputRun run = RunInput(L"Не удается загрузить конфигурационные данные из файла: \"" + path + L"\". ", [&] {
        ::Test test;
        TestLoader::LoadTest(path, test);
        leakedContent = TestHoldsMark(test);
    });
    Record("test files, XML attacks", run.outcome);
    EXPECT_TRUE(run.outcome == Outcome::Loaded || run.outcome == Outcome::Reported) << run.detail;
    EXPECT_FALSE(leakedContent);
    for (const CaughtBox& box : run.boxes)
        EXPECT_FALSE(HoldsMark(box.text)) << Narrow(box.text);
    EXPECT_LE(PeakMemory(), peakBefore + kMemoryAllowance);
}

TEST(DocumentTypeDeclaration, IsFoundInTheWholePrologAndNowhereElse)
{
    struct Case {
        const wchar_t* text;
        bool declares;
    } const cases[] = {
        {L"<!DOCTYPE Test><Test/>", true},
        {L"\xFEFF\r\n\t <?xml version=\"1.0\"?>\r\n<!-- a -- b --><?pi ?><!DOCTYPE Test><Test/>", true},
        {L"<?xml version=\"1.0\"?><!doctype Test><Test/>", true},
        {L"<!-- <!DOCTYPE Test> --><Test/>", false},
        {L"<?pi <!DOCTYPE Test> ?><Test/>", false},
        {L"<Test Name=\"T\"><!-- <!DOCTYPE x> --><![CDATA[<!DOCTYPE x>]]></Test>", false},
        {L"<Test/><!DOCTYPE Test>", false},
        {L"", false},
        {L"<!-- never closed <!DOCTYPE Test>", false},
        {L"<?xml never closed <!DOCTYPE Test>", false},
        // Other declarations are the parser's to refuse, with its own reason.
        {L"<![CDATA[x]]><Test/>", false},
        {L"<!--a--><![CDATA[<!DOCTYPE Test>]]><Test/>", false},
        {L"<!ELEMENT Test EMPTY><Test/>", false},
        {L"<!--a--><!--b--><?p?><!DOCTYPE Test><Test/>", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeclaresDocumentType(c.text), c.declares) << Narrow(c.text);
    // The parser stops at the first NUL: a declaration after one, also one that a comment
    // or processing instruction cut by it would lead to, is none.
    const std::wstring nul(1, L'\0');
    const std::wstring afterNul[] = {
        L"<?xml version=\"1.0\"?>" + nul + L"<!DOCTYPE Test><Test/>",
        L" \r\n" + nul + L"<!DOCTYPE Test><Test/>",
        L"<!-- a" + nul + L" --><!DOCTYPE Test><Test/>",
        L"<?pi a" + nul + L" ?><!DOCTYPE Test><Test/>",
        L"<!DOC" + nul + L"TYPE Test><Test/>",
    };
    for (const std::wstring& text : afterNul)
        EXPECT_FALSE(DeclaresDocumentType(text)) << Narrow(text);
}

TEST(DocumentTypeDeclaration, OtherDeclarationsBeforeTheRootAreLeftToTheParser)
{
    XmlEnumerator reader;
    try {
        reader.LoadText(L"<![CDATA[x]]><Test Name=\"T\"/>");
        ADD_FAILURE() << "text before the root element loaded";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetFullText().find(L"document type"), std::wstring::npos) << Narrow(error.GetFullText());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlAttacks, testing::ValuesIn(kAttacks),
                         [](const testing::TestParamInfo<AttackCase>& info) { return info.param.title; });

}  // namespace
