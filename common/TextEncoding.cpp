/*
 * Converts between UTF-16 and UTF-8 and writes bytes as base64. Text going to UTF-8 is measured
 * first by Utf8Size, so the buffer is grown once and the system converts straight into it. Input
 * lengths pass through ConversionCount before they reach the system's int parameters.
 */
#include "common/TextEncoding.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "common/Error.h"

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void AppendUtf8(std::string& bytes, std::wstring_view text)
{
    if (text.empty())
        return;
    const int units = ConversionCount(text.size());
    const int size = ConversionCount(Utf8Size(text));
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(size));
    // Utf8Size must agree byte for byte with the system's conversion: any other count fails this
    // check.
    CheckLastError(WideCharToMultiByte(CP_UTF8, 0, text.data(), units, bytes.data() + at, size, nullptr, nullptr) ==
                   size);
}

std::string TextToUtf8(const std::wstring& text, bool withBom)
{
    std::string bytes;
    if (text.empty())
        return bytes;
    if (withBom)
        bytes = kUtf8ByteOrderMark;
    AppendUtf8(bytes, text);
    return bytes;
}

std::wstring Utf8ToText(const std::string& bytes)
{
    const std::size_t start = bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
    const int size = ConversionCount(bytes.size() - start);
    // Reached by empty bytes and by a mark alone; the conversion call rejects a zero length.
    if (size == 0)
        return std::wstring();
    const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, size, nullptr, 0);
    std::wstring text(units > 0 ? units : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, size, text.data(), units);
    return text;
}

std::uint64_t Utf8Size(std::wstring_view text)
{
    std::uint64_t size = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t unit = text[index];
        if (unit < 0x80)
            size += 1;
        else if (unit < 0x800)
            size += 2;
        else if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
            size += 4;
            // The low half is already counted in the 4, so two units such as D83D DE00 give 4
            // bytes, not 7.
            ++index;
        } else
            size += 3;
    }
    return size;
}

int ConversionCount(std::uint64_t count)
{
    if (count > static_cast<std::uint64_t>(INT_MAX))
        throw CError(static_cast<std::uint32_t>(ERROR_ARITHMETIC_OVERFLOW));
    return static_cast<int>(count);
}

std::string Base64Text(const std::string& bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
        std::uint32_t group = 0;
        // The cast keeps bytes from 80 hex up from sign-extending over the earlier ones; missing
        // bytes count as zero.
        for (std::size_t index = 0; index < 3; ++index)
            group = group << 8 | (index < count ? static_cast<unsigned char>(bytes[start + index]) : 0u);
        // With count bytes, count + 1 digits carry data and the rest are padding: the single byte
        // 4D makes the group 4D0000, digits 19 and 16, hence TQ==.
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += digit <= count ? kDigits[group >> (18 - 6 * digit) & 0x3F] : '=';
    }
    return text;
}
