#include "model/ClassList.h"

#include <windows.h>

#include <string_view>
#include <unordered_set>

#include "common/Files.h"
#include "common/TextEncoding.h"

namespace {

constexpr std::wstring_view kWhiteSpace =
    L" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u2028"
    L"\u2029\u202F\u205F\u3000\uFEFF";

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

// The names of a text so far, each found again by its folded form (CaseFolded) in the
// text folded whole, so that a name that comes again is found at once however long the
// list is, without a copy of each name made to compare it.
class NamesSoFar {
public:
    explicit NamesSoFar(const std::wstring& text) : m_text(text), m_folded(CaseFolded(text)) {}

    // The line of the text from start, of that length.
    void AddLine(std::size_t start, std::size_t length)
    {
        const std::wstring_view line = std::wstring_view(m_text).substr(start, length);
        const std::size_t first = line.find_first_not_of(kWhiteSpace);
        if (first == std::wstring_view::npos)
            return;
        const std::size_t size = line.find_last_not_of(kWhiteSpace) - first + 1;
        if (m_seen.insert(std::wstring_view(m_folded).substr(start + first, size)).second)
            m_names.emplace_back(line.substr(first, size));
    }

    std::vector<std::wstring> Names() { return std::move(m_names); }

private:
    const std::wstring& m_text;
    // Every UTF-16 unit has one capital of one unit: a name's place in the text is its
    // place in the folded text.
    const std::wstring m_folded;
    std::unordered_set<std::wstring_view> m_seen;
    std::vector<std::wstring> m_names;
};

}  // namespace

std::wstring TrimWhiteSpace(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

ClassList ParseClassList(const std::string& bytes)
{
    const std::wstring text = IsUtf8(bytes) ? Utf8ToText(bytes) : AnsiToText(bytes);
    NamesSoFar list(text);
    std::size_t start = 0;
    for (std::size_t end = text.find_first_of(L"\r\n"); end != std::wstring::npos;
         end = text.find_first_of(L"\r\n", start)) {
        list.AddLine(start, end - start);
        start = end + 1;
    }
    list.AddLine(start, text.size() - start);
    ClassList parsed{list.Names(), false};
    if (!parsed.names.empty() && IsSameName(parsed.names.front(), kOnlyListedLine)) {
        parsed.names.erase(parsed.names.begin());
        parsed.onlyListed = true;
    }
    return parsed;
}

bool IsOnClassList(const ClassList& list, const std::wstring& name)
{
    for (const std::wstring& listed : list.names)
        if (IsSameName(listed, name))
            return true;
    return false;
}
