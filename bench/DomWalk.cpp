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

}  // namespace

ComPtr<IClassFactory> DocumentFactory()
{
    const CLSID documentClass =
        FindFirstKnownClass({L"Msxml2.FreeThreadedDOMDocument.4.0", L"Msxml2.FreeThreadedDOMDocument.6.0"});
    ComPtr<IClassFactory> factory;
    CheckHResult(CoGetClassObject(documentClass, CLSCTX_ALL, nullptr, IID_IClassFactory, factory.Put()));
    return factory;
}

ComPtr<IXMLDOMDocument> ParseText(IClassFactory* documentFactory, const CBstr& text)
{
    ComPtr<IXMLDOMDocument> document;
    const CheckHResult check(documentFactory->CreateInstance(nullptr, IID_IXMLDOMDocument, document.Put()));
    check.Check(document->put_async(VARIANT_FALSE));
    check.Check(document->put_validateOnParse(VARIANT_TRUE));
    check.Check(document->put_resolveExternals(VARIANT_FALSE));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    check.Check(document->loadXML(text.Get(), &loaded));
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
