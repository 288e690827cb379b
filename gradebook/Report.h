// The gradebook's two reports, composed from a class's results: a web page for reading
// and printing, and a table for spreadsheets. Pure text composition.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "gradebook/ClassResults.h"

// The text with "&", "<", ">", "\"" and "'" as character references: safe in element
// content and in a quoted attribute value alike.
std::wstring EscapeHtml(const std::wstring& text);

// A moment as a Russian reader writes it: "ДД.ММ.ГГГГ ЧЧ:ММ".
std::wstring DateTimeText(const SYSTEMTIME& time);
// A run's end as its statistics store it ("2026-12-26T10:15:00"); none for any other text.
std::optional<SYSTEMTIME> ParseRunDate(const std::wstring& text);
// The stored end of a run as DateTimeText writes it; empty when there is none or it
// cannot be read.
std::wstring RunDateText(const std::wstring& stored);
// How long a run took: "45 с", "4 мин 05 с", "1 ч 02 мин"; empty when not known.
std::wstring DurationText(std::optional<std::int32_t> seconds);
// A file's size in whole kilobytes, rounded up as a file manager shows it: "12 КБ".
std::wstring FileSizeText(std::uint64_t bytes);

// The whole page: when it was made, the files and names that need attention, the class
// at a glance, one section per test, and the learners' totals. `folder` is the folder
// the statistics came from, `made` the local time the report was made.
std::wstring ComposeHtmlReport(const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made);

// A text field for a ";"-separated table. A field a spreadsheet would take for a
// formula (first character "=", "+", "-", "@", tab or CR) gets an apostrophe in front,
// so that it shows as text; a field holding ";", "\"", CR or LF is quoted.
std::wstring CsvTextField(const std::wstring& text);

// A header row, then one row per run, rows ended by CR LF. Without the byte-order mark,
// which the file gets when written.
std::wstring ComposeCsvReport(const ClassResults& results);
