// Damaged and unusual test files through the real loader: each one is loaded or
// refused with the loader's one message, and leaves nothing behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/Test.h"
#include "model/TestLoader.h"
#include "tests/robustness/InputRun.h"
#include "tests/robustness/Mutations.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// Three questions, which SetUp counts on. Among them are an answer with only an image, a question
// without answers, and elements such as Hint between the answers.
const std::wstring kValidTest = LR"(<?xml version="1.0" encoding="UTF-8"?>
<Test Name="География &amp; история">
	<Info Author="Иванов"><Note/></Info>
	<Question Text="Столица Франции?" RightAnswer="2">
		<Answer Text="Лион"/>
		<Answer Text="Париж" Image="pics\paris.bmp"/>
		<Hint Text="Город на Сене"/>
		<Answer Image="moscow.bmp"/>
	</Question>
	<Question Text="2 + 2 = ?" RightAnswer="1">
		<Answer Text="4"/>
		<Answer Text="5"/>
	</Question>
	<Question Text="Пустой вопрос" RightAnswer="0"/>
</Test>
)";

// The path must be spelled just as it is given to the loader, because the message repeats it.
std::wstring LoadFailureText(const std::wstring& path)
{
    return L"Не удается загрузить конфигурационные данные из файла: \"" + path + L"\". ";
}

struct LoadedTest {
    InputRun run;
    std::size_t questions = 0;
};

// `held`: what the process held before, as RunInput takes it.
LoadedTest LoadTestFile(const std::wstring& path, HeldResources& held)
{
    LoadedTest loaded;
    loaded.run = RunInput(
        LoadFailureText(path),
        [&] {
            Test test;
            TestLoader::LoadTest(path, test);
            // This is reached for refused files too: the table below expects 1 or 2 questions from
            // some of them, so the loader returns after its message and leaves in place what it
            // had read by then.
            loaded.questions = test.Questions.size();
        },
        held);
    return loaded;
}

// For a single file; a loop over many inputs counts the resources once and uses the overload
// above.
LoadedTest LoadTestFile(const std::wstring& path)
{
    HeldResources held = TakeHeldResources();
    return LoadTestFile(path, held);
}

void ExpectLoadedOrReported(const char* family, const std::wstring& path, const std::vector<MutatedFile>& inputs)
{
    HeldResources held = TakeHeldResources();
    for (const MutatedFile& input : inputs) {
        WriteBytes(path, input.bytes);
        const InputRun run = LoadTestFile(path, held).run;
        // Recorded before the check, so that a faulty input shows in the summary as well as in the
        // failure.
        Record(family, run.outcome);
        EXPECT_TRUE(run.outcome == Outcome::Loaded || run.outcome == Outcome::Reported)
            << input.name << ": " << run.detail;
    }
}

class TestFileInputs : public testing::Test {
protected:
    // Without this, a loader that refused everything would pass the campaigns, since a refusal is
    // an accepted outcome there.
    void SetUp() override
    {
        WriteBytes(m_path, EncipheredBytes(kValidTest));
        const LoadedTest first = LoadTestFile(m_path);
        ASSERT_EQ(first.run.outcome, Outcome::Loaded) << BoxTexts(first.run);
        ASSERT_EQ(first.questions, 3u);
    }

    // Must stay declared before m_path, which is built from it.
    TempFolder m_folder;
    const std::wstring m_path = m_folder / L"input.tst";
};

// The campaign runs in parts of their own seeds, so that the parts can run side by side
// in several test programs; the first part also holds every fixed kind of damage.
class TestFileCampaign : public TestFileInputs, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(TestFileCampaign, DamagedBytesAreLoadedOrReported)
{
    // Only part 0 takes ByteMutations, with the seed 1001. Part 1 gets 1001 + 7919 = 8920, so no
    // two parts repeat the same random damage.
    const std::uint32_t part = GetParam();
    const std::string bytes = EncipheredBytes(kValidTest);
    ExpectLoadedOrReported("test files, damaged bytes", m_path,
                           part == 0 ? ByteMutations(bytes, 1001) : SeededByteMutations(bytes, 1001 + 7919 * part));
}

