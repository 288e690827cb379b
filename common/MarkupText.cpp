/*
 * Escapes text in a single pass over the source, so the "&" of a reference just appended is never
 * escaped again.
 */
#include "common/MarkupText.h"

namespace {

// The reference for the character, or null when it is written as it is.
const wchar_t* ReferenceFor(wchar_t character, MarkupEscapes escapes)
{
    switch (character) {
    case L'&': return L"&amp;";
    case L'<': return L"&lt;";
    case L'>': return L"&gt;";
    case L'"': return L"&quot;";
    // With both flags off, a<'b' becomes a&lt;'b'; the apostrophes stay.
    case L'\'': return escapes.apostrophe ? L"&#39;" : nullptr;
    case L'\t': return escapes.lineBreaksAndTabs ? L"&#9;" : nullptr;
    case L'\n': return escapes.lineBreaksAndTabs ? L"&#10;" : nullptr;
    case L'\r': return escapes.lineBreaksAndTabs ? L"&#13;" : nullptr;
    default: return nullptr;
    }
}

}  // namespace

void AppendEscapedMarkup(std::wstring& markup, std::wstring_view text, MarkupEscapes escapes)
{
    for (const wchar_t character : text) {
        // Null means no reference is needed, and the character is copied unchanged.
        if (const wchar_t* reference = ReferenceFor(character, escapes))
            markup += reference;
        else
            markup += character;
    }
}
