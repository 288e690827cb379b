#include "ui/LearnerNames.h"

#include <windows.h>

#include <string_view>

#include "common/Files.h"
#include "common/Folders.h"
#include "common/WholeFile.h"
#include "common/TextEncoding.h"

namespace {

constexpr std::wstring_view kWhiteSpace =
    L" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u2028"
    L"\u2029\u202F\u205F\u3000\uFEFF";

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& start)
{
    return text.size() >= start.size() && IsSameName(text.substr(0, start.size()), start);
}

bool IsUtf8(const std::string& bytes)
{
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                ConversionCount(bytes.size()), nullptr, 0) > 0;
}

std::wstring AnsiToText(const std::string& bytes)
{
    const int size = ConversionCount(bytes.size());
    const int units = size == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(units > 0 ? units : 0, L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), units);
    return text;
}

void AddName(std::vector<std::wstring>& names, const std::wstring& line)
{
    const std::wstring name = TrimWhiteSpace(line);
    if (name.empty())
        return;
    for (const std::wstring& known : names)
        if (IsSameName(known, name))
            return;
    names.push_back(name);
}

}  // namespace

std::wstring TrimWhiteSpace(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::wstring> ClassListNames(const std::string& bytes)
{
    const std::wstring text = IsUtf8(bytes) ? Utf8ToText(bytes) : AnsiToText(bytes);
    std::vector<std::wstring> names;
    std::size_t start = 0;
    for (std::size_t end = text.find_first_of(L"\r\n"); end != std::wstring::npos;
         end = text.find_first_of(L"\r\n", start)) {
        AddName(names, text.substr(start, end - start));
        start = end + 1;
    }
    AddName(names, text.substr(start));
    return names;
}

std::vector<std::wstring> ReadClassList() { return ClassListNames(ReadFileBytes(JoinPath(GetProgramFolder(), kClassListFile))); }

const std::wstring* CompletionOf(const std::vector<std::wstring>& names, const std::wstring& typed)
{
    if (typed.empty())
        return nullptr;
    for (const std::wstring& name : names)
        if (name.size() > typed.size() && StartsWithIgnoringCase(name, typed))
            return &name;
    return nullptr;
}
