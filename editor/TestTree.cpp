/*
 * Turns XML text into a tree of TestNode values and back. Reading drops the comments and then
 * copies the elements recursively, each with its attributes; writing walks the same tree from the
 * root down. The layout of the text read is not kept, so composing gives one fixed form that
 * depends on the tree alone, and equal trees give equal text.
 */
#include "editor/TestTree.h"

#include <algorithm>
#include <iterator>

#include "common/XmlEscape.h"
#include "packer/XmlMistakes.h"
#include "xml/XmlEnumerator.h"

namespace {

// The attributes a teacher looks for first come first; the others follow by name.
const wchar_t* const kLeadingAttributes[] = {L"Name", L"Text", L"Kind", L"RightAnswer", L"Right", L"Match",
                                             L"Value", L"Tolerance", L"Min", L"Max", L"Weight", L"Points",
                                             L"Section", L"Count", L"Image"};

std::size_t AttributeRank(const std::wstring& name)
{
    const auto found = std::find(std::begin(kLeadingAttributes), std::end(kLeadingAttributes), name);
    // A name not in the table gets the table's length, 15, and so sorts after every name that is
    // there.
    return static_cast<std::size_t>(found - std::begin(kLeadingAttributes));
}

TestNode ReadNode(XmlEnumerator& enumerator, const XmlElement& element)
{
    TestNode node{element.name, element.attributes, {}};
    // Each child is read to its full depth before the next one, so the children keep the order of
    // the document.
    ForEachChild(enumerator, element, [&](const XmlElement& child) { node.children.push_back(ReadNode(enumerator, child)); });
    return node;
}

void AppendAttributes(std::wstring& text, const TestNode& node)
{
    // Pointers into the node's own map, which spare copying the texts; they hold because the node
    // does not change here.
    std::vector<const std::pair<const std::wstring, std::wstring>*> order;
    for (const auto& attribute : node.attributes)
        order.push_back(&attribute);
    // The sort has to be stable: attributes outside the table all rank equal and keep the map's
    // order by name. "Zeta", "Text" and "Alpha" come out as "Text", "Alpha", "Zeta".
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return AttributeRank(a->first) < AttributeRank(b->first); });
    for (const auto* attribute : order)
        text += L" " + attribute->first + L"=\"" + EscapeAttributeValue(attribute->second) + L"\"";
}

void AppendNode(std::wstring& text, const TestNode& node, std::size_t depth)
{
    const std::wstring indent(depth, L'\t');
    text += indent + L"<" + node.name;
    AppendAttributes(text, node);
    // Only the children decide the short form; an element with attributes alone is still closed in
    // its own tag.
    if (node.children.empty()) {
        text += L"/>\r\n";
        return;
    }
    text += L">\r\n";
    for (const TestNode& child : node.children)
        AppendNode(text, child, depth + 1);
    text += indent + L"</" + node.name + L">\r\n";
}

}  // namespace

std::wstring TestNode::Value(const std::wstring& attribute) const
{
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::wstring() : found->second;
}

void TestNode::SetOrRemove(const std::wstring& attribute, const std::wstring& value)
{
    // An attribute set to nothing and one never set thus compare equal in two trees.
    if (value.empty())
        attributes.erase(attribute);
    else
        attributes[attribute] = value;
}

TestNode ReadTestTree(const std::wstring& text)
{
    XmlEnumerator enumerator;
    enumerator.LoadText(WithoutComments(text, ScanSource(text)));
    XmlElement root;
    if (!enumerator.GetRoot(root))
        return TestNode{};
    return ReadNode(enumerator, root);
}

std::wstring ComposeTestText(const TestNode& root)
{
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    AppendNode(text, root, 0);
    return text;
}
