// The editor's files: every sample test opened and saved untouched keeps its bytes, an
// edited one reads back as edited, a refused or failed save leaves the old file whole, and
// banks and sources open as Testpack reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "editor/QuestionEdits.h"
#include "editor/TestFiles.h"
#include "editor/TestTree.h"
#include "tests/support/ConsoleProgram.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

// File names are appended to this path directly, so it has to end with a separator.
const std::wstring kSamples = WindowsPathOf(SAMPLE_TESTS_UNIX_FOLDER);

// Gives bare names without the folder; the tests put kSamples before them to read a sample.
std::vector<std::wstring> Samples() { return FilesIn(kSamples, L"*.tst"); }

std::string Utf8Bom(const std::string& text) { return "\xEF\xBB\xBF" + text; }

TEST(TestFiles, EverySampleOpenedAndSavedUntouchedKeepsItsBytesAsTestAndAsSource)
{
    // With no samples the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(Samples().empty());
    for (const std::wstring& name : Samples()) {
        SCOPED_TRACE(testing::PrintToString(name));
        const TempFolder folder;
        const std::wstring copy = folder / name;
        // The test saves over the file it opens, so it works on a copy and the sample stays fit to
        // compare with.
        WriteBytes(copy, ReadBytes(kSamples + name));
        const OpenedTest opened = OpenTest(copy);
        EXPECT_EQ(opened.path, copy);
        SaveTest(TextToSave(opened.tree, opened), copy, TestFormat::Packed);
        EXPECT_EQ(ReadBytes(copy), ReadBytes(kSamples + name));

        // As its source, it is what Testpack unpacks, and that opens as the same test.
        const std::wstring source = folder / L"тест.xml";
        // The format is taken from the path here: the .xml ending has to give Source, which the
        // reopened file confirms below.
        SaveTest(TextToSave(opened.tree, opened), source, FormatOfPath(source));
        const OpenedTest reopened = OpenTest(source);
        EXPECT_EQ(reopened.format, TestFormat::Source);
        EXPECT_EQ(reopened.tree, opened.tree);
        EXPECT_EQ(reopened.text, opened.text);
    }
}

TEST(TestFiles, AnEditedTestReadsBackAsEditedWithWhatTheEditorDoesNotShow)
{
    const TempFolder folder;
    const std::wstring path = folder / L"т.xml";
    // Extra, Note and the Unknown element with its child have to survive a save, while the XML
    // comment and the indentation are what the rewriting loses and the note has to announce.
    WriteBytes(path, Utf8Bom("<Test Name=\"Т\" Extra=\"оставить\">\n"
                             "  <!-- заметка -->\n"
                             "  <Question Text=\"а\" RightAnswer=\"1\" Note=\"x\"><Answer Text=\"1\"/><Answer Text=\"2\"/></Question>\n"
                             "  <Unknown Value=\"1\"><Inner/></Unknown>\n"
                             "</Test>\n"));
    const OpenedTest opened = OpenTest(path);
    EXPECT_EQ(LayoutChangeNote(opened),
              std::optional<std::wstring>(L"файл записан заново, по строке на элемент: отступы и порядок атрибутов в нём "
                                          L"теперь другие, содержание теста то же; комментарии XML из файла удалены"));
    TestNode edited = opened.tree;
    // An XML parser turns raw line breaks and tabs inside an attribute into spaces, so this value
    // reads back equal only if they are written as character references, besides the escaped
    // quote, brackets and ampersand.
    QuestionAt(edited, 0).attributes[L"Text"] = L"Кавычки \" и <теги> & переводы\r\nстрок\tи табуляции";
    const std::wstring text = TextToSave(edited, opened);
    // A changed tree is composed anew; the text that was read is not reused.
    EXPECT_EQ(text, ComposeTestText(edited));
    SaveTest(text, path, TestFormat::Source);
    const OpenedTest reopened = OpenTest(path);
    EXPECT_EQ(reopened.tree, edited);
    EXPECT_EQ(reopened.tree.Value(L"Extra"), L"оставить");
    // The XML comment makes no node, so the question is child 0 and Unknown is child 1.
    EXPECT_EQ(reopened.tree.children[1].children[0].name, L"Inner");
    // The editor's own layout is kept as it is.
    EXPECT_EQ(LayoutChangeNote(reopened), std::nullopt);
}

TEST(TestFiles, ARefusedOrFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const TempFolder folder;
    const std::wstring path = folder / L"т.tst";
    WriteBytes(path, ReadBytes(kSamples + Samples().front()));
    const std::string before = ReadBytes(path);
    OpenedTest opened = OpenTest(path);
    TestNode broken = opened.tree;
    // The empty question text is what gets both saves below refused.
    QuestionAt(broken, 0).attributes[L"Text"] = L"";
    EXPECT_THROW(SaveTest(TextToSave(broken, opened), path, TestFormat::Packed), CError);
    // This target does not exist yet, and the listing at the end shows that the refusal did not
    // create it.
    EXPECT_THROW(SaveTest(TextToSave(broken, opened), folder / L"т.xml", TestFormat::Source), CError);
    // A folder that is not there cannot take the file.
    EXPECT_THROW(SaveTest(TextToSave(opened.tree, opened), folder / L"нет\\т.tst", TestFormat::Packed), CError);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FilesIn(folder.Path(), L"*"), std::vector<std::wstring>{L"т.tst"});
}

TEST(TestFiles, TheStampChangesWhenAnotherSaveWritesTheFile)
{
    const TempFolder folder;
    const std::wstring path = folder / L"т.tst";
    EXPECT_EQ(StampOf(path), std::nullopt);
    WriteBytes(path, ReadBytes(kSamples + Samples().front()));
    const OpenedTest opened = OpenTest(path);
    EXPECT_EQ(opened.stamp, StampOf(path));
    // The two added spaces make the bytes differ even when the folder holds a single sample, whose
    // front and back are the same file.
    WriteBytes(path, ReadBytes(kSamples + Samples().back()) + "  ");
    EXPECT_NE(opened.stamp, StampOf(path));
}

TEST(TestFiles, ABankOpensAsANewTestNamedAfterItsFileAndATextThatIsNoTestIsRefused)
{
    const TempFolder folder;
    const std::wstring bank = folder / L"Животные.txt";
    WriteBytes(bank, "::Кит:: Кто млекопитающее? {~Окунь =Дельфин}\n\n::Эссе:: Расскажите о китах. {}\n");
    const OpenedTest opened = OpenTest(bank);
    EXPECT_TRUE(opened.path.empty());
    EXPECT_EQ(opened.tree.Value(L"Name"), L"Животные");
    ASSERT_EQ(CountQuestions(opened.tree), 1u);
    // Right answers count from 1: Окунь is 1 and Дельфин, marked with =, is 2. The essay with its
    // empty braces gives no question, hence the count of one.
    EXPECT_EQ(QuestionAt(opened.tree, 0).Value(L"RightAnswer"), L"2");
    EXPECT_FALSE(opened.notes.empty());

    const std::wstring broken = folder / L"сломан.xml";
    // A bare ampersand is not well-formed XML, so the parser itself has to refuse the text and
    // tell the line.
    WriteBytes(broken, "<Test Name=\"Т\"><Question Text=\"a & b\" RightAnswer=\"1\"/></Test>");
    try {
        OpenTest(broken);
        ADD_FAILURE() << "opened";
    } catch (const CError& error) {
        EXPECT_NE(error.GetFullText().find(L"строка 1"), std::wstring::npos) << testing::PrintToString(error.GetFullText());
    }
}

}  // namespace
