/*
 * Turns the raw bytes of a saved file into text, refusing those that cannot be read without loss
 * or doubt. Both entry points first try DecodeUnicode, which settles the byte-order marks before
 * it tests for UTF-8, and both pass their result through the check for character zero. They part
 * where the bytes are not Unicode: a test is refused, while a bank is checked for mixed encodings
 * and then read as Windows-1251.
 */
#include "packer/SourceText.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/TextEncoding.h"
#include "packer/XmlMistakes.h"

namespace {

const std::string kUtf16LeBom = "\xFF\xFE";
const std::string kUtf16BeBom = "\xFE\xFF";

bool StartsWith(const std::string& bytes, const std::string& prefix) { return bytes.compare(0, prefix.size(), prefix) == 0; }

std::wstring DecodeUtf16Le(const std::string& bytes)
{
    // The caller has already matched the mark, so the subtractions below cannot go under zero. A
    // file of the mark alone gives an empty text, and one of five bytes leaves three, which is
    // refused.
    const std::size_t start = kUtf16LeBom.size();
    if ((bytes.size() - start) % 2 != 0)
        Refuse(L"текст в UTF-16LE обрывается на половине символа");
    std::wstring text((bytes.size() - start) / 2, L'\0');
    for (std::size_t unit = 0; unit < text.size(); ++unit) {
        // Where char is signed, a byte from 0x80 up would widen to a negative number and spoil the
        // other half of the unit, hence the casts. The bytes 1F 04 give 0x1F | 0x0400 = 0x041F.
        const auto low = static_cast<unsigned char>(bytes[start + 2 * unit]);
        const auto high = static_cast<unsigned char>(bytes[start + 2 * unit + 1]);
        text[unit] = static_cast<wchar_t>(low | (high << 8));
    }
    return text;
}

// Utf8ToText puts a replacement character for each bad sequence: the test would change
// without a word, so such a source is refused instead.
bool IsValidUtf8(const std::string& bytes)
{
    // MultiByteToWideChar fails on a length of zero, so an empty file would otherwise count as bad
    // UTF-8.
    if (bytes.empty())
        return true;
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               0) > 0;
}

// The text of bytes with a UTF-16LE byte-order mark or of valid UTF-8; none for other bytes.
std::optional<std::wstring> DecodeUnicode(const std::string& bytes)
{
    // Neither mark is valid UTF-8, so both are looked for before that test; otherwise a bank in
    // UTF-16 would go on to be treated as Windows-1251.
    if (StartsWith(bytes, kUtf16BeBom))
        Refuse(L"текст в UTF-16BE; сохраните файл в UTF-8 или в UTF-16LE");
    if (StartsWith(bytes, kUtf16LeBom))
        return DecodeUtf16Le(bytes);
    if (!IsValidUtf8(bytes))
        return std::nullopt;
    return Utf8ToText(bytes);
}

std::wstring WithoutCharacterZero(std::wstring text)
{
    if (const std::size_t zero = text.find(L'\0'); zero != std::wstring::npos)
        Refuse(PositionPrefix(PositionInText(text, zero)) +
               L"в тексте есть символ с кодом 0 (возможно, это UTF-16 без метки порядка байтов); "
               L"программа прочла бы тест только до него");
    return text;
}

std::wstring DecodeWindows1251(const std::string& bytes)
{
    const int size = ConversionCount(bytes.size());
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    CheckLastError(MultiByteToWideChar(1251, 0, bytes.data(), size, text.data(), size) == size);
    return text;
}

bool HasNonAscii(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// Read as Windows-1251, a line that was written in UTF-8 turns into other letters without
// a word: a bank whose lines mix the two is refused, naming a line of each.
void RefuseMixedEncodings(const std::string& bytes)
{
    std::size_t line = 1;
    std::size_t utf8Line = 0;
    std::size_t otherLine = 0;
    for (std::size_t start = 0; start < bytes.size() && (utf8Line == 0 || otherLine == 0); ++line) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string_view text(bytes.data() + start, end - start);
        // Lines of plain ASCII read the same in both encodings and prove nothing, so they are
        // passed over.
        if (HasNonAscii(text) && utf8Line == 0 && IsValidUtf8(std::string(text)))
            utf8Line = line;
        else if (HasNonAscii(text) && otherLine == 0 && !IsValidUtf8(std::string(text)))
            otherLine = line;
        // A CR LF pair ends one line, a lone CR or LF also one. At the end of the bytes the
        // comparison finds nothing and start moves past the size, which ends the loop.
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (utf8Line != 0 && otherLine != 0)
        Refuse(L"строка " + DecimalText(static_cast<std::int64_t>(utf8Line)) + L" записана в UTF-8, а строка " +
               DecimalText(static_cast<std::int64_t>(otherLine)) +
               L" — в другой кодировке (Windows-1251?); прочитанный в одной из них, текст исказился бы. Сохраните "
               L"файл целиком в UTF-8");
}

}  // namespace

std::wstring DecodeSourceText(const std::string& bytes)
{
    std::optional<std::wstring> text = DecodeUnicode(bytes);
    if (!text)
        Refuse(L"текст не в UTF-8 (и без метки порядка байтов UTF-16LE); сохраните файл в UTF-8");
    return WithoutCharacterZero(std::move(*text));
}

BankText DecodeBankText(const std::string& bytes)
{
    if (std::optional<std::wstring> text = DecodeUnicode(bytes))
        return {WithoutCharacterZero(std::move(*text)), false};
    RefuseMixedEncodings(bytes);
    return {WithoutCharacterZero(DecodeWindows1251(bytes)), true};
}
