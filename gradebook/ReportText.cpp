// The pieces of text the reports write, in UTF-8: moments, durations and sizes, and the
// names and addresses of the journal's pages.
#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cwctype>
#include <string_view>

#include "common/Files.h"
#include "common/TextEncoding.h"
#include "gradebook/Report.h"

namespace {

// Keeps just the last two decimal digits, so 7 gives "07" and 123 gives "23"; a negative value
// would give characters that are no digits.
std::string TwoDigits(int value)
{
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The number of `length` digits at `at`, none when a character there is no digit.
std::optional<WORD> DigitsAt(const std::wstring& text, std::size_t at, std::size_t length)
{
    WORD value = 0;
    for (std::size_t index = at; index < at + length; ++index) {
        if (text[index] < L'0' || text[index] > L'9')
            return std::nullopt;
        // Four digits, the longest run read here, come to 9999 at most, which a WORD holds.
        value = static_cast<WORD>(value * 10 + (text[index] - L'0'));
    }
    return value;
}

}  // namespace

std::string DateTimeText(const SYSTEMTIME& time)
{
    return TwoDigits(time.wDay) + "." + TwoDigits(time.wMonth) + "." + std::to_string(time.wYear) + " " +
           TwoDigits(time.wHour) + ":" + TwoDigits(time.wMinute);
}

// The day is checked against 31 whatever the month, so 2024-02-31 passes. The day of the week and
// the milliseconds stay zero.
std::optional<SYSTEMTIME> ParseRunDate(const std::wstring& text)
{
    constexpr std::wstring_view kShape = L"0000-00-00T00:00:00";
    // The length is compared first, since the fixed positions here and in DigitsAt are read
    // without a bounds check of their own.
    if (text.size() != kShape.size() || text[4] != L'-' || text[7] != L'-' || text[10] != L'T' || text[13] != L':' ||
        text[16] != L':')
        return std::nullopt;
    const auto year = DigitsAt(text, 0, 4);
    const auto month = DigitsAt(text, 5, 2);
    const auto day = DigitsAt(text, 8, 2);
    const auto hour = DigitsAt(text, 11, 2);
    const auto minute = DigitsAt(text, 14, 2);
    const auto second = DigitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    SYSTEMTIME time = {};
    time.wYear = *year;
    time.wMonth = *month;
    time.wDay = *day;
    time.wHour = *hour;
    time.wMinute = *minute;
    time.wSecond = *second;
    return time;
}

std::string RunDateText(const std::wstring& stored)
{
    const std::optional<SYSTEMTIME> time = ParseRunDate(stored);
    return time ? DateTimeText(*time) : std::string();
}

// The smaller unit is cut off, not rounded: 125 gives 2 min 05 s, and 3725 gives 1 h 02 min, its 5
// seconds dropped. A missing or negative duration gives an empty text.
std::string DurationText(std::optional<std::int32_t> seconds)
{
    if (!seconds || *seconds < 0)
        return std::string();
    if (*seconds < 60)
        return std::to_string(*seconds) + "\u00A0с";
    if (*seconds < 3600)
        return std::to_string(*seconds / 60) + "\u00A0мин " + TwoDigits(*seconds % 60) + "\u00A0с";
    return std::to_string(*seconds / 3600) + "\u00A0ч " + TwoDigits(*seconds / 60 % 60) + "\u00A0мин";
}

// Rounded up to whole units of 1024 bytes: 1 and 1024 both give 1, 1025 gives 2, and 0 stays 0.
std::string FileSizeText(std::uint64_t bytes) { return std::to_string((bytes + 1023) / 1024) + "\u00A0КБ"; }

// Escapes the bytes of the UTF-8 form, not the UTF-16 units: a space becomes %20 and the letter я,
// two bytes, becomes %D1%8F.
std::wstring UrlPathSegment(const std::wstring& name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::wstring segment;
    for (const char byte : TextToUtf8(name, false)) {
        const auto unit = static_cast<unsigned char>(byte);
        // The test against 0x80 keeps isalnum, which follows the C locale, from passing a byte of
        // a longer UTF-8 sequence unescaped.
        if ((unit < 0x80 && std::isalnum(unit) != 0) || std::string_view("-._~").find(byte) != std::string_view::npos) {
            segment += static_cast<wchar_t>(unit);
            continue;
        }
        segment += L'%';
        segment += static_cast<wchar_t>(kHex[unit >> 4]);
        segment += static_cast<wchar_t>(kHex[unit & 0xF]);
    }
    return segment;
}

std::wstring TestPageName(std::size_t index) { return L"test-" + std::to_wstring(index + 1) + L".html"; }

// Only the last extension is cut, so "a.b.html" gives "a.b_files\"; a name without a dot is kept
// whole, since substr takes npos as the rest.
std::wstring TestPagesFolder(const std::wstring& pagePath)
{
    const std::wstring name = NameOfPath(pagePath);
    const std::size_t dot = name.rfind(L'.');
    return FolderOfPath(pagePath) + name.substr(0, dot) + L"_files\\";
}

PageLinks LinksOf(const std::wstring& pagePath)
{
    const std::wstring folder = TestPagesFolder(pagePath);
    // The folder's closing backslash is dropped first, so that the last part of the path is the
    // folder's own name.
    const std::wstring folderName = NameOfPath(folder.substr(0, folder.size() - 1));
    // Both links are relative, one down into the folder and one back up to the page, so they hold
    // when page and folder move together.
    return {TextToUtf8(UrlPathSegment(folderName), false) + "/",
            "../" + TextToUtf8(UrlPathSegment(NameOfPath(pagePath)), false)};
}