TEST_P(TestFileCampaign, DamagedTextIsLoadedOrReported)
{
    // Damages the plain text instead of the enciphered bytes; part 3 gets the seed 2002 + 23757 =
    // 25759.
    ExpectLoadedOrReported("test files, damaged text", m_path, TextMutations(kValidTest, 2002 + 7919 * GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Parts, TestFileCampaign, testing::Range<std::uint32_t>(0, kCampaignParts));

std::wstring Repeated(const std::wstring& piece, std::size_t times)
{
    std::wstring text;
    // The final length is known, so the text is allocated once even for a hundred thousand pieces.
    text.reserve(piece.size() * times);
    for (std::size_t index = 0; index < times; ++index)
        text += piece;
    return text;
}

std::wstring Nested(const std::wstring& name, std::size_t depth, const std::wstring& inside = L"")
{
    // Nested(L"x", 2) gives <x><x></x></x>; `inside` goes between the innermost pair. The name is
    // repeated in the closing tags, so it must not carry attributes.
    return Repeated(L"<" + name + L">", depth) + inside + Repeated(L"</" + name + L">", depth);
}

// A complete question with one answer, so each copy put directly under the root adds exactly one
// to the expected count.
const std::wstring kQuestion = LR"(<Question Text="q" RightAnswer="1"><Answer Text="a"/></Question>)";

// The children go in as they are, so callers can place text, comments or broken structure directly
// under the root.
std::wstring TestOf(const std::wstring& children) { return L"<Test Name=\"T\">" + children + L"</Test>"; }

// What a structural case must come to; absent fields may be either.
struct StructureCase {
    // Doubles as the name of the test case, so it must be unique and free of spaces and
    // punctuation.
    const char* title;
    std::wstring text;
    // When absent, the test still demands that the file is either loaded or reported; only the
    // choice between them is open.
    std::optional<Outcome> outcome;
    // For a refused file this is the number of questions kept from before the place of the
    // refusal.
    std::optional<std::size_t> questions;
};

// Keeps GoogleTest from dumping the row itself, whose text can be a megabyte long.
void PrintTo(const StructureCase& row, std::ostream* out) { *out << row.title; }

std::vector<StructureCase> StructureCases()
{
    // 1 << 20 is 1,048,576 characters, more than any fixed buffer of ordinary size would take.
    const std::wstring megabyte(1 << 20, L'ж');
    // The counts show where reading stops. A comment after two questions leaves 2, one between
    // them leaves 1, and text among the answers of the only question leaves 0, because that
    // question was not finished. Comments inside an answer or a skipped element do no harm.
    // Questions within an unknown element are not counted, and what follows a NUL character is not
    // read, so the junk there causes no refusal.
    return {
        // The parser may refuse a depth beyond its limit; the walk never descends there.
        {"DeepNestingInASkippedElement", TestOf(Nested(L"x", 100000) + kQuestion), std::nullopt, std::nullopt},
        {"DeepNestingInsideAnAnswer",
         TestOf(L"<Question Text=\"q\" RightAnswer=\"1\"><Answer Text=\"a\">" + Nested(L"y", 100000) +
                L"</Answer></Question>"),
         std::nullopt, std::nullopt},
        {"DeepNestingOfQuestions",
         TestOf(Repeated(L"<Question Text=\"q\" RightAnswer=\"1\">", 5000) + Repeated(L"</Question>", 5000)),
         std::nullopt, std::nullopt},
        {"ModerateNestingIsSkipped", TestOf(Nested(L"x", 200) + kQuestion), Outcome::Loaded, 1},
        {"HundredThousandQuestions", TestOf(Repeated(kQuestion, 100000)), Outcome::Loaded, 100000},
        {"HundredThousandAnswers",
         TestOf(L"<Question Text=\"q\" RightAnswer=\"1\">" + Repeated(L"<Answer Text=\"a\"/>", 100000) +
                L"</Question>"),
         Outcome::Loaded, 1},
        {"MegabyteTestName", L"<Test Name=\"" + megabyte + L"\">" + kQuestion + L"</Test>", Outcome::Loaded, 1},
        {"MegabyteQuestionText",
         TestOf(L"<Question Text=\"" + megabyte + L"\" RightAnswer=\"1\"><Answer Text=\"a\"/></Question>"),
         Outcome::Loaded, 1},
        {"MegabyteRightAnswer", TestOf(L"<Question Text=\"q\" RightAnswer=\"" + std::wstring(1 << 20, L'9') + L"\"/>"),
         Outcome::Loaded, 1},
        {"MegabyteUnknownAttribute", TestOf(L"<Question Text=\"q\" RightAnswer=\"1\" X=\"" + megabyte + L"\"/>"),
         Outcome::Loaded, 1},
        {"ThousandsOfAttributes",
         TestOf(L"<Question Text=\"q\" RightAnswer=\"1\"" + [] {
             // Numbered names from a0 to a4999, because XML does not allow the same attribute
             // twice in one element; equal names would test a refusal instead of the amount.
             std::wstring attributes;
             for (int index = 0; index < 5000; ++index)
                 attributes += L" a" + std::to_wstring(index) + L"=\"v\"";
             return attributes;
         }() + L"/>"),
         Outcome::Loaded, 1},
        {"UnknownElementsEverywhere",
         L"<Test Name=\"T\"><U/><Question Text=\"q\" RightAnswer=\"2\"><U/><Answer Text=\"a\"><U/></Answer><U/>"
         L"<Answer Text=\"b\"/><U><Answer Text=\"c\"/></U></Question><U><Question Text=\"x\" RightAnswer=\"1\"/></U>"
         L"</Test>",
         Outcome::Loaded, 1},
        {"CommentsBeforeAndAfterTheRoot", L"<!-- a --><?pi x?>" + TestOf(kQuestion) + L"<!-- b -->", Outcome::Loaded, 1},
        {"CommentFirstInTest", TestOf(L"<!-- c -->" + kQuestion), Outcome::Reported, 0},
        {"CommentBetweenQuestions", TestOf(kQuestion + L"<!-- c -->" + kQuestion), Outcome::Reported, 1},
        {"CommentLastInTest", TestOf(kQuestion + kQuestion + L"<!-- c -->"), Outcome::Reported, 2},
        {"CommentAmongAnswers",
         TestOf(kQuestion + L"<Question Text=\"q\" RightAnswer=\"1\"><!-- c --><Answer Text=\"a\"/></Question>"),
         Outcome::Reported, 1},
        {"CommentInsideAnAnswer",
         TestOf(L"<Question Text=\"q\" RightAnswer=\"1\"><Answer Text=\"a\"><!-- c --></Answer></Question>"),
         Outcome::Loaded, 1},
        {"CommentInsideASkippedElement", TestOf(L"<U><!-- c --></U>" + kQuestion), Outcome::Loaded, 1},
        {"TextFirstInTest", TestOf(L"text" + kQuestion), Outcome::Reported, 0},
        {"TextBetweenQuestions", TestOf(kQuestion + L"text" + kQuestion), Outcome::Reported, 1},
        {"TextAmongAnswers",
         TestOf(L"<Question Text=\"q\" RightAnswer=\"1\"><Answer Text=\"a\"/>text</Question>"), Outcome::Reported, 0},
        {"TextInsideAnAnswer",
         TestOf(L"<Question Text=\"q\" RightAnswer=\"1\"><Answer Text=\"a\">text</Answer></Question>"),
         Outcome::Loaded, 1},
        {"CDataBetweenQuestions", TestOf(kQuestion + L"<![CDATA[x]]>" + kQuestion), Outcome::Reported, 1},
        {"CharacterReferenceAsText", TestOf(kQuestion + L"&#x41;"), Outcome::Reported, 1},
        {"ProcessingInstructionAmongQuestions", TestOf(kQuestion + L"<?pi data?>" + kQuestion), std::nullopt,
         std::nullopt},
        {"NoRoot", L"<!-- only a comment -->", Outcome::Reported, 0},
        {"TwoRoots", TestOf(kQuestion) + TestOf(kQuestion), Outcome::Reported, 0},
        {"NulInsideTheText", TestOf(kQuestion) + std::wstring(1, L'\0') + L"<junk", Outcome::Loaded, 1},
        {"OnlyANul", std::wstring(1, L'\0'), Outcome::Reported, 0},
    };
}

// SetUp has already loaded the valid file from the same path, so each case overwrites it with its
// own text.
class TestFileStructure : public TestFileInputs, public testing::WithParamInterface<StructureCase> {};

TEST_P(TestFileStructure, EndsAsItMust)
{
    const StructureCase& row = GetParam();
    WriteBytes(m_path, EncipheredBytes(row.text));
    const LoadedTest loaded = LoadTestFile(m_path);
    Record("test files, structure", loaded.run.outcome);
    // Checked for each row, also where the table leaves the outcome open: a crash, a leak or a
    // wrong message fails here.
    EXPECT_TRUE(loaded.run.outcome == Outcome::Loaded || loaded.run.outcome == Outcome::Reported)
        << loaded.run.detail;
    if (row.outcome) {
        EXPECT_EQ(loaded.run.outcome, *row.outcome) << BoxTexts(loaded.run);
    }
    // A separate check, because a file can be refused as expected and still keep the wrong number
    // of questions.
    if (row.questions) {
        EXPECT_EQ(loaded.questions, *row.questions);
    }
}

// Without the name function the cases would be numbered, and adding a row in the middle would
// rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, TestFileStructure, testing::ValuesIn(StructureCases()),
                         [](const testing::TestParamInfo<StructureCase>& info) { return info.param.title; });

}  // namespace
