#include "xml/XmlDocument.h"

#include <emmintrin.h>

#include <algorithm>

#include "common/Error.h"

namespace {

// MinGW's libuuid lacks this interface identifier.
const IID kDocument2Interface = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// Current Windows no longer ships the 4.0 parser; 6.0 reads the same documents.
constexpr const wchar_t* kDocumentClass = L"Msxml2.FreeThreadedDOMDocument.4.0";
constexpr const wchar_t* kFallbackDocumentClass = L"Msxml2.FreeThreadedDOMDocument.6.0";

// Test files come from outside: with DTDs refused, no declaration can expand entities
// or name other files. Only the newer interface carries the property, and builds of the
// 4.0 class that predate it refuse it; external entities stay unresolved all the same.
void ProhibitDocumentTypes(IXMLDOMDocument* document)
{
    ComPtr<IXMLDOMDocument2> document2;
    const HRESULT found = document->QueryInterface(kDocument2Interface, document2.Put());
    if (found != S_OK)
        return;
    CBstr name(L"ProhibitDTD");
    CVariant prohibit;
    prohibit.Get()->vt = VT_BOOL;
    prohibit.Get()->boolVal = VARIANT_TRUE;
    document2->setProperty(name.Get(), prohibit.Value());
}

// The class of the parser, looked up once for the process: a program that loads files
// one by one, each with a reader of its own, asks the registry once, not at every file.
const CLSID& DocumentClass()
{
    static const CLSID found = FindFirstKnownClass({kDocumentClass, kFallbackDocumentClass});
    return found;
}

// Past the end of the next `close` from `from`; npos when it does not come before the
// text's first NUL, where the parser stops. Only the part up to `close` is looked at
// for a NUL, so the search stays within the prolog.
std::size_t PositionPast(std::wstring_view text, std::size_t from, std::wstring_view close)
{
    const std::size_t found = text.find(close, from);
    if (found == std::wstring_view::npos || text.substr(from, found - from).find(L'\0') != std::wstring_view::npos)
        return std::wstring_view::npos;
    return found + close.size();
}

// "<!DOCTYPE" in any letter case: the parser refuses the small forms anyway, and a
// parser that took them would meet a declaration.
bool StartsWithDoctype(std::wstring_view text)
{
    constexpr std::wstring_view doctype = L"<!DOCTYPE";
    if (text.size() < doctype.size())
        return false;
    return std::equal(doctype.begin(), doctype.end(), text.begin(), [](wchar_t expected, wchar_t given) {
        return expected == given || (given >= L'a' && given <= L'z' && expected == given - L'a' + L'A');
    });
}

}  // namespace

bool DeclaresDocumentType(std::wstring_view text)
{
    // The parser sees the text up to its first NUL only: a NUL is no blank and begins
    // nothing, so the look ends there, and no search below passes one.
    constexpr std::wstring_view blanks = L" \t\r\n\xFEFF";
    std::size_t position = 0;
    // Each step looks at the character at the position only and moves past what it
    // found, so the prolog is read once whatever it holds.
    while (position < text.size()) {
        const std::wstring_view rest = text.substr(position);
        if (blanks.find(rest.front()) != std::wstring_view::npos)
            position += 1;
        else if (rest.starts_with(L"<?"))
            position = PositionPast(text, position + 2, L"?>");
        else if (rest.starts_with(L"<!--"))
            position = PositionPast(text, position + 4, L"-->");
        else
            // The root, or another declaration that the parser refuses with its own reason.
            return StartsWithDoctype(rest);
    }
    return false;
}

std::size_t ParsedLength(std::wstring_view text)
{
    // Eight units at a time: a test file holds no NUL, and a search unit by unit over its
    // megabytes showed in the loader's time. SSE2 is part of every x86-64 processor.
    const __m128i zero = _mm_setzero_si128();
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(units, zero)) != 0)
            break;
    }
    const std::size_t found = text.find(L'\0', at);
    return found == std::wstring_view::npos ? text.size() : found;
}

ComPtr<IClassFactory> ClassFactoryOf(const CLSID& parserClass)
{
    ComPtr<IClassFactory> factory;
    CheckHResult{CoGetClassObject(parserClass, CLSCTX_ALL, nullptr, IID_IClassFactory, factory.Put())};
    return factory;
}

ComPtr<IClassFactory> DocumentClassFactory() { return ClassFactoryOf(DocumentClass()); }

ComPtr<IXMLDOMDocument> NewDocument(IClassFactory* documentFactory)
{
    ComPtr<IXMLDOMDocument> document;
    const CheckHResult check(documentFactory->CreateInstance(nullptr, IID_IXMLDOMDocument, document.Put()));
    check.Check(document->put_async(VARIANT_FALSE));
    check.Check(document->put_validateOnParse(VARIANT_TRUE));
    check.Check(document->put_resolveExternals(VARIANT_FALSE));
    ProhibitDocumentTypes(document.Get());
    return document;
}

CLSID FindFirstKnownClass(std::initializer_list<const wchar_t*> progIds)
{
    CheckArg{progIds.size() != 0};
    CLSID found = {};
    HRESULT result = S_OK;
    for (const wchar_t* progId : progIds) {
        result = CLSIDFromProgID(progId, &found);
        if (result == S_OK)
            return found;
    }
    CheckHResult{result};
    return found;
}

bool IsXmlWhiteSpace(std::wstring_view text) { return text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos; }

bool IsNamespaceDeclaration(std::wstring_view attributeName)
{
    constexpr std::wstring_view kDeclaration = L"xmlns";
    return attributeName.starts_with(kDeclaration) &&
           (attributeName.size() == kDeclaration.size() || attributeName[kDeclaration.size()] == L':');
}
