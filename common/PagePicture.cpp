/*
 * Writes a picture into a page as an img element carrying its bytes in base64, or as its escaped
 * name in words when there are no bytes.
 */
#include "common/PagePicture.h"

#include "common/MarkupText.h"
#include "common/TextEncoding.h"

namespace {

void AppendEscaped(Utf8Out& page, const std::wstring& text)
{
    std::wstring escaped;
    AppendEscapedMarkup(escaped, text, {.apostrophe = true, .lineBreaksAndTabs = false});
    page.Text(escaped);
}

}  // namespace

void AppendPagePicture(Utf8Out& page, const std::wstring& name, const std::string& bitmap)
{
    if (bitmap.empty()) {
        page.Bytes("картинка «");
        AppendEscaped(page, name);
        page.Bytes("»");
        return;
    }
    page.Bytes("<img class=\"answer\" alt=\"");
    AppendEscaped(page, name);
    page.Bytes("\" title=\"");
    AppendEscaped(page, name);
    page.Bytes("\" src=\"data:image/bmp;base64,");
    // Base64 digits, "+", "/" and "=" need no escaping inside the quoted value.
    page.Bytes(Base64Text(bitmap));
    page.Bytes("\">");
}
