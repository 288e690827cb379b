// The reader of XML data files: loads a document through the MSXML DOM and walks it
// element by element, the root first, then first children and next siblings.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ComHolders.h"
#include "common/Error.h"
#include "xml/ParseError.h"
#include "xml/XmlDocument.h"

// One visited node: its name, its attributes by name, and the node to walk on from.
// Copies share the node, which keeps its document alive.
struct XmlElement {
    std::wstring name;
    std::map<std::wstring, std::wstring> attributes;
    ComPtr<IXMLDOMNode> node;

    // The value of an attribute, or null when the element does not carry it.
    const std::wstring* FindAttribute(std::wstring_view attributeName) const;
    // The same, for a caller that takes the value out of the element.
    std::wstring* FindAttribute(std::wstring_view attributeName);
    // The value of a required attribute, until the element is filled again; raises
    // E_FAIL when it is absent.
    const std::wstring& GetAttribute(std::wstring_view attributeName) const;
    // The same value read as a decimal number (TextToInt).
    std::int32_t GetIntAttribute(std::wstring_view attributeName) const;
};

struct XmlEnumeratorT {};

template <class Tag>
class TXmlEnumerator {
public:
    virtual ~TXmlEnumerator() = default;

    // Reads, deciphers and parses the data file at path into a new document. One reader
    // may load many files in turn: it looks the parser's class up once, at its first load,
    // and keeps the class's factory, so a reader lives within one COM apartment.
    void Load(const std::wstring& path);
    // Parses plain text into a new document, as Load does after reading its file.
    void LoadText(const std::wstring& text);
    // The same for text the caller has read into the string the parser takes.
    void LoadText(CBstr text);

    bool GetRoot(XmlElement& element);
    bool GetFirstChild(const XmlElement& element, XmlElement& child);
    // element and sibling may be the same object.
    bool GetNextSibling(const XmlElement& element, XmlElement& sibling);

    // The count of the element's child nodes, elements or not, for a caller that keeps
    // what it reads of them to make room at once.
    std::size_t CountChildNodes(const XmlElement& element);

    // An element that a walk over children before left, with the room of its strings and
    // of its map, or a new one; and its return when that walk ends. A walk that refills
    // kept elements allocates nothing for the elements that look alike.
    XmlElement TakeSpareElement();
    void KeepSpareElement(XmlElement element);

private:
    void CreateDocument();
    void Parse(CBstr text);
    void ReportParseError();
    static void FillElement(XmlElement& element, ComPtr<IXMLDOMNode> source);
    static void ReadNodeName(IXMLDOMNode* node, std::wstring& name);
    static void ReadAttributes(IXMLDOMNode* node, std::map<std::wstring, std::wstring>& attributes);
    static bool ReadEveryAttribute(const std::function<HRESULT(long, IXMLDOMNode**)>& item, long length,
                                   std::map<std::wstring, std::wstring>& spare,
                                   std::map<std::wstring, std::wstring>& attributes);
    static bool ReadValuesInPlace(IXMLDOMNamedNodeMap* map, long length,
                                  std::map<std::wstring, std::wstring>& attributes);
    static void ReadAttributeValue(IXMLDOMNode* attribute, std::wstring& value);

    ComPtr<IClassFactory> documentFactory;
    ComPtr<IXMLDOMDocument> document;
    std::vector<XmlElement> spareElements;
};

using XmlEnumerator = TXmlEnumerator<XmlEnumeratorT>;

// The walk over an element's children: the first child, then each next sibling. The
// visit may move values out of the child, which the next sibling fills again.
template <class Visit>
void ForEachChild(XmlEnumerator& enumerator, const XmlElement& parent, Visit visit)
{
    XmlElement child = enumerator.TakeSpareElement();
    if (enumerator.GetFirstChild(parent, child)) {
        do {
            visit(child);
        } while (enumerator.GetNextSibling(child, child));
    }
    enumerator.KeepSpareElement(std::move(child));
}
