// The gradebook's reports composed as its files hold them and read back as text, for the
// tests to look into.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "gradebook/ClassResults.h"

// The journal's page, then each test's page, for a journal made at C:\Журнал.html: as the
// files hold them, and read as text.
std::string PageBytes(const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made);
std::wstring PageOf(const ClassResults& results, const std::wstring& folder, const SYSTEMTIME& made);

// The table for spreadsheets.
std::string TableBytes(const ClassResults& results);
std::wstring TableOf(const ClassResults& results);

// How many times the piece stands in the text, overlapping ones counted.
std::size_t Occurrences(const std::wstring& text, const std::wstring& piece);
