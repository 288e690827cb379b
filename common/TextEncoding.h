// Conversions between the programs' UTF-16 text and UTF-8 bytes.
#pragma once

#include <string>

// The UTF-8 form of the text, after the byte-order mark EF BB BF when withBom is set;
// an empty text (or one the system cannot convert) gives no bytes at all.
std::string TextToUtf8(const std::wstring& text, bool withBom);

// The text of UTF-8 bytes; a leading byte-order mark is dropped.
std::wstring Utf8ToText(const std::string& bytes);
