/*
 * Runs Results against real enciphered statistics files in the program folder and checks the
 * stored text or bytes, the runs held in memory and the message boxes shown. Signing in reads the
 * user's file, AddTry holds new runs in memory, and Save, or the destructor, merges them with what
 * the file holds by then. Many tests therefore put a session in an inner block and look at the
 * file after the block has closed. The fixture supplies the user, the path and the catcher of
 * boxes that the tests share. A damaged file is moved to a name ending in .unreadable before a new
 * one takes its place, and a session without new runs writes nothing.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "common/LockFile.h"
#include "common/Numbers.h"
#include "common/TextEncoding.h"
#include "model/ProcessObjects.h"
#include "model/Results.h"
#include "model/StatisticsNames.h"
#include "model/StatisticsText.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/StatisticsUser.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

// The first line of a saved file. It names UTF-8, although the file holds two-byte units, as the
// byte checks in SaveWritesTheComposedTextEnciphered show.
const std::wstring kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The expected load message: the path in quotes, then the full text that CError gives for the
// code.
std::wstring LoadFailure(const std::wstring& path, std::uint32_t code)
{
    return L"Не удается загрузить данные пользователя из файла: \"" + path + L"\". " + CError(code).GetFullText();
}

std::wstring CodeOfSignIn(Results& results, const std::wstring& name)
{
    try {
        results.SignIn(name);
    } catch (const CError& error) {
        // The cast keeps the bits, so a code with its top bit set becomes a negative number and is
        // still compared as its plain hexadecimal digits, such as 80070057.
        return IntToText(static_cast<std::int32_t>(error.Code()), 16);
    }
    return L"none";
}

// Each test has a user of its own, whose files in the program folder are removed
// before and after it.
class StatisticsFileTest : public testing::Test {
protected:
    std::wstring StoredText() const { return ReadEncipheredFile(path); }
    std::wstring SaveFailure(const std::wstring& text) const;

    // Must stand before user and path, which are references to its fields: members are initialised
    // in the order of declaration.
    const StatisticsUser owner{L"results-user-"};
    const std::wstring& user = owner.name;
    const std::wstring& path = owner.path;
    // Lives until the test body has ended, so the box of a save made by a Results destroyed at the
    // end of the body is still caught.
    MessageBoxCatcher boxes;
};

}  // namespace

TEST_F(StatisticsFileTest, UserWithoutFileAndRunsLeavesNoFile)
{
    {
        Results results;
        results.SignIn(user);
        // Asking about a test that was never run gives 0 and must not count as something to save,
        // or the file would appear when the block closes.
        EXPECT_EQ(results.GetTryCount(L"Any"), 0u);
    }
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(boxes.Boxes().empty());
    // The program's global results stay at their default name and empty: the session above works
    // on its own object alone.
    EXPECT_EQ(g_results.userName, L"User Name");
    EXPECT_TRUE(g_results.tries.empty());
}

TEST_F(StatisticsFileTest, SaveWritesTheComposedTextEnciphered)
{
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"Физика", 2, 5);
        results.AddTry(L"Физика", 4, 6);
        results.AddTry(L"A & B", 1, 3);
    }
    // Tests come out sorted by name, so "A & B" stands first although it was added last, and runs
    // keep the order in which they were added. The question count is the latest one given: 5 and
    // then 6 for the second test gives 6.
    const std::wstring expected = kDeclaration +
                                  L"<Statistics>\r\n"
                                  L"\t<Test Name=\"A &amp; B\" QuestionNumber=\"3\">\r\n"
                                  L"\t\t<Try RightAnswers=\"1\" />\r\n"
                                  L"\t</Test>\r\n"
                                  L"\t<Test Name=\"Физика\" QuestionNumber=\"6\">\r\n"
                                  L"\t\t<Try RightAnswers=\"2\" />\r\n"
                                  L"\t\t<Try RightAnswers=\"4\" />\r\n"
                                  L"\t</Test>\r\n"
                                  L"</Statistics>\r\n";
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes, EncipheredBytes(expected));
    // The file starts with "<?" in two-byte units, low byte first, without a byte order mark;
    // these four bytes read the same enciphered as plain.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x3C\x00\x3F\x00", 4));
    EXPECT_EQ(bytes.size() % 2, 0u);
    // The listing would also show a lock or a set-aside copy named after the user; after a good
    // save the statistics file stands alone.
    EXPECT_EQ(FilesIn(GetProgramFolder(), user + L"*"), std::vector<std::wstring>{user + L".res"});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, LoadedStatisticsAreWrittenBackIdentically)
{
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"<\"Quoted\" & 'tagged'>", 3, 4);
        results.AddTry(L"Алгебра", 0, 9);
        // Differs from the name before it in the case of one letter and must stay a separate test,
        // with its own runs and question count.
        results.AddTry(L"алгебра", 9, 9);
    }
    const std::string written = ReadBytes(path);
    {
        Results results;
        results.SignIn(user);
        // Quotes, ampersand and angle brackets were escaped in the file and must come back as the
        // very same key, or the learner's earlier runs would not be found under the test's name.
        EXPECT_EQ(results.GetTryCount(L"<\"Quoted\" & 'tagged'>"), 1u);
        EXPECT_EQ(results.GetTryCount(L"Алгебра"), 1u);
        EXPECT_EQ(results.questionNumbers.at(L"алгебра"), 9);
    }
    // This session added no run, and the file must come through it byte for byte.
    EXPECT_EQ(ReadBytes(path), written);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, NamesWithTabsAndLineBreaksKeepTheirRuns)
{
    // An XML parser turns a raw tab or line break in an attribute into a space. These names
    // survive only if they are written as character references, and the third would otherwise
    // become a single space.
    const std::wstring names[] = {L"Tab\tName", L"Two\r\nLines", L"\n", L"Tab\t and space"};
    {
        Results results;
        results.SignIn(user);
        for (const std::wstring& name : names)
            results.AddTry(name, 1, 2);
    }
    Results results;
    results.SignIn(user);
    for (const std::wstring& name : names)
        EXPECT_EQ(results.GetTryCount(name), 1u) << testing::PrintToString(name);
    // As many tests as names: no two have merged and no name has come back in a second spelling.
    EXPECT_EQ(results.tries.size(), std::size(names));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, RawTabsAndLineBreaksOfEarlierFilesStillReadAsSpaces)
{
    // The name holds a raw tab and a raw CRLF. Parsing makes the CRLF one line break first and
    // then a space, so the tab and the CRLF give one space each: "Tab Name End".
    WriteEncipheredFile(path, kDeclaration + L"<Statistics><Test Name=\"Tab\tName\r\nEnd\" QuestionNumber=\"2\">"
                                             L"<Try RightAnswers=\"1\"/></Test></Statistics>");
    Results results;
    results.SignIn(user);
    EXPECT_EQ(results.GetTryCount(L"Tab Name End"), 1u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, ReadsWhatAnEditedFileMayHold)
{
    // Other element names, merged duplicates, an empty test, a number with leading zeros
    // and further attributes, in the reader's own layout.
    WriteEncipheredFile(path, kDeclaration +
                                  L"<Statistics Extra=\"1\"><Quiz Name=\"B\" QuestionNumber=\"5\" Mark=\"2\">"
                                  L"<Try RightAnswers=\"0\"/><Attempt RightAnswers=\"8\"/><Try RightAnswers=\"007\"/>"
                                  L"</Quiz><Test Name=\"Empty\" QuestionNumber=\"7\"/>"
                                  L"<Test Name=\"B\" QuestionNumber=\"3\"><Try RightAnswers=\"2\"/></Test></Statistics>");
    {
        Results results;
        results.SignIn(user);
        // Guards the at() below, which throws when the name is missing.
        ASSERT_EQ(results.tries.count(L"B"), 1u);
        const std::vector<TryRecord>& runs = results.tries.at(L"B");
        // The first B gives 0 and 7: its element Attempt is not a Try and is passed over, so the 8
        // is not a run. The second B adds its 2 at the end, which makes three.
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[0].rightAnswers, 0);
        EXPECT_EQ(runs[1].rightAnswers, 7);
        EXPECT_EQ(runs[2].rightAnswers, 2);
        // The later of two elements with one name decides the question count, here 3 over 5.
        EXPECT_EQ(results.questionNumbers.at(L"B"), 3);
        EXPECT_EQ(results.GetTryCount(L"Empty"), 0u);
        // A test without runs still gets an entry, which is why the save below writes it back with
        // its question count.
        EXPECT_EQ(results.tries.count(L"Empty"), 1u);
        results.AddTry(L"B", 1, 3);
    }
    // The save writes its own layout: Quiz becomes Test, the two B elements become one, 007
    // becomes 7, and the attributes Extra and Mark and the element Attempt are gone. The run added
    // in the session stands last.
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n"
                                L"\t<Test Name=\"B\" QuestionNumber=\"3\">\r\n"
                                L"\t\t<Try RightAnswers=\"0\" />\r\n"
                                L"\t\t<Try RightAnswers=\"7\" />\r\n"
                                L"\t\t<Try RightAnswers=\"2\" />\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n"
                                L"\t</Test>\r\n"
                                L"\t<Test Name=\"Empty\" QuestionNumber=\"7\">\r\n"
                                L"\t</Test>\r\n"
                                L"</Statistics>\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A number written otherwise than the program writes numbers (a file edited by hand, or
// damaged) is never read as some other number, which the next save would write back as
// a number of a run it did not make: the file counts as damaged, with the load message,
// and the save sets it aside whole and keeps what was read before the fault.
TEST_F(StatisticsFileTest, NumbersNotAsTheProgramWritesThemMakeTheFileDamaged)
{
    struct Case {
        const wchar_t* attribute;
        const wchar_t* value;
    };
    // Each value replaces one attribute of an otherwise good file. 2147483648 is one more than a
    // signed 32-bit number holds, and 4294967293 would wrap round to -3. The program writes no
    // trailing zeros, so 1.50 is refused, and a backslash in Responses must be followed by a
    // character that needs escaping.
    const Case cases[] = {
        {L"RightAnswers", L"-3"},         {L"RightAnswers", L"abc"},        {L"RightAnswers", L""},
        {L"RightAnswers", L" 2"},         {L"RightAnswers", L"+2"},         {L"RightAnswers", L"2 "},
        {L"RightAnswers", L"2147483648"}, {L"RightAnswers", L"4294967293"}, {L"Seconds", L"-5"},
        {L"Seconds", L"1e9"},             {L"Seconds", L"x"},               {L"QuestionNumber", L"-2"},
        {L"QuestionNumber", L"x5"},       {L"QuestionNumber", L" 7"},       {L"Answers", L"1:a 2:1"},
        {L"Answers", L"1:-1"},            {L"Answers", L"1:2 "},            {L"Points", L"1.50"},
        {L"Points", L"-1"},               {L"Points", L"1,5"},              {L"MaxPoints", L"-1"},
        {L"MaxPoints", L"2.5"},           {L"Responses", L"a\\"},         {L"Responses", L"\\a"},
    };
    // A whole test ahead of the damaged one, so that the result shows whether the part read before
    // the fault is kept.
    const std::wstring before = L"<Statistics><Test Name=\"A\" QuestionNumber=\"2\"><Try RightAnswers=\"1\"/></Test>";
    for (const Case& test : cases) {
        SCOPED_TRACE(TextToUtf8(std::wstring(test.attribute) + L"=\"" + test.value + L"\"", false));
        std::map<std::wstring, std::wstring> values = {{L"QuestionNumber", L"3"}, {L"RightAnswers", L"2"},
                                                       {L"Seconds", L"40"},       {L"Answers", L"1:1"},
                                                       {L"Points", L"1.5"},       {L"MaxPoints", L"2"},
                                                       {L"Responses", L"2,1"}};
        // Puts the one bad value over a good one; the others stay valid, so the fault can come
        // from nowhere else.
        values[test.attribute] = test.value;
        WriteEncipheredFile(path, before + L"<Test Name=\"B\" QuestionNumber=\"" + values[L"QuestionNumber"] +
                                      L"\"><Try RightAnswers=\"" + values[L"RightAnswers"] + L"\" Seconds=\"" +
                                      values[L"Seconds"] + L"\" Answers=\"" + values[L"Answers"] + L"\" Points=\"" +
                                      values[L"Points"] + L"\" MaxPoints=\"" + values[L"MaxPoints"] +
                                      L"\" Responses=\"" + values[L"Responses"] + L"\"/></Test></Statistics>");
        // Kept to prove later that the file was set aside unchanged, and not composed again.
        const std::string damaged = ReadBytes(path);
        boxes.Clear();
        {
            Results results;
            results.SignIn(user);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, LoadFailure(path, static_cast<std::uint32_t>(E_FAIL)));
            // Without a new run the session would write nothing, and the damaged file would stay
            // where it is.
            results.AddTry(L"A", 2, 2);
        }
        EXPECT_EQ(boxes.Boxes().size(), 1u) << "the save says nothing more";
        EXPECT_EQ(ReadBytes(path + L".unreadable"), damaged);
        // The test whose run held the fault was read up to it.
        const std::wstring readOfB = std::wstring(test.attribute) == L"QuestionNumber"
                                         ? L""
                                         : L"\t<Test Name=\"B\" QuestionNumber=\"3\">\r\n\t</Test>\r\n";
        // A bad question count stops the reading before B is recorded, so B is missing. A bad
        // value in its run leaves B with its count of 3 and no runs. A has the run that was read
        // and then the new one.
        EXPECT_EQ(StoredText(), kDeclaration + L"<Statistics>\r\n\t<Test Name=\"A\" QuestionNumber=\"2\">\r\n"
                                               L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"2\" />\r\n"
                                               L"\t</Test>\r\n" +
                                    readOfB + L"</Statistics>\r\n");
        // Also removes the copy that was set aside. With it still there, the next case's copy
        // would get the name ending in .unreadable-2, and the check of the first name would read
        // old bytes.
        for (const std::wstring& name : FilesIn(GetProgramFolder(), user + L".res*"))
            DeleteFileW((GetProgramFolder() + name).c_str());
    }
}

// A file with dated runs and one of the older kind: the new runs are read with their
// date, duration and answers, and every later save keeps each run as it was.
TEST_F(StatisticsFileTest, RunsKeepTheirDateDurationAndAnswersAndOlderRunsStayWithout)
{
    const std::wstring older = L"\t\t<Try RightAnswers=\"2\" />\r\n";
    const std::wstring dated =
        L"\t\t<Try RightAnswers=\"1\" Date=\"2026-12-26T10:15:00\" Seconds=\"95\" Answers=\"2:1 1:3\" />\r\n";
    WriteEncipheredFile(path, kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"2\">\r\n" + older +
                                  dated + L"\t</Test>\r\n</Statistics>\r\n");
    // The fields are right answers, date, seconds and the given answers as pairs; the pairs {1, 1}
    // and {2, 0} are stored as "1:1 2:0".
    const TryRecord added{2, L"2026-12-27T09:00:01", 30, std::vector<GivenAnswer>{{1, 1}, {2, 0}}};
    // The last field marks a run that was left. It is stored as Left="1", and a run that was not
    // left has no such attribute.
    const TryRecord left{1, L"2026-12-27T09:05:00", 12, std::vector<GivenAnswer>{{1, 1}, {2, 0}}, true};
    {
        Results results;
        results.SignIn(user);
        ASSERT_EQ(results.tries[L"T"].size(), 2u);
        // The older run equals a record with nothing but its right answers: no date, duration or
        // answers are made up for it.
        EXPECT_EQ(results.tries[L"T"][0], TryRecord{2});
        // The answers keep the order of the file, "2:1 1:3", and are not sorted by their first
        // number.
        EXPECT_EQ(results.tries[L"T"][1],
                  (TryRecord{1, L"2026-12-26T10:15:00", 95, std::vector<GivenAnswer>{{2, 1}, {1, 3}}}));
        results.AddTry(L"T", added, 2);
        results.AddTry(L"T", left, 2);
    }
    const std::wstring third =
        L"\t\t<Try RightAnswers=\"2\" Date=\"2026-12-27T09:00:01\" Seconds=\"30\" Answers=\"1:1 2:0\" />\r\n";
    const std::wstring fourth =
        L"\t\t<Try RightAnswers=\"1\" Date=\"2026-12-27T09:05:00\" Seconds=\"12\" Answers=\"1:1 2:0\" Left=\"1\" />\r\n";
    const std::wstring expected = kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"2\">\r\n" + older +
                                  dated + third + fourth + L"\t</Test>\r\n</Statistics>\r\n";
    EXPECT_EQ(StoredText(), expected);
    {
        Results results;
        results.SignIn(user);
        ASSERT_EQ(results.tries[L"T"].size(), 4u);
        // Compares whole records, so a field lost or altered on the way through the file shows
        // here.
        EXPECT_EQ(results.tries[L"T"][2], added);
        EXPECT_EQ(results.tries[L"T"][3], left);
    }
    EXPECT_EQ(StoredText(), expected) << "read and written again, unchanged";
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// The part of a test that the older reader knows. The defaulted comparison covers the three fields
// and lets whole lists be compared.
struct PlainTest {
    std::wstring name;
    std::int32_t questionNumber;
    std::vector<std::int32_t> rightAnswers;
    bool operator==(const PlainTest&) const = default;
};

// A reader of statistics as programs made before dated runs read them: every attribute
// looked up by its name, any other left alone.
std::vector<PlainTest> ReadByAttributeNames(const std::wstring& path)
{
    XmlEnumerator reader;
    reader.Load(path);
    XmlElement root;
    CheckState(reader.GetRoot(root) && root.name == L"Statistics");
    std::vector<PlainTest> tests;
    // The inner walk runs within the callback for its test, so tests.back() is the test that the
    // runs belong to.
    ForEachChild(reader, root, [&](const XmlElement& test) {
        tests.push_back({test.GetAttribute(L"Name"), test.GetIntAttribute(L"QuestionNumber"), {}});
        ForEachChild(reader, test, [&](const XmlElement& run) {
            // Children with another name are skipped before the attribute is asked for, as they
            // need not have one.
            if (run.name == L"Try")
                tests.back().rightAnswers.push_back(run.GetIntAttribute(L"RightAnswers"));
        });
    });
    return tests;
}

}  // namespace

TEST_F(StatisticsFileTest, AReaderOfTheOlderFormatReadsAFileWithDatedRuns)
{
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"Старый", 3, 4);
        results.AddTry(L"Новый", TryRecord{5, L"2026-12-26T10:15:00", 61, std::vector<GivenAnswer>{{1, 2}}}, 6);
        // A run with an empty list of answers is still a run, and the older reader must count it
        // with its 0.
        results.AddTry(L"Новый", TryRecord{0, L"2026-12-26T10:20:00", 600, std::vector<GivenAnswer>{}}, 6);
        // A left run reads there as a run with the right answers given before it was left.
        results.AddTry(L"Новый", TryRecord{2, L"2026-12-26T10:30:00", 20, std::vector<GivenAnswer>{{1, 2}, {2, 0}}, true},
                       6);
    }
    // The tests come in the order of their names in the file, not in the order they were added;
    // the three runs of the first give 5, 0 and 2.
    EXPECT_EQ(ReadByAttributeNames(path),
              (std::vector<PlainTest>{{L"Новый", 6, {5, 0, 2}}, {L"Старый", 4, {3}}}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Runs of other kinds than single choice keep what was given and the points; a file of
// them reads as before in a reader that knows none of that.
TEST_F(StatisticsFileTest, RunsKeepTheirResponsesAndPointsAndOlderReadersPassThemOver)
{
    const std::wstring older =
        L"\t\t<Try RightAnswers=\"1\" Date=\"2026-12-26T10:15:00\" Seconds=\"95\" Answers=\"2:1 1:0\" />\r\n";
    WriteEncipheredFile(path, kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"3\">\r\n" + older +
                                  L"\t</Test>\r\n</Statistics>\r\n");
    TryRecord kinds{2, L"2027-01-04T10:00:00", 50, std::vector<GivenAnswer>{{1, 2}, {3, 0}, {2, 0}}};
    // One response for each answer, in the same order. The first is empty, and the second holds
    // the separator, a backslash and the characters that XML escapes.
    kinds.responses = std::vector<std::wstring>{L"", L"Пётр|I \\ \"<&>\"", L"2,1,0"};
    kinds.points = 17.5;
    kinds.maxPoints = 20;
    TryRecord pointsOnly{1, L"2027-01-04T10:05:00", 9, std::vector<GivenAnswer>{{1, 1}}, true};
    // Not a number of two decimals, so the file holds 0.33 in its place.
    pointsOnly.points = 1.0 / 3;
    pointsOnly.maxPoints = 3;
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"T", kinds, 3);
        results.AddTry(L"T", pointsOnly, 3);
    }
    // Responses are joined with a bar, so the empty first one leaves a bar at the very start. A
    // bar or backslash inside a response gets a backslash before it, and then the XML escapes are
    // applied to the whole.
    const std::wstring expected =
        kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"3\">\r\n" + older +
        L"\t\t<Try RightAnswers=\"2\" Date=\"2027-01-04T10:00:00\" Seconds=\"50\" Answers=\"1:2 3:0 2:0\" "
        L"Responses=\"|Пётр\\|I \\\\ &quot;&lt;&amp;&gt;&quot;|2,1,0\" Points=\"17.5\" MaxPoints=\"20\" />\r\n"
        L"\t\t<Try RightAnswers=\"1\" Date=\"2027-01-04T10:05:00\" Seconds=\"9\" Answers=\"1:1\" Left=\"1\" Points=\"0.33\" "
        L"MaxPoints=\"3\" />\r\n\t</Test>\r\n</Statistics>\r\n";
    EXPECT_EQ(StoredText(), expected);
    // What is read back is the rounded value, so the expected record has to be rounded before the
    // comparison below.
    pointsOnly.points = 0.33;
    {
        Results results;
        results.SignIn(user);
        ASSERT_EQ(results.tries[L"T"].size(), 3u);
        // A run stored without the attribute reads as having no value, which is not the same as an
        // empty list or zero points.
        EXPECT_EQ(results.tries[L"T"][0].responses, std::nullopt);
        EXPECT_EQ(results.tries[L"T"][0].points, std::nullopt);
        EXPECT_EQ(results.tries[L"T"][1], kinds);
        EXPECT_EQ(results.tries[L"T"][2], pointsOnly);
        // A new run makes this session save, so the runs just read are composed again and can be
        // compared with their first form.
        results.AddTry(L"T", TryRecord{0}, 3);
    }
    // Takes the two closing tags off the expected text, puts the new run there and closes it
    // again; the earlier runs must match to the letter.
    EXPECT_EQ(StoredText(), expected.substr(0, expected.size() - std::wstring(L"\t</Test>\r\n</Statistics>\r\n").size()) +
                                L"\t\t<Try RightAnswers=\"0\" />\r\n\t</Test>\r\n</Statistics>\r\n")
        << "read and written again, unchanged";
    // The older reader sees four runs with their right answers and takes no notice of the
    // responses and points.
    EXPECT_EQ(ReadByAttributeNames(path), (std::vector<PlainTest>{{L"T", 3, {1, 2, 1, 0}}}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Points of many decimals are held as the file keeps them: the next save of the session
// knows the run it wrote, and writes it once.
TEST_F(StatisticsFileTest, ASessionsRunsWithPointsAreWrittenOnceByEverySave)
{
    // Both records have 0 right answers and no date, so their points are what tells them apart.
    TryRecord third{0};
    third.points = 1.0 / 3;
    third.maxPoints = 3;
    TryRecord twoThirds = third;
    twoThirds.points = 2.0 / 3;
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"T", third, 3);
        results.Save();
        results.AddTry(L"T", twoThirds, 3);
        // This save finds the first run in the file as 0.33. Were it still held as 1/3, it would
        // not match the stored one and would be written a second time.
        results.Save();
        // The held value is the rounded one as well, not just the value in the file.
        EXPECT_EQ(results.tries[L"T"][0].points, 0.33);
    }
    EXPECT_EQ(StoredText(), kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"3\">\r\n"
                                           L"\t\t<Try RightAnswers=\"0\" Points=\"0.33\" MaxPoints=\"3\" />\r\n"
                                           L"\t\t<Try RightAnswers=\"0\" Points=\"0.67\" MaxPoints=\"3\" />\r\n"
                                           L"\t</Test>\r\n</Statistics>\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, LoadFailuresAreReportedAndKeepWhatWasRead)
{
    // keptTests names the tests that must be held after the failed load; a test is kept once its
    // name and question count have been read.
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t code;
        std::vector<std::wstring> keptTests;
    };
    // A missing or wrong part gives E_FAIL, an empty file E_INVALIDARG, and a comment, text or
    // CDATA where an element is expected S_FALSE. In the second case A is kept, B has no question
    // count, and C is not reached. A run without its number still leaves its test in place.
    const Case cases[] = {
        {"root name differs in case",
         EncipheredBytes(L"<statistics><Test Name=\"A\" QuestionNumber=\"1\"/></statistics>"),
         static_cast<std::uint32_t>(E_FAIL), {}},
        {"second test without QuestionNumber",
         EncipheredBytes(L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"><Try RightAnswers=\"1\"/></Test>"
                         L"<Test Name=\"B\"/><Test Name=\"C\" QuestionNumber=\"1\"/></Statistics>"),
         static_cast<std::uint32_t>(E_FAIL), {L"A"}},
        {"run without RightAnswers",
         EncipheredBytes(L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"><Try/></Test></Statistics>"),
         static_cast<std::uint32_t>(E_FAIL), {L"A"}},
        {"test without Name", EncipheredBytes(L"<Statistics><Test QuestionNumber=\"1\"/></Statistics>"),
         static_cast<std::uint32_t>(E_FAIL), {}},
        {"empty file", "", static_cast<std::uint32_t>(E_INVALIDARG), {}},
        {"a comment among the tests",
         EncipheredBytes(L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"/><!-- note --></Statistics>"),
         static_cast<std::uint32_t>(S_FALSE), {L"A"}},
        {"text among the tests",
         EncipheredBytes(L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"/> note </Statistics>"),
         static_cast<std::uint32_t>(S_FALSE), {L"A"}},
        {"text among a test's runs",
         EncipheredBytes(L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"><Try RightAnswers=\"1\"/>&amp;</Test>"
                         L"</Statistics>"),
         static_cast<std::uint32_t>(S_FALSE), {L"A"}},
        {"a CDATA section among a test's runs",
         EncipheredBytes(L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"><![CDATA[ ]]></Test></Statistics>"),
         static_cast<std::uint32_t>(S_FALSE), {L"A"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Written as bytes and not as enciphered text, because one of the cases is a file of no
        // bytes.
        WriteBytes(path, test.bytes);
        // The catcher serves the whole test, so without this the boxes of earlier cases would be
        // counted too.
        boxes.Clear();
        Results results;
        results.SignIn(user);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"Ошибка");
        EXPECT_EQ(boxes.Boxes()[0].text, LoadFailure(path, test.code));
        // The box belongs to no window.
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(boxes.Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_OK));
        std::vector<std::wstring> kept;
        for (const auto& entry : results.tries)
            kept.push_back(entry.first);
        EXPECT_EQ(kept, test.keptTests);
        results.tries.clear();
    }
}

TEST_F(StatisticsFileTest, TextInRunsAndInElementsPassedOverIsPassedOver)
{
    // Text is passed over inside a run and inside an unknown element such as Note. Directly among
    // a test's runs it would be a load failure, as the cases of
    // LoadFailuresAreReportedAndKeepWhatWasRead show.
    WriteEncipheredFile(path, L"<Statistics>\r\n\t<Test Name=\"A\" QuestionNumber=\"2\">\r\n"
                              L"\t\t<Try RightAnswers=\"1\">a note</Try>\r\n\t\t<Note>more <b>text</b></Note>\r\n"
                              L"\t\t<Try RightAnswers=\"2\"><Try RightAnswers=\"9\"/></Try>\r\n\t</Test>\r\n</Statistics>");
    Results results;
    results.SignIn(user);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(results.tries.count(L"A"), 1u);
    const std::vector<TryRecord>& runs = results.tries.at(L"A");
    // The Try nested in another Try is not a run: the walk takes the direct children of the test,
    // so the 9 is not counted.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].rightAnswers, 1);
    EXPECT_EQ(runs[1].rightAnswers, 2);
    results.tries.clear();
}

// A file read into results that hold runs already, through either walk (a comment in
// a run sends the file to the DOM reader): the file's runs follow those held, its
// question counts win.
TEST_F(StatisticsFileTest, LoadAddsTheFilesRunsToThoseHeld)
{
    // The empty text leaves the file to the first walk and the comment sends it to the other one;
    // both must give the same result.
    for (const wchar_t* inRun : {L"", L"<!-- a note -->"}) {
        WriteEncipheredFile(path, kDeclaration + L"<Statistics>\r\n\t<Test Name=\"A\" QuestionNumber=\"5\">\r\n"
                                  L"\t\t<Try RightAnswers=\"4\">" + inRun + L"</Try>\r\n\t\t<Try RightAnswers=\"5\"/>\r\n"
                                  L"\t</Test>\r\n\t<Test Name=\"C\" QuestionNumber=\"2\"/>\r\n</Statistics>\r\n");
        Results results;
        // Filled in directly and without signing in, so Load meets runs that did not come from the
        // file.
        results.tries = {{L"A", {TryRecord{1}}}, {L"B", {TryRecord{2}}}};
        results.questionNumbers = {{L"A", 3}, {L"B", 6}};
        results.Load(path);
        // A has its own run 1 followed by 4 and 5 from the file, B is untouched, and C appears
        // without runs.
        EXPECT_EQ(results.tries, (TriesMap{{L"A", {TryRecord{1}, TryRecord{4}, TryRecord{5}}}, {L"B", {TryRecord{2}}}, {L"C", {}}}))
            << testing::PrintToString(std::wstring(inRun));
        // The file's 5 replaces the 3 held for A, while B, which the file does not name, keeps its
        // 6.
        EXPECT_EQ(results.questionNumbers, (QuestionCountsMap{{L"A", 5}, {L"B", 6}, {L"C", 2}}));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, TextThatDoesNotParseLeavesNothing)
{
    // The closing tag does not match, so this is not XML at all.
    WriteEncipheredFile(path, L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"></Tset></Statistics>");
    Results results;
    results.SignIn(user);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The code comes from the parser, so the comparison ends where its digits begin.
    const std::wstring prefix = L"Не удается загрузить данные пользователя из файла: \"" + path + L"\". Error: 0x";
    EXPECT_EQ(boxes.Boxes()[0].text.substr(0, prefix.size()), prefix);
    // Test A stands complete before the bad tag and is still not kept. In a file that parses, the
    // tests before a fault would be.
    EXPECT_TRUE(results.tries.empty());
}

TEST_F(StatisticsFileTest, SignInRefusesNamesThatCannotNameAFile)
{
    Results results;
    // A run held before the first sign-in shows whether a refused name leaves the session as it
    // was.
    results.AddTry(L"Kept", 1, 2);
    // Characters that Windows forbids in file names, a control character, and the device names,
    // which are reserved in either case, with an extension, and with a superscript digit too.
    const std::wstring refused[] = {L"a\\b", L"a/b", L"a:b", L"a*b", L"a?b", L"a\"b", L"a<b", L"a>b", L"a|b",
                                    L"a\x01", L"CON", L"nul.txt", L"Com7", L"lpt1.res", L"CONIN$", L"COM0",
                                    L"LPT\u00B2"};
    for (const std::wstring& name : refused) {
        // The code is that of an invalid argument.
        EXPECT_EQ(CodeOfSignIn(results, name), L"80070057") << name;
        EXPECT_EQ(results.userName, L"User Name") << name;
        EXPECT_EQ(results.GetTryCount(L"Kept"), 1u) << name;
    }
    // CONSOLE merely begins like a device name, and a name made of spaces is accepted as well.
    for (const std::wstring name : {L"CONSOLE", L"Иванов Иван", L"   "})
        EXPECT_EQ(CodeOfSignIn(results, name), L"none") << name;
    // An accepted sign-in starts from that user's own history: the run kept through the refusals
    // is gone.
    EXPECT_TRUE(results.tries.empty());
    EXPECT_TRUE(boxes.Boxes().empty());
}

std::wstring StatisticsFileTest::SaveFailure(const std::wstring& text) const
{
    return L"Не удается сохранить данные пользователя в файл: \"" + path + L"\". " + text;
}

TEST_F(StatisticsFileTest, FailedReplaceKeepsWhatIsInThePlaceOfTheFile)
{
    // A folder stands where the file should be, so the finished temporary file cannot be put in
    // its place.
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    WriteBytes(path + L"\\inside", "kept");
    {
        Results results;
        // Set directly, as SignIn would try to read the folder and show a load message; this way
        // the one box comes from the save.
        results.userName = user;
        results.AddTry(L"New", 2, 2);
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Ошибка");
    EXPECT_EQ(boxes.Boxes()[0].text, SaveFailure(CError(ERROR_ACCESS_DENIED).GetFullText()));
    EXPECT_EQ(boxes.Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_OK));
    EXPECT_EQ(ReadBytes(path + L"\\inside"), "kept");
    // Temporary files have names that begin with a tilde, and a failed save must not leave one
    // behind.
    EXPECT_TRUE(FilesIn(GetProgramFolder(), L"~*").empty()) << "the temporary file is removed";
}

// A folder where the lock should be keeps every save from taking it: said once at
// sign-in and at each save, which fails at once; the runs stay new, and the first save
// after the folder is gone writes them all.
TEST_F(StatisticsFileTest, RunsAFailedSaveCouldNotWriteAreWrittenByALaterOne)
{
    // Gone with the test however it ends; one left by an earlier run is taken away.
    struct FolderAtTheLock {
        // The destructor takes the folder away also when an ASSERT leaves the test early;
        // otherwise it would go on blocking the lock.
        std::wstring path;
        ~FolderAtTheLock() { RemoveDirectoryW(path.c_str()); }
    } const folder{StatisticsLockName(path)};
    const std::wstring& lock = folder.path;
    RemoveDirectoryW(lock.c_str());
    ASSERT_TRUE(CreateDirectoryW(lock.c_str(), nullptr));
    const CError obstacle(static_cast<std::uint32_t>(ERROR_DIRECTORY_NOT_SUPPORTED));
    {
        Results results;
        results.SignIn(user);
        // The sign-in already finds that the lock cannot be taken and says so before the learner
        // has done any work.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, SavesBlockedText(path, obstacle));
        EXPECT_EQ(boxes.Boxes()[0].style, static_cast<UINT>(MB_ICONWARNING | MB_OK));
        for (const std::int32_t right : {1, 2}) {
            results.AddTry(L"A", right, 2);
            results.Save();
        }
        // One box from the sign-in and one from each of the two saves.
        ASSERT_EQ(boxes.Boxes().size(), 3u);
        EXPECT_EQ(boxes.Boxes()[1].text, SaveFailureText(path, obstacle));
        EXPECT_EQ(boxes.Boxes()[2].text, SaveFailureText(path, obstacle));
        EXPECT_FALSE(FileExists(path));
        ASSERT_TRUE(RemoveDirectoryW(lock.c_str()));
        // The destructor saves with the lock free again. It writes this run and also both runs of
        // A, which the failed saves had to keep marked as new.
        results.AddTry(L"B", 0, 1);
    }
    // The save that succeeds adds no box to the three.
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n\t<Test Name=\"A\" QuestionNumber=\"2\">\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"2\" />\r\n\t</Test>\r\n"
                                L"\t<Test Name=\"B\" QuestionNumber=\"1\">\r\n\t\t<Try RightAnswers=\"0\" />\r\n"
                                L"\t</Test>\r\n</Statistics>\r\n");
}

TEST_F(StatisticsFileTest, FileHeldOpenByAnotherKeepsItsOldContent)
{
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"Old", 1, 1);
    }
    const std::wstring old = StoredText();
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"Old", 2, 1);
        // A share mode of 0 keeps others from opening the file while this handle lives. Declared
        // after results, it is closed first at the end of the block.
        CFileHandle holder(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder.IsValid());
        results.Save();
        // By the time the destructor saves, the file is free again. With the run still held it
        // would then be written, and the check for the old content would fail.
        results.tries.clear();
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::wstring prefix = SaveFailure(L"Error: 0x");
    // The system's code is left out of the comparison; the message has to begin as a save failure
    // for this path.
    EXPECT_EQ(boxes.Boxes()[0].text.substr(0, prefix.size()), prefix);
    EXPECT_EQ(StoredText(), old);
    EXPECT_TRUE(FilesIn(GetProgramFolder(), L"~*").empty());
}

// Two sessions of one user (two program windows, or two computers on one share) read the
// same file at sign-in; each save keeps what the other saved since.
TEST_F(StatisticsFileTest, SessionsOfOneUserKeepEachOthersRuns)
{
    WriteEncipheredFile(path, kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"4\">"
                                             L"<Try RightAnswers=\"1\"/></Test></Statistics>");
    {
        Results first;
        first.SignIn(user);
        {
            Results second;
            // Signs in before the first session saves, so it knows the run 1 and nothing of what
            // is added next.
            second.SignIn(user);
            first.AddTry(L"T", 2, 5);
            first.AddTry(L"U", 1, 1);
            first.Save();
            second.AddTry(L"T", 3, 6);
            second.AddTry(L"V", 0, 2);
        }
        // Added after the second session has saved; the first session's last save must find the
        // runs 3 and V in the file and keep them.
        first.AddTry(L"T", 4, 5);
    }
    // The runs of T stand in the order they were saved: 1 was there, 2 came with the first save, 3
    // with the second session and 4 at the end. The question count goes from 4 to 5, to 6 and back
    // to 5, because the session that saves last with a new run decides.
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n"
                                L"\t<Test Name=\"T\" QuestionNumber=\"5\">\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"2\" />\r\n"
                                L"\t\t<Try RightAnswers=\"3\" />\r\n\t\t<Try RightAnswers=\"4\" />\r\n"
                                L"\t</Test>\r\n"
                                L"\t<Test Name=\"U\" QuestionNumber=\"1\">\r\n\t\t<Try RightAnswers=\"1\" />\r\n\t</Test>\r\n"
                                L"\t<Test Name=\"V\" QuestionNumber=\"2\">\r\n\t\t<Try RightAnswers=\"0\" />\r\n\t</Test>\r\n"
                                L"</Statistics>\r\n");
    EXPECT_EQ(FilesIn(GetProgramFolder(), user + L"*"), std::vector<std::wstring>{user + L".res"});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StatisticsFileTest, SessionThatFindsNoFileKeepsTheOneAnotherSessionWrote)
{
    Results first;
    first.SignIn(user);
    {
        Results second;
        second.SignIn(user);
        second.AddTry(L"T", 1, 2);
    }
    // This session read no file at its sign-in. Its save must still look for one and put this run
    // after the 1 that the other session wrote.
    first.AddTry(L"T", 2, 2);
    first.Save();
    // The file is read while this object still lives, so the text below is the result of the
    // explicit save.
    first.tries.clear();
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"2\">\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"2\" />\r\n"
                                L"\t</Test>\r\n</Statistics>\r\n");
}

// Held open by another program for a moment at sign-in, the file is whole again at exit.
TEST_F(StatisticsFileTest, FileUnreadableAtSignInIsReadAgainAtSaveAndKept)
{
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"T", 1, 3);
    }
    {
        Results results;
        {
            // Not shared, so the sign-in cannot read the file; the inner block frees it before the
            // run is added and saved.
            CFileHandle holder(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(holder.IsValid());
            results.SignIn(user);
        }
        // Nothing could be read, so the session starts without the earlier run.
        EXPECT_EQ(results.GetTryCount(L"T"), 0u);
        results.AddTry(L"T", 2, 3);
    }
    // The save reads the file again before writing. Taking the failed sign-in for an empty history
    // would have lost the run 1.
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"3\">\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"2\" />\r\n"
                                L"\t</Test>\r\n</Statistics>\r\n");
    EXPECT_EQ(FilesIn(GetProgramFolder(), user + L"*"), std::vector<std::wstring>{user + L".res"})
        << "nothing is set aside";
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the load message only";
}

// A name whose file the file system could not hold is refused before any run is lost.
TEST_F(StatisticsFileTest, NameTooLongForAFileIsRefusedAtSignInAndLeavesNoFiles)
{
    // A file name on Windows may have 255 characters; 300 more than the test user's name goes
    // beyond that.
    const std::wstring longUser = user + std::wstring(300, L'x');
    {
        Results results;
        EXPECT_EQ(CodeOfSignIn(results, longUser), L"80070057");
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // The pattern would match the long name too, since it begins with the user's name.
    EXPECT_TRUE(FilesIn(GetProgramFolder(), user + L"*").empty());
    EXPECT_TRUE(FilesIn(GetProgramFolder(), L"~*").empty());
}

TEST_F(StatisticsFileTest, UnreadableFilesAreSetAsideBeforeTheNewOneIsWritten)
{
    const std::string firstDamage = "not a statistics file";
    // Proper two-byte text, but not enciphered, and its test has no question count.
    const std::string secondDamage = Utf16Bytes(L"<Statistics><Test Name=\"A\"/></Statistics>");
    // The second pass writes its damage over the file saved by the first, so the run of the first
    // pass is gone, and one run is expected at the end.
    for (const std::string& damage : {firstDamage, secondDamage}) {
        WriteBytes(path, damage);
        Results results;
        results.SignIn(user);
        results.AddTry(L"After", 1, 2);
    }
    EXPECT_EQ(ReadBytes(path + L".unreadable"), firstDamage);
    // A copy set aside earlier is not overwritten: the next one gets a number.
    EXPECT_EQ(ReadBytes(path + L".unreadable-2"), secondDamage);
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n\t<Test Name=\"After\" QuestionNumber=\"2\">\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n\t</Test>\r\n</Statistics>\r\n");
    EXPECT_EQ(boxes.Boxes().size(), 2u) << "one load message for each damaged file, none for the saves";
}

TEST_F(StatisticsFileTest, PartlyReadFileIsSetAsideAndItsReadPartKept)
{
    // The first test is whole and the second has no question count, so the reading ends after A.
    const std::wstring damaged = L"<Statistics><Test Name=\"A\" QuestionNumber=\"1\"><Try RightAnswers=\"1\"/></Test>"
                                 L"<Test Name=\"B\"/></Statistics>";
    WriteEncipheredFile(path, damaged);
    const std::string damagedBytes = ReadBytes(path);
    {
        Results results;
        results.SignIn(user);
        results.AddTry(L"A", 0, 1);
    }
    // The part that could not be read survives in this copy, as B is not in the new file.
    EXPECT_EQ(ReadBytes(path + L".unreadable"), damagedBytes);
    // The run read before the fault comes first and the new one, with 0 right answers, after it.
    EXPECT_EQ(StoredText(), kDeclaration +
                                L"<Statistics>\r\n\t<Test Name=\"A\" QuestionNumber=\"1\">\r\n"
                                L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"0\" />\r\n"
                                L"\t</Test>\r\n</Statistics>\r\n");
}

TEST_F(StatisticsFileTest, UnreadableFileWithoutNewRunsIsLeftAlone)
{
    WriteBytes(path, "damaged");
    {
        Results results;
        results.SignIn(user);
    }
    EXPECT_EQ(ReadBytes(path), "damaged");
    // Nothing was set aside either: the file is moved only when a new one is to take its place.
    EXPECT_EQ(FilesIn(GetProgramFolder(), user + L"*"), std::vector<std::wstring>{user + L".res"});
}

// A session that finished nothing writes nothing, even when the file changed under it:
// what another program wrote there stays byte for byte.
TEST_F(StatisticsFileTest, SessionWithoutNewRunsLeavesTheFileAsOthersLeftIt)
{
    WriteEncipheredFile(path, kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"2\">"
                                             L"<Try RightAnswers=\"1\"/></Test></Statistics>");
    {
        Results results;
        results.SignIn(user);
        // Changes the file after the session has read it. The text is in one line, unlike the
        // program's own layout, so a save would show even if it kept the same runs.
        WriteEncipheredFile(path, kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"2\">"
                                                 L"<Try RightAnswers=\"1\"/><Try RightAnswers=\"2\"/></Test></Statistics>");
    }
    EXPECT_EQ(StoredText(), kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"2\">"
                                           L"<Try RightAnswers=\"1\"/><Try RightAnswers=\"2\"/></Test></Statistics>");
    EXPECT_EQ(FilesIn(GetProgramFolder(), user + L"*"), std::vector<std::wstring>{user + L".res"});
}

// One rule for a file deleted under a session: the history it read is never dropped,
// whether the file is still gone at its save or another session made it anew first.
TEST_F(StatisticsFileTest, DeletedFileKeepsTheHistoryTheSessionRead)
{
    struct Case { const char* meanwhile; bool madeAnew; std::wstring runs; };
    // In the first case the session's own history, 1, and its new run, 3, make the file again. In
    // the second, the other session's 2 goes between them: history read at sign-in, then what the
    // file has gained, then the new run.
    const Case cases[] = {
        {"deleted", false, L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"3\" />\r\n"},
        {"deleted and made anew", true,
         L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"2\" />\r\n\t\t<Try RightAnswers=\"3\" />\r\n"},
    };
    for (const Case& test : cases) {
        WriteEncipheredFile(path, kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"3\">"
                                                 L"<Try RightAnswers=\"1\"/></Test></Statistics>");
        Results first;
        first.SignIn(user);
        // The session has read the run 1 by now, so its memory is the one place left that holds
        // it.
        ASSERT_TRUE(DeleteFileW(path.c_str()));
        if (test.madeAnew) {
            // Signs in without finding a file and writes a new one with the run 2 when its block
            // ends.
            Results second;
            second.SignIn(user);
            second.AddTry(L"T", 2, 3);
        }
        first.AddTry(L"T", 3, 3);
        first.Save();
        EXPECT_EQ(StoredText(), kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"3\">\r\n" + test.runs +
                                    L"\t</Test>\r\n</Statistics>\r\n")
            << test.meanwhile;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Cut by another program while the learner was signed in, the file is set aside at the
// next save, and what could be read of it is kept with the new run.
TEST_F(StatisticsFileTest, FileDamagedAfterSignInIsSetAsideAtTheSave)
{
    WriteEncipheredFile(path, kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"3\">"
                                             L"<Try RightAnswers=\"1\"/></Test></Statistics>");
    // Ends in the middle of a tag, so the text does not parse and none of its tests can be taken
    // from it.
    const std::wstring damaged = kDeclaration + L"<Statistics><Test Name=\"T\" QuestionNumber=\"3\">"
                                                L"<Try RightAnswers=\"1\"/><Try RightAnswers=\"2\"/></Test><Test Na";
    {
        Results results;
        results.SignIn(user);
        WriteEncipheredFile(path, damaged);
        results.AddTry(L"T", 3, 3);
    }
    EXPECT_EQ(ReadEncipheredFile(path + L".unreadable"), damaged);
    // The 1 comes from what the session read at sign-in and the 3 is new; the 2 remains in the
    // copy set aside.
    EXPECT_EQ(StoredText(), kDeclaration + L"<Statistics>\r\n\t<Test Name=\"T\" QuestionNumber=\"3\">\r\n"
                                           L"\t\t<Try RightAnswers=\"1\" />\r\n\t\t<Try RightAnswers=\"3\" />\r\n"
                                           L"\t</Test>\r\n</Statistics>\r\n");
    EXPECT_TRUE(boxes.Boxes().empty()) << "a save that sets aside has nothing to report";
}
