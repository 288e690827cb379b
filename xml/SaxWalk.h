// A walk over the elements of an XML text with MSXML's SAX reader: each element's start
// with its attributes and each end, as the parser meets them, with no document built.
// Quicker than the DOM for a reader of many files, but a failure says no more than that
// the walk did not go through: a reader that must tell why reads the text through the
// DOM reader (XmlEnumerator) again.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/ComHolders.h"

// An element's attributes while its start is visited; the values stay valid until then.
class SaxAttributes {
public:
    explicit SaxAttributes(ISAXAttributes* attributes) : m_attributes(attributes) {}

    // The value of the attribute of that qualified name, none when the element lacks it.
    std::optional<std::wstring_view> Find(std::wstring_view name) const;
    // Every attribute by its qualified name, as the DOM reader's element holds them; the
    // namespace declarations are not among them.
    std::map<std::wstring, std::wstring> All() const;

private:
    ISAXAttributes* m_attributes;
};

// What a walk is told. A visit that raises CError ends the walk.
class SaxVisitor {
public:
    virtual void Start(std::wstring_view name, const SaxAttributes& attributes) = 0;
    virtual void End() = 0;
    // Character data between the tags, in one or more pieces.
    virtual void Text(std::wstring_view text) = 0;

protected:
    ~SaxVisitor() = default;
};

// Walks many texts in turn, within one COM apartment, each with a reader of its own made
// by the class's factory: under Wine a reader walks every text after its first more
// slowly.
class SaxWalker {
public:
    SaxWalker();

    // True when the whole text was parsed and every visit went through; false when the
    // parser refused the text or a visit raised CError. Anything else a visit raises
    // ends the parse and is raised again here once the parser has returned.
    bool Walk(const CBstr& text, SaxVisitor& visitor);

private:
    ComPtr<IClassFactory> m_readerFactory;
};

// What one look at a text tells its reader before a SAX walk.
struct SaxWalkSurvey {
    // A SAX walk of the text reads what the DOM reader would (SuitsSaxWalk).
    bool suits = false;
    // How many elements of the name asked for start in the text, at any depth: room for
    // what the walk will read, made before it.
    std::size_t namedStarts = 0;
};

// True when a SAX walk of the text reads what the DOM reader would, in proportion to the
// text's length; one look at each character decides.
// - The text declares no document type and holds, from its first element on, nothing
//   but elements, their attributes and the text between them: no comment, CDATA
//   section, processing instruction or character reference. The DOM reader gives those
//   nodes of their own, which a SAX walk passes over or reports as plain text.
// - It holds no NUL: the DOM reader's parser sees the text up to the first one only.
// - The SAX reader finds the column of every element it reports by counting back to the
//   start of its line, so a walk costs the sum of its elements' columns: as much as the
//   text's length squared for a text of many elements on one line, which the DOM reader
//   parses in proportion. The sum stays within a few times the text's length.
bool SuitsSaxWalk(std::wstring_view text);
// The same look, counting the starts of the elements named `counted` on the way.
SaxWalkSurvey SurveyForSaxWalk(std::wstring_view text, std::wstring_view counted);
