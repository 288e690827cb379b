#include "common/TextEncoding.h"

#include <windows.h>

namespace {

const std::string kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::string TextToUtf8(const std::wstring& text, bool withBom)
{
    if (text.empty())
        return std::string();
    const int units = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, bytes.data(), size, nullptr, nullptr);
    return withBom ? kUtf8Bom + bytes : bytes;
}

std::wstring Utf8ToText(const std::string& bytes)
{
    const std::size_t start = bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0 ? kUtf8Bom.size() : 0;
    const int size = static_cast<int>(bytes.size() - start);
    if (size == 0)
        return std::wstring();
    const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, size, nullptr, 0);
    std::wstring text(units > 0 ? units : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, size, text.data(), units);
    return text;
}
