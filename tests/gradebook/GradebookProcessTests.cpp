// The real Gradebook.exe on a class's real statistics files, written by the real TResults.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <set>

#include "common/Files.h"
#include "common/Handles.h"
#include "common/TextEncoding.h"
#include "gradebook/FileTrouble.h"
#include "gradebook/Gradebook.h"
#include "tests/gradebook/ClassFiles.h"
#include "tests/gradebook/GradebookProcess.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// Compared with raw bytes, before Utf8ToText turns them into text.
const std::string kBom = "\xEF\xBB\xBF";

// The byte of two hexadecimal digits.
char HexByte(const std::string& digits) { return static_cast<char>(std::stoi(digits, nullptr, 16)); }

// A page's address of another page as the path of its file, from the page's folder.
std::wstring PathOfAddress(const std::wstring& folder, const std::string& address)
{
    // Bytes are gathered first and decoded together at the end, because one Cyrillic letter takes
    // two escapes: %D0%96 is a single Ж. Decoding each escape alone would break the letter.
    std::string bytes;
    for (std::size_t at = 0; at < address.size(); ++at) {
        if (address[at] == '%') {
            bytes += HexByte(address.substr(at + 1, 2));
            // Skips the two digits; the loop's own step then passes the percent sign. An escape
            // must have both digits, or std::stoi may throw.
            at += 2;
        } else {
            bytes += address[at] == '/' ? '\\' : address[at];
        }
    }
    // The folder must end in a separator, as the decoded relative path is appended directly.
    return folder + Utf8ToText(bytes);
}

// The journal as a teacher reads it: its page, then every page its list of links leads
// to, in the list's order. A link to a page that is not there fails the test.
std::wstring JournalOf(const std::wstring& folder, const std::wstring& pageName)
{
    const std::string page = ReadBytes(folder + pageName);
    std::string journal = page;
    const std::size_t contents = page.find("<ul class=\"contents\">");
    const std::size_t end = page.find("</ul>", contents);
    const std::string marker = "<a href=\"";
    // A page without the contents list skips the loop and yields just itself. Links after the
    // closing tag of the list are not followed, so links elsewhere on the page add nothing.
    for (std::size_t at = page.find(marker, contents); contents != std::string::npos && at < end;
         at = page.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        const std::string address = page.substr(start, page.find('"', start) - start);
        // An address starting with "#" points within the page already held, so there is no file to
        // read for it.
        if (address.front() != '#')
            journal += ReadBytes(PathOfAddress(folder, address));
    }
    // The pages are joined as bytes and decoded once, so a test can search the journal and its
    // linked pages as one text.
    return Utf8ToText(journal);
}

// Suits runs that were given no page name; a test that names its page calls JournalOf itself.
std::wstring Html(const TempFolder& folder) { return JournalOf(folder.Path(), L"Журнал.html"); }

std::string CsvBytes(const TempFolder& folder) { return ReadBytes(folder / L"Журнал.csv"); }

bool Contains(const std::wstring& text, const std::wstring& piece) { return text.find(piece) != std::wstring::npos; }

// Counts line ends, not lines: "a\r\nb" gives 1. The expected numbers below therefore rely on the
// last line being ended too.
std::size_t LineCount(const std::wstring& text)
{
    std::size_t lines = 0;
    for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
        ++lines;
    return lines;
}

// Googletest makes a new fixture object for each test, so each one starts with a freshly written
// class in its own folder and may lock or change files without affecting the others.
class SampleClass : public testing::Test {
protected:
    void SetUp() override { WriteSampleClass(folder.Path()); }

    std::wstring LearnerFile(const std::wstring& learner) const { return folder / (learner + L".res"); }

    TempFolder folder;
};

}  // namespace

