// The gradebook's two reports, composed from a class's results: a web page for reading
// and a table for spreadsheets. Pure text composition.
#pragma once

#include <string>

#include "gradebook/ClassResults.h"

// The text with "&", "<", ">", "\"" and "'" as character references: safe in element
// content and in a quoted attribute value alike.
std::wstring EscapeHtml(const std::wstring& text);

// The whole page: one table per test, a row per learner, then the learners' totals, and
// the files that could not be read. `folder` is the folder the statistics came from.
std::wstring ComposeHtmlReport(const ClassResults& results, const std::wstring& folder);

// A text field for a ";"-separated table. A field a spreadsheet would take for a
// formula (first character "=", "+", "-", "@", tab or CR) gets an apostrophe in front,
// so that it shows as text; a field holding ";", "\"", CR or LF is quoted.
std::wstring CsvTextField(const std::wstring& text);

// A header row, then one row per learner and test the learner's statistics name, rows
// ended by CR LF. Without the byte-order mark, which the file gets when written.
std::wstring ComposeCsvReport(const ClassResults& results);
