/*
 * Parses a text into a DOM document, or walks it with a SAX visitor that discards everything it is
 * told.
 */
#include "bench/DomWalk.h"

#include "common/Error.h"
#include "xml/XmlEnumerator.h"

namespace {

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
    // For malformed text loadXML returns S_FALSE, which is not a failure code, so the flag needs
    // its own check.
    CheckState(loaded == VARIANT_TRUE);
    return document;
}

void WalkSaxIdly(SaxWalker& walker, const CBstr& text)
{
    IdleVisitor visitor;
    walker.Walk(text, visitor);
}