TEST_F(SampleClass, ReportsTheReadableFilesAndListsTheOthersWithTheirReasons)
{
    // Both files are read before the run, so that the last two checks can show that a sound file
    // and a damaged one are left byte for byte as they were.
    const std::string before = ReadBytes(LearnerFile(L"Иванов Иван"));
    const std::string damagedBefore = ReadBytes(folder / kDamagedFile);
    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});

    // The exit statuses these tests expect are 0 when all was read, 1 for wrong arguments, 2 when
    // the journal was made but some file could not be read, and 3 when the journal could not be
    // written.
    EXPECT_EQ(run.status, 2u);
    // The five are the readable learners; the four tests are arithmetic, capitals and the two with
    // awkward names. The damaged file's runs add neither a learner nor a test.
    EXPECT_TRUE(Contains(run.output, L"учеников: 5, тестов: 4.")) << run.output;
    EXPECT_TRUE(Contains(run.output, folder / L"Журнал.html")) << run.output;
    EXPECT_TRUE(Contains(run.output, folder / L"Журнал.csv")) << run.output;
    // One line for each unreadable file, and nothing else on the error stream.
    EXPECT_EQ(LineCount(run.errors), 2u) << run.errors;
    EXPECT_TRUE(Contains(run.errors, folder / kDamagedFile)) << run.errors;
    EXPECT_TRUE(Contains(run.errors, folder / kOtherFormatFile)) << run.errors;

    EXPECT_TRUE(Contains(run.errors, std::wstring(TroubleText(FileTrouble::CutShort)))) << run.errors;

    const std::wstring page = Html(folder);
    // The page repeats the reason given on the error stream, here by file name without its folder.
    EXPECT_TRUE(Contains(page, L"<tr><td>" + kDamagedFile + L"</td><td>" +
                                   std::wstring(TroubleText(FileTrouble::CutShort)) + L".</td>"));
    EXPECT_TRUE(Contains(page, L"<tr><td>" + kOtherFormatFile + L"</td><td>" +
                                   std::wstring(TroubleText(FileTrouble::NotStatistics)) + L".</td>"));
    // The page holds no script element at all, so one appearing would mean that a test's name
    // reached the markup unescaped. The next check finds the same name in its escaped form.
    EXPECT_FALSE(Contains(page, L"<script"));
    EXPECT_TRUE(Contains(page, L"Тест «&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;»"));
    // The statistics are read, never written.
    EXPECT_EQ(ReadBytes(LearnerFile(L"Иванов Иван")), before);
    EXPECT_EQ(ReadBytes(folder / kDamagedFile), damagedBefore);
}

TEST_F(SampleClass, TableIsUtf8WithBomAndGuardsTheFormulaNames)
{
    // The status is not checked here: the class still holds its two unreadable files, and the
    // table is written all the same.
    RunGradebookProcess(GradebookPath(), {folder.Path()});
    const std::string bytes = CsvBytes(folder);
    // The mark is checked on the bytes, since a comparison of decoded text would not show which
    // encoding the file has.
    ASSERT_EQ(bytes.substr(0, 3), kBom);
    const std::wstring table = Utf8ToText(bytes);
    // A header and one row per run: 4 + 1 + 3 + 2 + 1.
    EXPECT_EQ(LineCount(table), 12u);
    // The sample arithmetic test sets marks; the capitals test does not.
    EXPECT_TRUE(Contains(table, L"\r\nИванов Иван;Арифметика;10;2;;;8;80;лучшая;;4\r\n"
                                L"Иванов Иван;Арифметика;10;3;;;7;70;последняя;;4\r\n"
                                L"Иванов Иван;Столицы государств;5;1;;;5;100;первая, лучшая, последняя;;\r\n"))
        << table;
    // The apostrophe in front makes a spreadsheet take the name as text instead of a formula. The
    // field is quoted because the name contains the separator ";".
    EXPECT_TRUE(Contains(table, L"\r\n\"'=1+2;O'Brien\";Арифметика;10;1;;;9;90;")) << table;
    // Here the quotes inside the name are doubled as well. One right answer of three is shown as
    // 33.
    EXPECT_TRUE(Contains(table, L"\r\nЕлисеев Олег;\"'=HYPERLINK(\"\"http://example.com\"\";\"\"Физика\"\")\";3;1;;;1;33;"))
        << table;
    // Markup gets no HTML escaping in the table; the field is just quoted, with its inner quotes
    // doubled. One of four gives 25.
    EXPECT_TRUE(Contains(table, L"\r\nЁлкин Пётр;\"<script>alert(\"\"x\"\")</script>\";4;1;;;1;25;")) << table;
}

TEST_F(SampleClass, ReportsALockedFileAndReadsItOnceItIsFree)
{
    // Kept outside the block so that the message can still be checked after the lock is gone.
    std::wstring errors;
    {
        // A share mode of 0 refuses other opens for as long as this handle lives, the child
        // process's included.
        const CFileHandle locked(
            CreateFileW(LearnerFile(L"Иванов Иван").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(locked.IsValid());
        const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});
        EXPECT_EQ(run.status, 2u);
        // The locked learner drops out of the count while the rest of the class is still reported.
        EXPECT_TRUE(Contains(run.output, L"учеников: 4,")) << run.output;
        errors = run.errors;
    }
    EXPECT_TRUE(Contains(errors, LearnerFile(L"Иванов Иван") + L"\". " +
                                     std::wstring(TroubleText(FileTrouble::HeldByAnotherProgram))))
        << errors;
    // The block has closed the handle, so the same folder now gives all five learners. A lock must
    // not leave a lasting trace in the reports.
    EXPECT_TRUE(Contains(RunGradebookProcess(GradebookPath(), {folder.Path()}).output, L"учеников: 5,"));
}

