// Text written into XML or HTML markup, its markup characters as references.
#pragma once

#include <string>
#include <string_view>

// What is written as a reference beside "&", "<", ">" and "\"", which every text in
// element content or in a value quoted with double quotes needs.
struct MarkupEscapes {
    // "'" as "&#39;", for a value that may stand in either kind of quote.
    bool apostrophe = false;
    // Tab, line feed and carriage return as "&#9;", "&#10;" and "&#13;": in an XML
    // attribute value the parser would read them back as spaces.
    bool lineBreaksAndTabs = false;
};

// Appends the text to markup, the characters the escapes name replaced by references.
void AppendEscapedMarkup(std::wstring& markup, std::wstring_view text, MarkupEscapes escapes);
