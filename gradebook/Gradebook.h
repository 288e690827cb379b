// Gradebook: reads the statistics files of a folder and writes the class's results as a
// web page and a table for spreadsheets beside it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "gradebook/ClassResults.h"
#include "gradebook/Report.h"

inline constexpr std::wstring_view kGradebookUsage =
    L"Использование: Gradebook.exe [ПАПКА [ЖУРНАЛ.html]]\r\n"
    L"Читает файлы статистики (*.res) в папке (без аргументов - в папке программы) и пишет\r\n"
    L"журнал класса: страницу для браузера (по умолчанию \"Журнал.html\" в той же папке),\r\n"
    L"страницы тестов в папке рядом с ней (\"Журнал_files\") и таблицу с тем же именем\r\n"
    L"и расширением .csv. Папка школы, в подпапках которой лежат классы, получает журнал\r\n"
    L"школы, а каждый класс - свой журнал.\r\n"
    L"Код завершения: 0 - прочитаны все файлы, 2 - не все, 1 - неверные аргументы,\r\n"
    L"3 - журнал не удалось записать.\r\n";

enum class GradebookStatus { AllRead = 0, UsageShown = 1, SomeUnread = 2, ReportNotWritten = 3 };

struct ReportPaths {
    // Ends in a separator.
    std::wstring folder;
    std::wstring html;
    std::wstring csv;
    // The folder of the tests' pages beside the journal's page (TestPagesFolder).
    std::wstring testPages;
};

// The paths from the arguments after the program's name: none for the program's own
// folder, a folder, or a folder and the page's path. The page must end in ".html" or
// ".htm" (so that neither it nor the table beside it can take the place of a statistics
// file); none for arguments that do not fit.
std::optional<ReportPaths> PathsFromArguments(const std::vector<std::wstring>& arguments,
                                              const std::wstring& programFolder);

// Statistics texts read before the first of them is parsed: under Wine the parser walks
// texts read one after the other more quickly than texts read between its walks. A few
// at a time, so that the class's texts are never all held beside the results read from
// them: the texts are in the system's heap, the results in the runtime's own, and
// neither takes the room the other gives back.
inline constexpr std::size_t kStatisticsTextsReadAtOnce = 64;

// Every statistics file of the folder, read through the model's own reader; a file that
// cannot be read is kept with its reason.
ClassResults ReadClass(const std::wstring& folder);

// The table with a byte-order mark, the tests' pages and the journal's page, each
// replacing its file in one step; pages of tests the class no longer has go.
void WriteReports(const ReportPaths& paths, const ClassResults& results);

// The class folders of a school's folder: its sub-folders that hold statistics files or
// a class list, in Russian order; none when the folder holds statistics of its own, which
// makes it a class.
std::vector<std::wstring> ClassFoldersOf(const std::wstring& folder);

// What the program prints when it is done with a school.
std::wstring SchoolDoneText(const ReportPaths& paths, const std::vector<SchoolClass>& school);

// What the program prints when it is done, and the line (without its end) for each file
// it could not read.
std::wstring DoneText(const ReportPaths& paths, const ClassResults& results);
std::wstring UnreadLine(const std::wstring& folder, const UnreadFile& file);
// The line, without its end, for reports that could not be written (a table still open
// in a spreadsheet).
std::wstring NotWrittenLine(const ReportPaths& paths, const CError& error);

// The whole run: the arguments as the program received them, its own name first.
GradebookStatus RunGradebook(const std::vector<std::wstring>& arguments);