// A report of fewer tests than the last one takes away the pages it no longer links.
TEST(Gradebook, WritesAPagePerTestAndRemovesThoseOfTestsNoLongerThere)
{
    TempFolder folder;
    WriteLearnerStatistics(folder.Path(), L"Петров", {{kArithmetic, 4, 10}});
    const std::wstring pages = folder / L"Журнал_files\\";
    // The folder is made without its trailing backslash, which the variable keeps for joining file
    // names.
    CreateDirectoryW(pages.substr(0, pages.size() - 1).c_str(), nullptr);
    // Pages as a report of three tests would have left them. The class now has one test, so
    // test-1.html is written and these two must go.
    WriteBytes(pages + L"test-2.html", "old");
    WriteBytes(pages + L"test-3.html", "old");
    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});
    EXPECT_EQ(run.status, 0u) << run.errors;
    EXPECT_TRUE(Contains(run.output, pages)) << run.output;
    const std::wstring test = Utf8ToText(ReadBytes(pages + L"test-1.html"));
    // The way back goes one folder up, to the journal's name as percent-encoded UTF-8, where
    // %D0%96 is Ж.
    EXPECT_TRUE(Contains(test, L"<a href=\"../%D0%96%D1%83%D1%80%D0%BD%D0%B0%D0%BB.html\">")) << test;
    EXPECT_TRUE(Contains(test, L"Тест «" + kArithmetic + L"»")) << test;
    EXPECT_FALSE(FileExists(pages + L"test-2.html"));
    EXPECT_FALSE(FileExists(pages + L"test-3.html"));
}

TEST(Gradebook, EveryFileReadGivesStatusZeroAndThePageNamed)
{
    TempFolder folder;
    TempFolder reports;
    WriteLearnerStatistics(folder.Path(), L"Петров", {{kArithmetic, 4, 10}});
    // The second argument names the page, and the table takes the same base name beside it:
    // 7Б.html and 7Б.csv.
    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path(), reports / L"7Б.html"});
    EXPECT_EQ(run.status, 0u) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    EXPECT_TRUE(Contains(run.output, L"учеников: 1, тестов: 1.")) << run.output;
    EXPECT_TRUE(Contains(JournalOf(reports.Path(), L"7Б.html"), L"<tr><td>Петров</td><td>1</td><td>4 из 10</td>"));
    EXPECT_TRUE(Contains(Utf8ToText(ReadBytes(reports / L"7Б.csv")), L"\r\nПетров;Арифметика;10;1;;;4;40;"));
    // With a page named elsewhere, the class's own folder must get no journal.
    EXPECT_FALSE(FileExists(folder / L"Журнал.html"));
}

// The files are read a few at a time: a class of more than two such batches, with
// damaged files on both sides of the batches' bounds, is read whole.
TEST(Gradebook, ReadsAClassOfManyFilesWholeWhateverBatchTheDamagedOnesFallIn)
{
    TempFolder folder;
    // Two full batches and three files more, so a further batch is needed for the rest. With
    // batches of 4 it would be 11 files.
    const std::size_t files = 2 * kStatisticsTextsReadAtOnce + 3;
    const std::wstring sound = L"<Statistics><Test Name=\"" + kArithmetic +
                               L"\" QuestionNumber=\"10\"><Try RightAnswers=\"4\"/></Test></Statistics>";
    // The first file, the last of the first batch, the first of the second and the last of all.
    // With batches of 4 these are 0, 3, 4 and 10. The set merges equal numbers, and the checks use
    // its size, so they hold for a small batch too.
    const std::set<std::size_t> damaged = {0, kStatisticsTextsReadAtOnce - 1, kStatisticsTextsReadAtOnce, files - 1};
    for (std::size_t file = 0; file < files; ++file) {
        // Names of one length, so that the listing's order is the files' numbers'.
        const std::wstring number = std::to_wstring(1000 + file);
        // The text is halved before enciphering, so the fault lies in the unfinished XML and not
        // in the cipher.
        WriteEncipheredFile(folder / (L"Ученик " + number + L".res"),
                            damaged.contains(file) ? sound.substr(0, sound.size() / 2) : sound);
    }
    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});

    EXPECT_EQ(run.status, 2u);
    // Each sound file counts as one learner, so a skipped or doubled file at a batch's bound would
    // change this number.
    EXPECT_TRUE(Contains(run.output, L"учеников: " + std::to_wstring(files - damaged.size()) + L", тестов: 1."))
        << run.output;
    EXPECT_EQ(LineCount(run.errors), damaged.size()) << run.errors;
    for (const std::size_t file : damaged)
        EXPECT_TRUE(Contains(run.errors, L"Ученик " + std::to_wstring(1000 + file) + L".res")) << file;
}

