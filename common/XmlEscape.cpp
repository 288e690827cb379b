#include "common/XmlEscape.h"

#include "common/MarkupText.h"

std::wstring EscapeAttributeValue(const std::wstring& text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    AppendEscapedMarkup(escaped, text, {.apostrophe = false, .lineBreaksAndTabs = true});
    return escaped;
}
