// The parser's own part of a reader's work, for the references and the breakdowns of the
// loader's, the statistics' and the gradebook's figures.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include "common/ComHolders.h"
#include "xml/SaxWalk.h"

// A new document with the reader's settings (NewDocument, as the reader makes it) and
// the text parsed into it.
ComPtr<IXMLDOMDocument> ParseText(IClassFactory* documentFactory, const CBstr& text);

// What a walk over the DOM is told: each element it reaches, by its depth below the
// walk's parent (0 for the parent's children), then each attribute of it, its name and
// value as the DOM gave them.
struct IdleDomVisitor {
    void Element(int) {}
    void Attribute(int, const CBstr&, const CVariant&) {}
};

// The questions the reader asks the DOM of each element (its name, its attribute map,
// each attribute's value and name), told to the visitor.
template <class Visitor>
void AskLikeTheReader(IXMLDOMNode* node, int depth, Visitor& visitor)
{
    CBstr name;
    node->get_nodeName(name.Receive());
    ComPtr<IXMLDOMNamedNodeMap> map;
    if (node->get_attributes(map.Put()) != S_OK)
        return;
    visitor.Element(depth);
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
        visitor.Attribute(depth, attributeName, value);
    }
}

// Those questions asked of each element below parent, `levels` deep, with its neighbours:
// what any walk costs in the DOM itself, the reader cannot ask for less. With the idle
// visitor nothing is kept.
template <class Visitor>
void WalkDom(IXMLDOMNode* parent, int levels, Visitor& visitor, int depth = 0)
{
    ComPtr<IXMLDOMNode> child;
    HRESULT result = parent->get_firstChild(child.Put());
    while (depth < levels && result == S_OK && child) {
        AskLikeTheReader(child.Get(), depth, visitor);
        WalkDom(child.Get(), levels, visitor, depth + 1);
        ComPtr<IXMLDOMNode> next;
        result = child->get_nextSibling(next.Put());
        child = next;
    }
}

inline void WalkDom(IXMLDOMNode* parent, int levels)
{
    IdleDomVisitor idle;
    WalkDom(parent, levels, idle);
}

// The SAX reader's own part of a walk: the text walked, every visit doing nothing.
void WalkSaxIdly(SaxWalker& walker, const CBstr& text);
