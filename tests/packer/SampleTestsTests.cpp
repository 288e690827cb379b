// The sample tests as the build packed them into the program folder's Tests folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Cipher.h"
#include "packer/PictureProbe.h"
#include "packer/QuestionHeight.h"
#include "packer/TestWarnings.h"
#include "tests/support/FolderListing.h"
#include "tests/packer/TestpackProcess.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

// Checks the packed sample tests where the build left them, listing the folder afresh in each
// test. The first test asks for five samples by name; the other two loop over whatever the listing
// gives and would pass on an empty folder, so they rely on it to show that there is something to
// check. Each sample is then deciphered, parsed and searched for warnings, and taken through
// unpack and pack by the real program.
const std::wstring kTestsFolder = WindowsPathOf(SAMPLE_TESTS_UNIX_FOLDER);

std::vector<std::wstring> PackedSampleNames() { return FilesIn(kTestsFolder, L"*.tst"); }

// Drops the four characters of ".tst"; a shorter name would make the unsigned length wrap.
std::wstring WithoutExtension(const std::wstring& name) { return name.substr(0, name.size() - 4); }

TEST(SampleTests, TheSamplesArePacked)
{
    for (const wchar_t* name :
         {L"Арифметика.tst", L"Столицы государств.tst", L"Геометрические фигуры.tst", L"Русская литература.tst",
          L"Разные виды вопросов.tst"})
        EXPECT_TRUE(FileExists(kTestsFolder + name)) << testing::PrintToString(std::wstring(name));
}

TEST(SampleTests, EachLoadsAsATestNamedLikeItsFileWithoutWarnings)
{
    for (const std::wstring& name : PackedSampleNames()) {
        SCOPED_TRACE(testing::PrintToString(name));
        const std::wstring text = ReadEncipheredFile(kTestsFolder + name);
        XmlEnumerator enumerator;
        enumerator.LoadText(text);
        XmlElement root;
        ASSERT_TRUE(enumerator.GetRoot(root));
        EXPECT_EQ(root.name, L"Test");
        EXPECT_EQ(root.GetAttribute(L"Name"), WithoutExtension(name));
        // The outline and the scan must come from the same text, since the scan supplies the
        // places of the elements the parser delivers.
        const TestOutline outline = ReadTestOutline(enumerator, ScanSource(text));
        EXPECT_GE(outline.questions.size(), 5u);
        EXPECT_LE(outline.questions.size(), 10u);
        EXPECT_EQ(FindWarnings(outline, kTestsFolder, ProbePicture, WindowHeightRule()), std::vector<std::wstring>());
    }
}

TEST(SampleTests, UnpackThenPackGivesTheSameBytes)
{
    for (const std::wstring& name : PackedSampleNames()) {
        SCOPED_TRACE(testing::PrintToString(name));
        // A folder for each sample keeps one round trip from reading what another wrote.
        TempFolder folder;
        const std::wstring plain = folder / L"тест.xml";
        const std::wstring repacked = folder / name;
        // Fatal on failure, because packing reads the file that unpacking writes.
        ASSERT_EQ(RunTestpackProcess({L"unpack", kTestsFolder + name, plain}).status, 0u);
        ASSERT_EQ(RunTestpackProcess({L"pack", plain, repacked}).status, 0u);
        EXPECT_EQ(ReadBytes(repacked), ReadBytes(kTestsFolder + name));
    }
}

}  // namespace
