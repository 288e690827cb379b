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

// The questions the reader asks the DOM of each element below parent, `levels` deep (its
// neighbours, its name, its attribute map, each attribute's value and name), with
// nothing kept: what any walk costs in the DOM itself, the reader cannot ask for less.
void WalkDom(IXMLDOMNode* parent, int levels);

// The SAX reader's own part of a walk: the text walked, every visit doing nothing.
void WalkSaxIdly(SaxWalker& walker, const CBstr& text);
