// A test as the editor holds it: the elements of its plain XML text with every
// attribute they carry, those the editor shows and those it does not, so that nothing of
// a file is lost by editing another part of it.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct TestNode {
    std::wstring name;
    std::map<std::wstring, std::wstring> attributes;
    std::vector<TestNode> children;
    bool operator==(const TestNode&) const = default;

    // The attribute's value, empty when the element does not carry it.
    std::wstring Value(const std::wstring& attribute) const;
    bool Has(const std::wstring& attribute) const { return attributes.count(attribute) != 0; }
    // An empty value removes the attribute: an option or a mark left blank is absent.
    void SetOrRemove(const std::wstring& attribute, const std::wstring& value);
};

// The elements of the plain XML text, its comments left out as packing leaves them.
// Raises CError when the text is no XML document; the check says why.
TestNode ReadTestTree(const std::wstring& text);

// The plain XML text of the tree, one element to a line, indented by tabs, with CR LF
// line ends; the attributes of a test, a question and an answer in the order a teacher
// reads them, the text first.
std::wstring ComposeTestText(const TestNode& root);