// Every share shown lies within 0 to 100 %: a run with more right answers than its test
// has questions, and a number no program wrote, make a file damaged data.
TEST(Gradebook, RunsBeyondTheirTestAreListedAsDamagedAndEveryShareStaysWithinTheWhole)
{
    TempFolder folder;
    // The one sound learner, whose share must survive while the two others are refused.
    WriteLearnerStatistics(folder.Path(), L"Петров", {{kArithmetic, 4, 10}});
    // The first run, 3 of 3, is valid. The second claims 5 of 3, and that one run makes the whole
    // file count as damaged.
    WriteLearnerStatistics(folder.Path(), L"Перебор", {{kArithmetic, 3, 3}, {kArithmetic, 5, 3}});
    WriteEncipheredFile(folder / L"Минус.res", L"<Statistics><Test Name=\"" + kArithmetic +
                                                  L"\" QuestionNumber=\"10\"><Try RightAnswers=\"-3\"/></Test></Statistics>");
    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});

    EXPECT_EQ(run.status, 2u);
    EXPECT_TRUE(Contains(run.output, L"учеников: 1, тестов: 1.")) << run.output;
    const std::wstring damaged = std::wstring(TroubleText(FileTrouble::Damaged));
    // The message names the test, the attempt and both numbers, so that a teacher can find the
    // run: attempt 2, 5 right answers, 3 questions.
    EXPECT_TRUE(Contains(run.errors, folder / L"Перебор.res\". " + damaged + L". Тест \"" + kArithmetic +
                                         L"\", попытка 2: правильных ответов 5, а вопросов в тесте 3"))
        << run.errors;
    EXPECT_TRUE(Contains(run.errors, folder / L"Минус.res\". " + damaged)) << run.errors;
    const std::wstring page = Html(folder);
    EXPECT_TRUE(Contains(page, L"<tr><td>Перебор.res</td><td>" + damaged + L".</td>")) << page;
    EXPECT_TRUE(Contains(page, L"<tr><td>Минус.res</td><td>" + damaged + L".</td>")) << page;
    // An optional minus is part of the match, so a negative share would be read as such and fail
    // the range check. The space before the percent sign may be an ordinary or a non-breaking one.
    const std::wregex percent(L"(-?[0-9]+)[\u00A0 ]?%");
    std::size_t shares = 0;
    for (auto found = std::wsregex_iterator(page.begin(), page.end(), percent); found != std::wsregex_iterator();
         ++found, ++shares) {
        const int value = std::stoi((*found)[1].str());
        EXPECT_TRUE(value >= 0 && value <= 100) << TextToUtf8(found->str(), false);
    }
    // The loop above passes when nothing matches, so the number of matches is checked as well.
    EXPECT_GT(shares, 0u) << "the page shows Петров's share";
    const std::wstring table = Utf8ToText(CsvBytes(folder));
    EXPECT_TRUE(Contains(table, L"\r\nПетров;")) << table;
    // Not even the valid first run of the refused file may appear in the table.
    EXPECT_FALSE(Contains(table, L"Перебор")) << table;
}

TEST(Gradebook, ListsTheSetAsideFilesWithTheirSizeAndDate)
{
    TempFolder folder;
    WriteLearnerStatistics(folder.Path(), L"Петров", {{kArithmetic, 4, 10}});
    // 3000 bytes are shown as 3 КБ and 10 bytes as 1 КБ, so a small file does not appear with a
    // size of zero.
    WriteBytes(folder / L"Петров.res.unreadable", std::string(3000, 'x'));
    WriteBytes(folder / L"Петров.res.unreadable-2", std::string(10, 'x'));
    // Resembles a set-aside name but goes on after it, so it must be neither counted nor listed.
    WriteBytes(folder / L"Петров.res.unreadable.bak", std::string(10, 'x'));
    SYSTEMTIME local = {};
    local.wYear = 2026;
    local.wMonth = 11;
    local.wDay = 3;
    local.wHour = 8;
    local.wMinute = 45;
    FILETIME localFile = {};
    FILETIME universal = {};
    // File times are kept in UTC while the page shows local time, so the wanted local time is
    // converted first. The test then expects 08:45 in whatever zone it runs.
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localFile));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localFile, &universal));
    {
        // The right to write attributes is enough for SetFileTime. The handle shares nothing, so
        // the block must close it before Gradebook starts.
        const CFileHandle file(CreateFileW((folder / L"Петров.res.unreadable").c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        // The two null arguments leave the creation and access times alone; the last write time is
        // the date the page shows.
        ASSERT_TRUE(SetFileTime(file.Get(), nullptr, nullptr, &universal));
    }

    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});
    // Set-aside files are mentioned for checking but do not count as failures, so the status stays
    // 0.
    EXPECT_EQ(run.status, 0u) << run.errors;
    EXPECT_TRUE(Contains(run.output, L"Отложенных файлов истории, которые стоит проверить: 2")) << run.output;
    const std::wstring page = Html(folder);
    EXPECT_TRUE(Contains(page, L"<tr><td>Петров.res.unreadable</td><td>3\u00A0КБ</td><td>03.11.2026 08:45</td></tr>"))
        << page;
    EXPECT_TRUE(Contains(page, L"<tr><td>Петров.res.unreadable-2</td><td>1\u00A0КБ</td>")) << page;
    EXPECT_FALSE(Contains(page, L"unreadable.bak")) << page;
    // The learner's readable file is reported all the same.
    EXPECT_TRUE(Contains(page, L"<tr><td>Петров</td><td>1</td><td>4 из 10</td>")) << page;
}

