#include "xml/XmlEnumerator.h"

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace {

using NodeStep = HRESULT (STDMETHODCALLTYPE IXMLDOMNode::*)(IXMLDOMNode**);

// The node one step from the node; null when the step finds none or fails.
ComPtr<IXMLDOMNode> NodeOneStepFrom(IXMLDOMNode* node, NodeStep step)
{
    ComPtr<IXMLDOMNode> found;
    const HRESULT result = (node->*step)(found.Put());
    if (result != S_OK)
        found.Reset();
    return found;
}

bool IsWhiteSpaceText(IXMLDOMNode* node)
{
    DOMNodeType type = NODE_INVALID;
    if (node->get_nodeType(&type) != S_OK || type != NODE_TEXT)
        return false;
    CVariant value;
    CheckHResult{node->get_nodeValue(value.Get())};
    const VARIANT& text = value.Value();
    return text.vt == VT_BSTR && IsXmlWhiteSpace(std::wstring_view(text.bstrVal, SysStringLen(text.bstrVal)));
}

// The element's node one step on, past white space between elements: the parser keeps
// that as text nodes of their own under xml:space="preserve" and drops it otherwise, and
// the SAX walk passes over it either way. Null when the step finds no other node.
ComPtr<IXMLDOMNode> NodeOneStepFrom(const XmlElement& element, NodeStep step)
{
    CheckState{static_cast<bool>(element.node)};
    ComPtr<IXMLDOMNode> found = NodeOneStepFrom(element.node.Get(), step);
    while (found && IsWhiteSpaceText(found.Get()))
        found = NodeOneStepFrom(found.Get(), &IXMLDOMNode::get_nextSibling);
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

}  // namespace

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
    throw CError(static_cast<std::uint32_t>(E_FAIL),
                 ComposeParseErrorMessage(AskParseError(error.Get(), static_cast<std::uint32_t>(code))));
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
    const auto mapItem = [&map](long index, IXMLDOMNode** item) { return map->get_item(index, item); };
    if (ReadEveryAttribute(mapItem, length, spare, attributes))
        return;
    // Wine's DOM gives no node for a default namespace declaration (E_OUTOFMEMORY): the
    // element's attributes are then those that the path "@*" selects, without declarations.
    attributes.clear();
    ComPtr<IXMLDOMNodeList> selected;
    check.Check(node->selectNodes(CBstr(L"@*").Get(), selected.Put()));
    check.Check(selected->get_length(&length));
    const auto selectedItem = [&selected](long index, IXMLDOMNode** item) { return selected->get_item(index, item); };
    CheckState{ReadEveryAttribute(selectedItem, length, spare, attributes)};
}

// False when an item cannot be given.
template <class Tag>
bool TXmlEnumerator<Tag>::ReadEveryAttribute(const std::function<HRESULT(long, IXMLDOMNode**)>& item, long length,
                                             std::map<std::wstring, std::wstring>& spare,
                                             std::map<std::wstring, std::wstring>& attributes)
{
    for (long index = 0; index < length; ++index) {
        ComPtr<IXMLDOMNode> attribute;
        if (item(index, attribute.Put()) != S_OK || !attribute)
            return false;
        AttributeMap::node_type entry = TakeSpareEntry(spare);
        ReadNodeName(attribute.Get(), entry.key());
        if (IsNamespaceDeclaration(entry.key())) {
            spare.insert(std::move(entry));
            continue;
        }
        ReadAttributeValue(attribute.Get(), entry.mapped());
        const auto placed = attributes.insert(std::move(entry));
        if (!placed.inserted)
            placed.position->second = std::move(placed.node.mapped());
    }
    return true;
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
        if (map->get_item(index, attribute.Put()) != S_OK || !attribute)
            return false;
        CBstr name;
        CheckHResult{attribute->get_nodeName(name.Receive())};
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
template bool TXmlEnumerator<XmlEnumeratorT>::ReadEveryAttribute(const std::function<HRESULT(long, IXMLDOMNode**)>&,
                                                                   long, std::map<std::wstring, std::wstring>&,
                                                                   std::map<std::wstring, std::wstring>&);
template bool TXmlEnumerator<XmlEnumeratorT>::ReadValuesInPlace(IXMLDOMNamedNodeMap*, long,
                                                                  std::map<std::wstring, std::wstring>&);
template void TXmlEnumerator<XmlEnumeratorT>::ReadAttributeValue(IXMLDOMNode*, std::wstring&);
