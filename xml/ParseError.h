// The parser's account of a text it could not parse, as the reader's message gives it.
#pragma once

#include <windows.h>
#include <msxml2.h>

#include <cstdint>
#include <string>

#include "common/Error.h"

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

// The parts of the parse error the parser gives, with the error's code.
ParseErrorInfo AskParseError(IXMLDOMParseError* error, std::uint32_t code);

// The full text of a parse failure without the line and positions, for a caller that
// found the place in the text itself; another error's full text unchanged.
std::wstring ParseErrorWithoutPosition(const CError& error);