// A program folder with Gradebook, a test file with marks in Tests\ and two learners'
// statistics in the stored format: one with the runs' dates, durations and answers, one
// from before they were kept.
class FolderWithTests : public testing::Test {
protected:
    // A failed assertion here ends the set-up, and googletest then does not run the test's body on
    // a half-built folder.
    void SetUp() override
    {
        // Run without arguments, the program works on its own folder, so it is copied in beside
        // the statistics and Tests. The last argument makes the copy fail if the file already
        // exists.
        ASSERT_TRUE(CopyFileW(GradebookPath().c_str(), (folder / L"Gradebook.exe").c_str(), TRUE));
        ASSERT_TRUE(CreateDirectoryW((folder / L"Tests").c_str(), nullptr));
        // Three questions with a count of two, so two runs may hold different questions. The right
        // answers are 2, 1 and 1.
        WriteEncipheredFile(folder / L"Tests\\География.tst",
                            L"<?xml version=\"1.0\"?><Test Name=\"География\" Marks=\"85 70 50\" QuestionCount=\"2\">"
                            L"<Question Text=\"Столица Франции\" RightAnswer=\"2\"><Answer Text=\"Лион\"/>"
                            L"<Answer Text=\"Париж\"/></Question>"
                            L"<Question Text=\"Самая длинная река\" RightAnswer=\"1\"><Answer Text=\"Нил\"/>"
                            L"<Answer Text=\"Волга\"/><Answer Text=\"Дон\"/></Question>"
                            L"<Question Text=\"Самая высокая гора\" RightAnswer=\"1\"><Answer Text=\"Эверест\"/>"
                            L"<Answer Text=\"Эльбрус\"/></Question></Test>");
        // Each pair is a question and the answer chosen. "2:3 1:2" is wrong on question 2 and
        // right on question 1, which agrees with one right answer; in "1:2 3:1" both are right.
        WriteEncipheredFile(folder / L"Петров Пётр.res",
                            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n"
                            L"\t<Test Name=\"География\" QuestionNumber=\"2\">\r\n"
                            L"\t\t<Try RightAnswers=\"1\" Date=\"2026-12-21T09:40:12\" Seconds=\"95\" Answers=\"2:3 1:2\" />\r\n"
                            L"\t\t<Try RightAnswers=\"2\" Date=\"2026-12-22T10:05:00\" Seconds=\"61\" Answers=\"1:2 3:1\" />\r\n"
                            L"\t</Test>\r\n</Statistics>\r\n");
        // The first run has just its score, as runs from before the details were kept. The second
        // makes the same mistake on question 2 as Петров's first.
        WriteEncipheredFile(folder / L"Сидорова Анна.res",
                            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n"
                            L"\t<Test Name=\"География\" QuestionNumber=\"2\">\r\n\t\t<Try RightAnswers=\"1\" />\r\n"
                            L"\t\t<Try RightAnswers=\"1\" Date=\"2026-12-22T10:07:30\" Seconds=\"40\" Answers=\"2:3 1:2\" />\r\n"
                            L"\t</Test>\r\n</Statistics>\r\n");
    }

    TempFolder folder;
};

