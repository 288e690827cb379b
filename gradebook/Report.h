// The gradebook's two reports, composed from a class's results: a web page for reading
// and printing, and a table for spreadsheets. Pure text composition, straight into the
// UTF-8 the files hold.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Utf8Out.h"
#include "gradebook/ClassResults.h"

// The text in UTF-8 with "&", "<", ">", "\"" and "'" as character references: safe in
// element content and in a quoted attribute value alike.
std::string EscapeHtml(const std::wstring& text);

// A moment as a Russian reader writes it: "ДД.ММ.ГГГГ ЧЧ:ММ".
std::string DateTimeText(const SYSTEMTIME& time);
// A run's end as its statistics store it ("2026-12-26T10:15:00"); none for any other text.
std::optional<SYSTEMTIME> ParseRunDate(const std::wstring& text);
// The stored end of a run as DateTimeText writes it; empty when there is none or it
// cannot be read.
std::string RunDateText(const std::wstring& stored);
// How long a run took: "45 с", "4 мин 05 с", "1 ч 02 мин"; empty when not known.
std::string DurationText(std::optional<std::int32_t> seconds);
// A file's size in whole kilobytes, rounded up as a file manager shows it: "12 КБ".
std::string FileSizeText(std::uint64_t bytes);

// The journal is a page a teacher opens, and beside it a folder of the same name with
// "_files" after it, which holds a page per test, so that no page grows with the
// number of tests: "Журнал.html" and "Журнал_files\test-1.html", ...

// The name of the test's page in that folder: "test-1.html" for the first test.
std::wstring TestPageName(std::size_t index);

// The folder of the test pages beside the journal's page, ending in a separator.
std::wstring TestPagesFolder(const std::wstring& pagePath);

// How the pages reach each other: the address of the test pages' folder from the
// journal's page (ending in "/"), and of the journal's page from a test page.
struct PageLinks {
    std::string testPages;
    std::string journal;
};
PageLinks LinksOf(const std::wstring& pagePath);

// What every page repeats for each learner: the name escaped once, and the runs of each
// test found once for all the pages.
struct LearnerRows {
    std::vector<std::string> escapedLearners;
    RunsGrid runs;
};
LearnerRows RowsOf(const ClassResults& results);

// The journal's page: when it was made, the files and names that need attention, the
// links to the tests' pages, the class at a glance, and the learners' totals. `folder` is
// the folder the statistics came from, `made` the local time the report was made.
void ComposeHtmlReport(Utf8Out& page, const ClassResults& results, const LearnerRows& rows,
                       const std::wstring& folder, const SYSTEMTIME& made, const PageLinks& links);

// The page of the test at `index` of the class's tests: its row per learner, the
// analysis of its questions and every run, under a link back to the journal's page.
void ComposeTestPage(Utf8Out& page, const ClassResults& results, const LearnerRows& rows, std::size_t index,
                     const SYSTEMTIME& made, const PageLinks& links);

// A class of a school: its folder's name, its results and the name of its own page in
// that folder.
struct SchoolClass {
    std::wstring name;
    ClassResults results;
    std::wstring pageName;
};

// The school's page: when it was made, the school's overview (classes by tests) and a
// section per class with the class's overview and a link to the class's own page.
void ComposeSchoolReport(Utf8Out& page, const std::vector<SchoolClass>& school, const std::wstring& folder,
                         const SYSTEMTIME& made);

// A folder's or file's name as one segment of a relative link: every byte of its UTF-8
// but letters and digits of ASCII and "-._~" percent-encoded.
std::wstring UrlPathSegment(const std::wstring& name);

// A text field for a ";"-separated table. A field a spreadsheet would take for a
// formula (first character "=", "+", "-", "@", tab or CR) gets an apostrophe in front,
// so that it shows as text; a field holding ";", "\"", CR or LF is quoted.
std::wstring CsvTextField(const std::wstring& text);

// The byte-order mark, so that a spreadsheet reads the bytes as UTF-8, then a header
// row and one row per run, rows ended by CR LF.
void ComposeCsvReport(Utf8Out& table, const ClassResults& results);
