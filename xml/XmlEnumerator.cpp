#include "xml/XmlEnumerator.h"

#include <emmintrin.h>

#include <algorithm>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace {

// MinGW's libuuid lacks this interface identifier.
const IID kDocument2Interface = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// Current Windows no longer ships the 4.0 parser; 6.0 reads the same documents.
constexpr const wchar_t* kDocumentClass = L"Msxml2.FreeThreadedDOMDocument.4.0";
constexpr const wchar_t* kFallbackDocumentClass = L"Msxml2.FreeThreadedDOMDocument.6.0";

using TextQuery = HRESULT (STDMETHODCALLTYPE IXMLDOMParseError::*)(BSTR*);
using NumberQuery = HRESULT (STDMETHODCALLTYPE IXMLDOMParseError::*)(long*);
using NodeStep = HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*)(IXMLDOMNode**);

std::wstring AskErrorText(IXMLDOMParseError* error, TextQuery query)
{
    CBstr text;
    if (!IsParseErrorPartGiven((error->*query)(text.Receive())))
        return std::wstring();
    return text.Text();
}

std::int32_t AskErrorNumber(IXMLDOMParseError* error, NumberQuery query)
{
    long number = 0;
    if (!IsParseErrorPartGiven((error->*query)(&number)))
        return 0;
    return static_cast<std::int32_t>(number);
}

constexpr wchar_t kLineLabel[] = L" , Line: ";

std::wstring QuotedPart(const wchar_t* label, const std::wstring& text)
{
    if (text.empty())
        return std::wstring();
    return std::wstring(L" , ") + label + L": \"" + text + L"\"";
}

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

// The node one step from element's node; null when the step finds none or fails.
ComPtr<IXMLDOMNode> NodeOneStepFrom(const XmlElement& element, NodeStep step)
{
    CheckState{static_cast<bool>(element.node)};
    ComPtr<IXMLDOMNode> found;
    const HRESULT result = (element.node.Get()->*step)(found.Put());
    if (result != S_OK)
        found.Reset();
    return found;
}

// The text of a BSTR into a string kept from an earlier element, reusing its room.
void AssignText(std::wstring& target, BSTR text)
{
    if (text)
        target.assign(text, SysStringLen(text));
    else
        target.clear();
}

using AttributeMap = std::map<std::wstring, std::wstring>;