TEST_F(FolderWithTests, ShowsEveryRunsDateAndTheQuestionsTheClassGotWrong)
{
    const ConsoleOutcome run = RunGradebookProcess(folder / L"Gradebook.exe", {});
    ASSERT_EQ(run.status, 0u) << run.errors;
    const std::wstring page = Html(folder);
    // 95 seconds are shown as 1 minute 35 seconds, and the stored date in day-first order.
    EXPECT_TRUE(Contains(page, L"<tr><td>Петров Пётр</td><td>1</td><td>21.12.2026 09:40</td><td>1\u00A0мин 35\u00A0с</td>"))
        << page;
    // A run without a date or duration gets dashes in those cells, and its score is still shown.
    EXPECT_TRUE(Contains(page, L"<tr><td>Сидорова Анна</td><td>1</td><td>—</td><td>—</td><td>1 из 2</td>")) << page;
    // The river was never answered right, "Дон" chosen both times; the capital was right
    // in all three runs. The run from before answers were kept is said.
    const std::size_t river = page.find(L"<tr><td>2</td><td>Самая длинная река</td>");
    const std::size_t capital = page.find(L"<tr><td>1</td><td>Столица Франции</td>");
    ASSERT_NE(river, std::wstring::npos) << page;
    ASSERT_NE(capital, std::wstring::npos) << page;
    // The question with more mistakes stands first, though its number in the test is higher.
    EXPECT_LT(river, capital);
    // The cut of 300 characters ties the wrong answer to the river's own row; a search of the
    // whole page could find it elsewhere.
    EXPECT_TRUE(Contains(page.substr(river, 300), L"«Дон»: 2 из 2")) << page.substr(river, 300);
    EXPECT_TRUE(Contains(page, L"(записаны до того, как Examdesk стал их сохранять): 1;")) << page;
    // The last runs, 2 of 2 and 1 of 2, by the test's marks.
    EXPECT_TRUE(Contains(page, L"<tr><td>Петров Пётр</td><td class=\"mark-5\">100\u00A0%")) << page;
    // The test's marks are 85, 70 and 50, so a share of exactly 50 already earns a 3.
    EXPECT_TRUE(Contains(page, L"<tr><td>Сидорова Анна</td><td class=\"mark-3\">50\u00A0%")) << page;

    const std::wstring table = Utf8ToText(CsvBytes(folder));
    // The second run, 2 of 2, is both the best and the last, and its 100 % earns a 5.
    EXPECT_TRUE(Contains(table, L"\r\nПетров Пётр;География;2;2;22.12.2026 10:05;61;2;100;лучшая, последняя;;5\r\n"))
        << table;
    // Both of her runs have one right answer, and the earlier one is named the best. Its date and
    // seconds stay empty, but the mark is still worked out from the share.
    EXPECT_TRUE(Contains(table, L"\r\nСидорова Анна;География;2;1;;;1;50;первая, лучшая;;3\r\n")) << table;
}

