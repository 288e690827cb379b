// Scorepeek: deciphers a statistics file into UTF-8 XML with a byte-order mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"

inline constexpr std::wstring_view kUsageText = L"USAGE: Scorepeek.exe [Encrypted File] [Decrypted File]\r\n";

enum class DecoderStatus { Decoded = 0, UsageShown = 1, DecodingFailed = 2 };

// The UTF-8 form, after a byte-order mark, of the enciphered UTF-16LE bytes deciphered;
// an odd last byte is dropped, and no text gives no bytes.
std::string DecipherToUtf8(const std::string& encipheredBytes);

// Reads the whole input, deciphers it and writes the output. The output is created
// only once the input was read, while the input is still open: an input that cannot
// be read leaves the output alone, and one file named twice is refused.
void DecipherFile(const std::wstring& inputPath, const std::wstring& outputPath);

// The line on standard error for a failed conversion, without its line end.
std::wstring FailureLine(const std::wstring& inputPath, const std::wstring& outputPath, const CError& error);

// The whole run: the arguments as the program received them, its own name first.
DecoderStatus RunDecoder(const std::vector<std::wstring>& arguments);
