// Conversions between the programs' UTF-16 text and UTF-8 bytes, and bytes as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The byte-order mark that tells a UTF-8 file from one in a code page.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends the UTF-8 form of the text to the bytes, as TextToUtf8 converts it.
void AppendUtf8(std::string& bytes, std::wstring_view text);

// The UTF-8 form of the text, after the byte-order mark EF BB BF when withBom is set;
// an empty text gives no bytes at all. A text whose UTF-8 form is longer than the
// system's conversion can count raises CError (see ConversionCount).
std::string TextToUtf8(const std::wstring& text, bool withBom);

// The text of UTF-8 bytes; a leading byte-order mark is dropped. More bytes than the
// system's conversion can count raise CError.
std::wstring Utf8ToText(const std::string& bytes);

// The number of UTF-8 bytes the system's conversion makes of the text: a code unit
// below 0x80 gives 1, below 0x800 2, a surrogate pair 4, and any other unit 3 (a lone
// surrogate is written as the replacement character).
std::uint64_t Utf8Size(std::wstring_view text);

// A count of code units or bytes as the int that the system's conversions take and
// give; a count beyond INT_MAX raises CError with ERROR_ARITHMETIC_OVERFLOW, which is
// what such a conversion would otherwise leave unreported.
int ConversionCount(std::uint64_t count);

// The bytes in base64 (RFC 4648, with padding), as a data URL of a page carries a file.
std::string Base64Text(const std::string& bytes);