// The value of the entry of that name, or null. An element carries a handful of
// attributes: comparing in place spares making a key string, which a long name would
// allocate.
template <class Map>
auto FindValue(Map& attributes, std::wstring_view name) -> decltype(&attributes.begin()->second)
{
    for (auto& [key, value] : attributes) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

// An entry of the map an earlier element left, with the room of its strings; a new one
// when none is left.
AttributeMap::node_type TakeSpareEntry(AttributeMap& spare)
{
    if (spare.empty())
        spare.emplace();
    return spare.extract(spare.begin());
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

bool IsParseErrorPartGiven(HRESULT result)
{
    // S_FALSE is the documented answer for a part the error does not have, such as the
    // URL of a document loaded from text.
    if (result == S_FALSE || result == E_NOTIMPL)
        return false;
    CheckHResult{result};
    return true;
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

std::wstring ComposeParseErrorMessage(const ParseErrorInfo& error)
{
    return L"Error: 0x" + IntToText(static_cast<std::int32_t>(error.code), 16) + QuotedPart(L"URL", error.url) +
           QuotedPart(L"Reason", error.reason) + QuotedPart(L"Source Text", error.sourceText) +
           kLineLabel + DecimalText(error.line) + L" , Position: " + DecimalText(error.linePosition) +
           L" , Position in file: " + DecimalText(error.filePosition);
}

std::wstring ParseErrorWithoutPosition(const CError& error)
{
    const std::size_t position = error.Source().find(kLineLabel);
    if (position == std::wstring::npos)
        return error.GetFullText();
    return CError(error.Message(), error.Source().substr(0, position)).GetFullText();
}

const std::wstring* XmlElement::FindAttribute(std::wstring_view attributeName) const
{
    return FindValue(attributes, attributeName);
}

std::wstring* XmlElement::FindAttribute(std::wstring_view attributeName)
{
    return FindValue(attributes, attributeName);
}

const std::wstring& XmlElement::GetAttribute(std::wstring_view attributeName) const
{
    const std::wstring* value = FindAttribute(attributeName);
    CheckState{value != nullptr};
    return *value;
}

std::int32_t XmlElement::GetIntAttribute(std::wstring_view attributeName) const
{
    return TextToInt(GetAttribute(attributeName));
}

// The earlier document goes before the file is read, not after as in LoadText: a file
// that cannot be read leaves none behind either.
template <class Tag>
void TXmlEnumerator<Tag>::Load(const std::wstring& path)
{
    CreateDocument();
    Parse(ReadEncipheredBstr(path));
}

template <class Tag>
void TXmlEnumerator<Tag>::LoadText(const std::wstring& text)
{
    LoadText(CBstr(text));
}

template <class Tag>
void TXmlEnumerator<Tag>::LoadText(CBstr text)
{
    CreateDocument();
    Parse(std::move(text));
}

template <class Tag>
bool TXmlEnumerator<Tag>::GetRoot(XmlElement& element)
{
    CheckState{static_cast<bool>(document)};
    ComPtr<IXMLDOMElement> root;
    const HRESULT result = document->get_documentElement(root.Put());
    if (result != S_OK || !root)
        return false;
    ComPtr<IXMLDOMNode> node;
    CheckHResult{root->QueryInterface(IID_IXMLDOMNode, node.Put())};
    FillElement(element, std::move(node));
    return true;
}

template <class Tag>
bool TXmlEnumerator<Tag>::GetFirstChild(const XmlElement& element, XmlElement& child)
{
    ComPtr<IXMLDOMNode> found = NodeOneStepFrom(element, &IXMLDOMNode::get_firstChild);
    if (!found)
        return false;
    FillElement(child, std::move(found));
    return true;
}

template <class Tag>
bool TXmlEnumerator<Tag>::GetNextSibling(const XmlElement& element, XmlElement& sibling)
{
    ComPtr<IXMLDOMNode> found = NodeOneStepFrom(element, &IXMLDOMNode::get_nextSibling);
    if (!found)
        return false;
    FillElement(sibling, std::move(found));
    return true;
}

template <class Tag>
std::size_t TXmlEnumerator<Tag>::CountChildNodes(const XmlElement& element)
{
    CheckState{static_cast<bool>(element.node)};
    ComPtr<IXMLDOMNodeList> children;
    const CheckHResult check(element.node->get_childNodes(children.Put()));
    long length = 0;
    check.Check(children->get_length(&length));
    return static_cast<std::size_t>(length);
}

template <class Tag>
XmlElement TXmlEnumerator<Tag>::TakeSpareElement()
{
    if (spareElements.empty())
        return XmlElement();
    XmlElement spare = std::move(spareElements.back());
    spareElements.pop_back();
    return spare;
}

template <class Tag>
void TXmlEnumerator<Tag>::KeepSpareElement(XmlElement element)
{
    // A kept node would keep its document alive.
    element.node.Reset();
    spareElements.push_back(std::move(element));
}

template <class Tag>
void TXmlEnumerator<Tag>::CreateDocument()
{
    // A file that fails to load leaves no document of an earlier one behind.
    document.Reset();
    // Each look-up of the class in the registry is a round trip to the system (under
    // Wine, to its server) for every file: a reader of many files asks for the factory once.
    if (!documentFactory)
        documentFactory = DocumentClassFactory();
    document = NewDocument(documentFactory.Get());
}

template <class Tag>
void TXmlEnumerator<Tag>::Parse(CBstr text)
{
    // The text ends at its first code unit of value 0, for every parser alike.
    const std::size_t end = ParsedLength(std::wstring_view(text.Get(), text.Length()));
    if (end != text.Length())
        text.Truncate(static_cast<UINT>(end));
    if (DeclaresDocumentType(std::wstring_view(text.Get(), text.Length())))
        throw CError(static_cast<std::uint32_t>(E_FAIL), L"Error: a document type declaration is not accepted");
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const HRESULT result = document->loadXML(text.Get(), &loaded);
    if (result != S_OK || loaded != VARIANT_TRUE)
        ReportParseError();
    CheckState{loaded == VARIANT_TRUE};
}

template <class Tag>
void TXmlEnumerator<Tag>::ReportParseError()
{
    ComPtr<IXMLDOMParseError> error;
    const CheckHResult check(document->get_parseError(error.Put()));
    long code = 0;
    check.Check(error->get_errorCode(&code));
    if (code == 0)
        return;
    ParseErrorInfo info;
    info.code = static_cast<std::uint32_t>(code);
    info.url = AskErrorText(error.Get(), &IXMLDOMParseError::get_url);
    info.reason = AskErrorText(error.Get(), &IXMLDOMParseError::get_reason);
    info.sourceText = AskErrorText(error.Get(), &IXMLDOMParseError::get_srcText);
    info.line = AskErrorNumber(error.Get(), &IXMLDOMParseError::get_line);
    info.linePosition = AskErrorNumber(error.Get(), &IXMLDOMParseError::get_linepos);
    info.filePosition = AskErrorNumber(error.Get(), &IXMLDOMParseError::get_filepos);
    throw CError(static_cast<std::uint32_t>(E_FAIL), ComposeParseErrorMessage(info));
}

// A walk fills one element again and again: its strings and the nodes of its map are
// reused for the next element, which spares allocations on every step.
template <class Tag>
void TXmlEnumerator<Tag>::FillElement(XmlElement& element, ComPtr<IXMLDOMNode> source)
{
    ReadNodeName(source.Get(), element.name);
    ReadAttributes(source.Get(), element.attributes);
    element.node = std::move(source);
}

template <class Tag>
void TXmlEnumerator<Tag>::ReadNodeName(IXMLDOMNode* node, std::wstring& name)
{
    CheckState{node != nullptr};
    CBstr text;
    CheckHResult{node->get_nodeName(text.Receive())};
    AssignText(name, text.Get());
}

template <class Tag>
void TXmlEnumerator<Tag>::ReadAttributes(IXMLDOMNode* node, std::map<std::wstring, std::wstring>& attributes)
{
    CheckState{node != nullptr};
    ComPtr<IXMLDOMNamedNodeMap> map;
    // Text, CDATA and comment nodes answer S_FALSE here, with no map: the walk stops there.
    const CheckHResult check(node->get_attributes(map.Put()));
    CheckState{static_cast<bool>(map)};
    long length = 0;
    check.Check(map->get_length(&length));
    if (ReadValuesInPlace(map.Get(), length, attributes))
        return;
    AttributeMap spare = std::move(attributes);
    attributes.clear();
    for (long index = 0; index < length; ++index) {
        ComPtr<IXMLDOMNode> attribute;
        check.Check(map->get_item(index, attribute.Put()));
        AttributeMap::node_type entry = TakeSpareEntry(spare);
        ReadNodeName(attribute.Get(), entry.key());
        ReadAttributeValue(attribute.Get(), entry.mapped());
        const auto placed = attributes.insert(std::move(entry));
        if (!placed.inserted)
            placed.position->second = std::move(placed.node.mapped());
    }
}

// Elements of one kind follow one another with the same attributes: while every name
// read is one the map holds, each value goes into its entry in place, and no entry moves
// or is made. At the first other name the element is read again from its first attribute.
template <class Tag>
bool TXmlEnumerator<Tag>::ReadValuesInPlace(IXMLDOMNamedNodeMap* map, long length,
                                            std::map<std::wstring, std::wstring>& attributes)
{
    if (static_cast<std::size_t>(length) != attributes.size())
        return false;
    for (long index = 0; index < length; ++index) {
        ComPtr<IXMLDOMNode> attribute;
        const CheckHResult check(map->get_item(index, attribute.Put()));
        CheckState{static_cast<bool>(attribute)};
        CBstr name;
        check.Check(attribute->get_nodeName(name.Receive()));
        std::wstring* value = FindValue(attributes, std::wstring_view(name.Get(), name.Length()));
        if (value == nullptr)
            return false;
        ReadAttributeValue(attribute.Get(), *value);
    }
    return true;
}

template <class Tag>
void TXmlEnumerator<Tag>::ReadAttributeValue(IXMLDOMNode* attribute, std::wstring& value)
{
    CheckState{attribute != nullptr};
    CVariant given;
    CheckHResult{attribute->get_nodeValue(given.Get())};
    const VARIANT& variant = given.Value();
    AssignText(value, variant.vt == VT_BSTR ? variant.bstrVal : nullptr);
}

template void TXmlEnumerator<XmlEnumeratorT>::Load(const std::wstring&);
template void TXmlEnumerator<XmlEnumeratorT>::LoadText(const std::wstring&);
template void TXmlEnumerator<XmlEnumeratorT>::LoadText(CBstr);
template bool TXmlEnumerator<XmlEnumeratorT>::GetRoot(XmlElement&);
template bool TXmlEnumerator<XmlEnumeratorT>::GetFirstChild(const XmlElement&, XmlElement&);
template bool TXmlEnumerator<XmlEnumeratorT>::GetNextSibling(const XmlElement&, XmlElement&);
template void TXmlEnumerator<XmlEnumeratorT>::CreateDocument();
template std::size_t TXmlEnumerator<XmlEnumeratorT>::CountChildNodes(const XmlElement&);
template XmlElement TXmlEnumerator<XmlEnumeratorT>::TakeSpareElement();
template void TXmlEnumerator<XmlEnumeratorT>::KeepSpareElement(XmlElement);
template void TXmlEnumerator<XmlEnumeratorT>::Parse(CBstr);
template void TXmlEnumerator<XmlEnumeratorT>::ReportParseError();
template void TXmlEnumerator<XmlEnumeratorT>::FillElement(XmlElement&, ComPtr<IXMLDOMNode>);
template void TXmlEnumerator<XmlEnumeratorT>::ReadNodeName(IXMLDOMNode*, std::wstring&);
template void TXmlEnumerator<XmlEnumeratorT>::ReadAttributes(IXMLDOMNode*, std::map<std::wstring, std::wstring>&);
template bool TXmlEnumerator<XmlEnumeratorT>::ReadValuesInPlace(IXMLDOMNamedNodeMap*, long,
                                                                  std::map<std::wstring, std::wstring>&);
template void TXmlEnumerator<XmlEnumeratorT>::ReadAttributeValue(IXMLDOMNode*, std::wstring&);
