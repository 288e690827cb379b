// The making of the parser's documents with the reader's settings, and the look at a
// text before it is given to a parser: both readings of data files, the DOM's and the
// SAX walk's, take their parser and their text this way.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/ComHolders.h"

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

// True when the text is XML white space only (spaces, tabs, line ends), or empty: text
// between elements that both readings pass over, whether the parser kept it as a node
// (under xml:space="preserve") or not.
bool IsXmlWhiteSpace(std::wstring_view text);

// True for the name of a namespace declaration ("xmlns", "xmlns:p"): a declaration is no
// attribute of the element, for the SAX walk and the DOM reader alike.
bool IsNamespaceDeclaration(std::wstring_view attributeName);
