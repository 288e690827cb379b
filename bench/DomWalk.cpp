#include "bench/DomWalk.h"

#include "common/Error.h"
#include "xml/XmlEnumerator.h"

namespace {

// The questions the reader asks the DOM of each element (its name, its attribute map,
// each attribute's value and name), with nothing kept.
void AskLikeTheReader(IXMLDOMNode* node)
{
    CBstr name;
    node->get_nodeName(name.Receive());
    ComPtr<IXMLDOMNamedNodeMap> map;
    if (node->get_attributes(map.Put()) != S_OK)
        return;
    long length = 0;
    map->get_length(&length);
    for (long index = 0; index < length; ++index) {
        ComPtr<IXMLDOMNode> attribute;
        if (map->get_item(index, attribute.Put()) != S_OK)
            continue;
        CVariant value;
        attribute->get_nodeValue(value.Get());
        CBstr attributeName;
        attribute->get_nodeName(attributeName.Receive());
    }
}

class IdleVisitor final : public SaxVisitor {
public:
    void Start(std::wstring_view, const SaxAttributes&) override {}
    void End() override {}
    void Text(std::wstring_view) override {}
};

}  // namespace


ComPtr<IXMLDOMDocument> ParseText(IClassFactory* documentFactory, const CBstr& text)
{
    const ComPtr<IXMLDOMDocument> document = NewDocument(documentFactory);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    CheckHResult(document->loadXML(text.Get(), &loaded));
    CheckState(loaded == VARIANT_TRUE);
    return document;
}

void WalkDom(IXMLDOMNode* parent, int levels)
{
    ComPtr<IXMLDOMNode> child;
    HRESULT result = parent->get_firstChild(child.Put());
    while (levels > 0 && result == S_OK && child) {
        AskLikeTheReader(child.Get());
        WalkDom(child.Get(), levels - 1);
        ComPtr<IXMLDOMNode> next;
        result = child->get_nextSibling(next.Put());
        child = next;
    }
}

void WalkSaxIdly(SaxWalker& walker, const CBstr& text)
{
    IdleVisitor visitor;
    walker.Walk(text, visitor);
}
