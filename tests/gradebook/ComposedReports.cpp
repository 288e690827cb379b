/*
 * Composes the reports in memory, without starting the program or writing a file. The byte
 * functions do the composing and the text functions decode their result, so both views come from
 * one path. The links assume one fixed journal path, whatever folder is passed.
 */
#include "tests/gradebook/ComposedReports.h"

#include "common/TextEncoding.h"
#include "common/Utf8Out.h"
#include "gradebook/Report.h"

std::string PageBytes(const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made)
{
    const PageLinks links = LinksOf(L"C:\\Журнал.html");
    const LearnerRows rows = RowsOf(results);
    Utf8Out page;
    ComposeHtmlReport(page, results, rows, folder, made, links);
    for (std::size_t index = 0; index < results.testNames.size(); ++index)
        ComposeTestPage(page, results, rows, index, made, links);
    return page.Take();
}

std::wstring PageOf(const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made)
{
    return Utf8ToText(PageBytes(results, folder, made));
}

std::string TableBytes(const ClassResults& results)
{
    Utf8Out table;
    ComposeCsvReport(table, results);
    return table.Take();
}

std::wstring TableOf(const ClassResults& results) { return Utf8ToText(TableBytes(results)); }

std::size_t Occurrences(const std::wstring& text, const std::wstring& piece)
{
    std::size_t count = 0;
    // Moving on by one character lets matches overlap: "aa" occurs three times in "aaaa".
    for (std::size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}
