// The reader of XML data files: loads a document through the MSXML DOM and walks it
// element by element, the root first, then first children and next siblings.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ComHolders.h"
#include "common/Error.h"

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

// The factory of a class of parser, for the apartment it is asked in.
ComPtr<IClassFactory> ClassFactoryOf(const CLSID& parserClass);

// The factory of the parser's class that the reader uses, MSXML 4.0's DOM where the
// system has it, 6.0's otherwise; for the apartment it is asked in.
ComPtr<IClassFactory> DocumentClassFactory();

// A new document from that factory with the reader's settings: parsed at once in the
// call, validated as it is parsed, nothing outside the text resolved, document types
// prohibited where the parser has the setting.
ComPtr<IXMLDOMDocument> NewDocument(IClassFactory* documentFactory);

// The class of the first programmatic identifier in the list that the system knows;
// raises the result of the last lookup when it knows none.
CLSID FindFirstKnownClass(std::initializer_list<const wchar_t*> progIds);

// True when the text's prolog (before the root element) holds a document type
// declaration. Data files carry none, and one in a file from outside could make the
// parser read other files or expand entities without bound, so such text is refused
// before it reaches a parser that does not honour the DTD prohibition.
bool DeclaresDocumentType(std::wstring_view text);

// The count of the text's code units before its first NUL, or all of them: the parser
// reads the text up to there.
std::size_t ParsedLength(std::wstring_view text);

// The pieces of a parse error, as the DOM's parse-error object gives them.
struct ParseErrorInfo {
    std::uint32_t code = 0;
    std::wstring url;
    std::wstring reason;
    std::wstring sourceText;
    std::int32_t line = 0;
    std::int32_t linePosition = 0;
    std::int32_t filePosition = 0;
};

// Whether a query of the parse-error object gave its part of the error. S_FALSE (the
// part is absent) and E_NOTIMPL (some parsers, Wine's among them, leave parts
// unimplemented) count as not given; any other failure raises CError with its result.
bool IsParseErrorPartGiven(HRESULT result);

// "Error: 0x<code>" with the URL, reason and source text when given, then the line,
// the position in the line and the position in the file.
std::wstring ComposeParseErrorMessage(const ParseErrorInfo& error);

// The full text of a parse failure without the line and positions, for a caller that
// found the place in the text itself; another error's full text unchanged.
std::wstring ParseErrorWithoutPosition(const CError& error);
