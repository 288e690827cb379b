/*
 * Builds an XML attribute's value one character at a time, so that the ampersands of the
 * references it writes are not escaped again.
 */
#include "common/XmlEscape.h"

std::wstring EscapeAttributeValue(const std::wstring& text)
{
    std::wstring escaped;
    // A lower bound: each escaped character makes the text longer.
    escaped.reserve(text.size());
    for (const wchar_t character : text) {
        switch (character) {
        case L'&': escaped += L"&amp;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        case L'"': escaped += L"&quot;"; break;
        // Attribute normalisation would read these back as spaces, under another name.
        case L'\t': escaped += L"&#9;"; break;
        case L'\n': escaped += L"&#10;"; break;
        case L'\r': escaped += L"&#13;"; break;
        default: escaped += character; break;
        }
    }
    return escaped;
}