// The class list beside the statistics, written in Notepad's ANSI: Иванов has taken no
// test, Сидорова Анна is not on it.
TEST_F(FolderWithTests, TheClassListIsTheRollOfThePage)
{
    // "Петров Пётр\r\nИванов Иван\r\n" in Windows-1251.
    WriteBytes(folder / L"Ученики.txt", "\xCF\xE5\xF2\xF0\xEE\xE2 \xCF\xB8\xF2\xF0\r\n\xC8\xE2\xE0\xED\xEE\xE2 "
                                        "\xC8\xE2\xE0\xED\r\n");
    const ConsoleOutcome run = RunGradebookProcess(folder / L"Gradebook.exe", {});
    ASSERT_EQ(run.status, 0u) << run.errors;
    // Two names from the list and Сидорова, who is known from her statistics alone.
    EXPECT_TRUE(Contains(run.output, L"учеников: 3, тестов: 1.")) << run.output;
    const std::wstring page = Html(folder);
    EXPECT_TRUE(Contains(page, L"<tr><td>Иванов Иван</td><td class=\"none\">не проходил</td></tr>")) << page;
    EXPECT_TRUE(Contains(page, L"<tr><td>Сидорова Анна <span class=\"unlisted\">нет в списке класса</span></td>"))
        << page;
    // The name decoded from the list must equal the one taken from the file name, or Петров would
    // be marked as not listed.
    EXPECT_FALSE(Contains(page, L"Петров Пётр <span")) << page;

    // Held open by the editor the teacher writes it in: said, and the page made without it.
    const CFileHandle locked(
        CreateFileW((folder / L"Ученики.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // The handle lives to the end of the test, so the list stays locked throughout the second run.
    ASSERT_TRUE(locked.IsValid());
    const ConsoleOutcome held = RunGradebookProcess(folder / L"Gradebook.exe", {});
    EXPECT_EQ(held.status, 2u);
    EXPECT_TRUE(Contains(held.errors, L"Gradebook: не удается прочитать список класса \"" + folder.Path() +
                                          L"Ученики.txt\". " +
                                          std::wstring(TroubleText(FileTrouble::HeldByAnotherProgram))))
        << held.errors;
    // Without the list Иванов is unknown, as he has no statistics, so the count falls from three
    // to two.
    EXPECT_TRUE(Contains(held.output, L"учеников: 2, тестов: 1.")) << held.output;
}

// A school's folder of three classes, one of which has only its class list yet, and a
// folder that is no class: the school's page, and each class's own page in its folder.
TEST(Gradebook, ASchoolOfClassFoldersGetsItsPageAndEachClassItsOwn)
{
    TempFolder school;
    for (const wchar_t* name : {L"7А", L"7Б", L"8В", L"Архив"})
        ASSERT_TRUE(CreateDirectoryW((school / name).c_str(), nullptr));
    // The trailing backslash is needed because WriteLearnerStatistics appends the file name
    // directly to the folder.
    WriteLearnerStatistics(school / L"7А\\", L"Петров", {{kArithmetic, 8, 10}});
    WriteLearnerStatistics(school / L"7А\\", L"Сидорова", {{kArithmetic, 4, 10}, {kCapitals, 5, 5}});
    WriteLearnerStatistics(school / L"7Б\\", L"Иванов", {{kCapitals, 3, 5}});
    // A class list alone is enough to make a folder a class, while the notes written next are not.
    WriteBytes(school / L"8В\\Ученики.txt", TextToUtf8(L"Яковлева Дарья\r\n", true));
    WriteBytes(school / L"Архив\\заметки.txt", "notes");

    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {school.Path()});
    ASSERT_EQ(run.status, 0u) << run.errors;
    EXPECT_TRUE(Contains(run.output, L"Классов: 3.")) << run.output;
    const std::wstring page = Html(school);
    EXPECT_TRUE(Contains(page, L"<title>Журнал школы</title>")) << page;
    // 7А: 12 of 20 in the last arithmetic runs of both, one of two took the capitals.
    EXPECT_TRUE(Contains(page, L"<tr><td><a href=\"#class-1\">7А</a></td><td>2</td><td>60\u00A0% <span class=\"when\">"
                               L"(2 из 2)</span></td><td>100\u00A0% <span class=\"when\">(1 из 2)</span></td></tr>"))
        << page;
    // 7Б has no arithmetic run, and its 3 of 5 in the capitals is 60 %.
    EXPECT_TRUE(Contains(page, L"<tr><td><a href=\"#class-2\">7Б</a></td><td>1</td><td class=\"none\">не проходили</td>"
                               L"<td>60\u00A0%"))
        << page;
    // The one learner comes from the class list, so the class has a row although neither test was
    // taken.
    EXPECT_TRUE(Contains(page, L"<tr><td><a href=\"#class-3\">8В</a></td><td>1</td><td class=\"none\">не проходили</td>"
                               L"<td class=\"none\">не проходили</td></tr>"))
        << page;
    EXPECT_FALSE(Contains(page, L"Архив")) << page;
    // The link is relative to the school's folder, with the Cyrillic letter of the class name
    // encoded too: %D0%90 is А.
    EXPECT_TRUE(Contains(page, L"<h2 id=\"class-1\">Класс «7А»</h2>\n<p><a href=\"7%D0%90/"
                               L"%D0%96%D1%83%D1%80%D0%BD%D0%B0%D0%BB.html\">Журнал класса</a></p>"))
        << page;
    // The class's overview, the sample arithmetic test's marks with it.
    EXPECT_TRUE(Contains(page, L"<tr><td>Сидорова</td><td class=\"mark-2\">40\u00A0%<span class=\"mark\">2</span>"))
        << page;
    for (const wchar_t* name : {L"7А", L"7Б", L"8В"}) {
        // Adds the class's name to the message of a failure inside the loop.
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        // The division operator binds first, so the backslash is added to the finished path of the
        // class folder.
        const std::wstring classFolder = school / name + L"\\";
        EXPECT_TRUE(Contains(Utf8ToText(ReadBytes(classFolder + L"Журнал.html")), L"<title>Журнал класса</title>"));
        EXPECT_TRUE(IsExistingFile(classFolder + L"Журнал.csv"));
    }
    EXPECT_TRUE(Contains(Utf8ToText(ReadBytes(school / L"8В\\Журнал.html")), L"<tr><td>Яковлева Дарья</td>"));
    // A folder that is no class must not get a journal either.
    EXPECT_FALSE(IsExistingFile(school / L"Архив\\Журнал.html"));
}

TEST_F(FolderWithTests, WithoutTheTestFileSaysWhyTheQuestionsAreMissing)
{
    // The statistics written by the set-up stay, so the runs are known but their questions and
    // marks are not.
    ASSERT_TRUE(DeleteFileW((folder / L"Tests\\География.tst").c_str()));
    const ConsoleOutcome run = RunGradebookProcess(folder / L"Gradebook.exe", {});
    // A test file that is not there is explained on the page and does not change the exit status.
    ASSERT_EQ(run.status, 0u) << run.errors;
    const std::wstring page = Html(folder);
    EXPECT_TRUE(Contains(page, L"Файла этого теста нет в папке Tests")) << page;
    // The share comes from the statistics alone. The cell has no mark class, unlike the mark-5
    // cell in the test with the file present, because the marks are in the test file.
    EXPECT_TRUE(Contains(page, L"<tr><td>Петров Пётр</td><td>100\u00A0%</td>")) << page;
}

// The loader's rules decide which test files give questions: one whose picture would be
// looked for outside the tests folder is refused as Examdesk refuses it.
TEST_F(FolderWithTests, ATestFileTheProgramRefusesGivesNoQuestions)
{
    // Replaces the sound test file from the set-up. The second answer's picture path climbs out of
    // the tests folder with "..".
    WriteEncipheredFile(folder / L"Tests\\География.tst",
                        L"<?xml version=\"1.0\"?><Test Name=\"География\">"
                        L"<Question Text=\"Столица Франции\" RightAnswer=\"2\"><Answer Text=\"Лион\"/>"
                        L"<Answer Image=\"..\\Париж.bmp\"/></Question></Test>");
    const ConsoleOutcome run = RunGradebookProcess(folder / L"Gradebook.exe", {});
    ASSERT_EQ(run.status, 0u) << run.errors;
    const std::wstring page = Html(folder);
    // A refused file is reported in the same words as an absent one, and the status is 0 in both
    // cases.
    EXPECT_TRUE(Contains(page, L"Файла этого теста нет в папке Tests")) << page;
    // The first question's text is valid, yet none of it may be shown once its file is refused.
    EXPECT_FALSE(Contains(page, L"Столица Франции")) << page;
}

TEST(Gradebook, WithoutArgumentsReadsItsOwnFolder)
{
    TempFolder folder;
    ASSERT_TRUE(CopyFileW(GradebookPath().c_str(), (folder / L"Gradebook.exe").c_str(), TRUE));
    WriteLearnerStatistics(folder.Path(), L"Сидорова", {{kCapitals, 3, 5}});
    const ConsoleOutcome run = RunGradebookProcess(folder / L"Gradebook.exe", {});
    EXPECT_EQ(run.status, 0u) << run.errors;
    // Three of five gives 60, and the table lands in the program's own folder.
    EXPECT_TRUE(Contains(Utf8ToText(CsvBytes(folder)), L"\r\nСидорова;Столицы государств;5;1;;;3;60;"));
}

TEST(Gradebook, AFolderWithoutStatisticsGivesAnEmptyReport)
{
    TempFolder folder;
    const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});
    EXPECT_EQ(run.status, 0u) << run.errors;
    EXPECT_TRUE(Contains(run.output, L"учеников: 0, тестов: 0.")) << run.output;
    // The header alone: an empty class still gets a well-formed table.
    EXPECT_EQ(LineCount(Utf8ToText(CsvBytes(folder))), 1u);
}

TEST(Gradebook, WrongArgumentsShowTheUsageAndWriteNothing)
{
    TempFolder folder;
    WriteLearnerStatistics(folder.Path(), L"Петров", {{kArithmetic, 4, 10}});
    const std::string statistics = ReadBytes(folder / L"Петров.res");
    // In turn: a page name ending in .res, one ending in .csv, one argument too many, and a folder
    // that does not exist. The first would cost the learner his statistics if the page were
    // written there.
    const std::vector<std::vector<std::wstring>> wrong = {
        {folder.Path(), folder / L"Петров.res"},
        {folder.Path(), folder / L"Журнал.csv"},
        {folder.Path(), folder / L"a.html", L"extra"},
        {folder / L"no such folder"},
    };
    for (const auto& arguments : wrong) {
        const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), arguments);
        // The last argument tells which case failed.
        EXPECT_EQ(run.status, 1u) << arguments.back();
        EXPECT_TRUE(Contains(run.output, L"Gradebook.exe [ПАПКА [ЖУРНАЛ.html]]")) << run.output;
    }
    // Checked after all the cases, so one wrong command writing anything to these paths is enough
    // to fail.
    EXPECT_EQ(ReadBytes(folder / L"Петров.res"), statistics);
    EXPECT_FALSE(FileExists(folder / L"Журнал.html"));
    EXPECT_FALSE(FileExists(folder / L"Журнал.csv"));
}

TEST(Gradebook, ATableStillOpenInASpreadsheetIsSaidWithItsPath)
{
    TempFolder folder;
    WriteLearnerStatistics(folder.Path(), L"Петров", {{kArithmetic, 4, 10}});
    // Known contents, so that the last check can tell an untouched table from a replaced one.
    WriteBytes(folder / L"Журнал.csv", "old");
    std::wstring errors;
    DWORD status = 0;
    {
        // Stands in for the spreadsheet by sharing nothing. The block closes the handle before the
        // end, because the test itself must read the table afterwards.
        const CFileHandle open(
            CreateFileW((folder / L"Журнал.csv").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(open.IsValid());
        const ConsoleOutcome run = RunGradebookProcess(GradebookPath(), {folder.Path()});
        status = run.status;
        errors = run.errors;
    }
    // A report that cannot be written has its own status, apart from the 2 given for unread
    // statistics.
    EXPECT_EQ(status, 3u);
    EXPECT_TRUE(Contains(errors, L"журнал не записан")) << errors;
    EXPECT_TRUE(Contains(errors, folder / L"Журнал.csv")) << errors;
    EXPECT_EQ(ReadBytes(folder / L"Журнал.csv"), "old");
}
