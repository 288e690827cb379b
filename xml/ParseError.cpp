/*
 * Reads a parse error out of the DOM object piece by piece and turns it into one line of text.
 * Each query's result goes through the same check, so a part the parser lacks becomes an empty
 * string or 0, while a real failure raises CError. The position part comes last in the message,
 * which lets it be cut off again later.
 */
#include "xml/ParseError.h"

#include "common/ComHolders.h"
#include "common/Numbers.h"

namespace {

using TextQuery = HRESULT (STDMETHODCALLTYPE IXMLDOMParseError::*)(BSTR*);
using NumberQuery = HRESULT (STDMETHODCALLTYPE IXMLDOMParseError::*)(long*);

std::wstring AskErrorText(IXMLDOMParseError* error, TextQuery query)
{
    CBstr text;
    if (!IsParseErrorPartGiven((error->*query)(text.Receive())))
        return std::wstring();
    return text.Text();
}

std::int32_t AskErrorNumber(IXMLDOMParseError* error, NumberQuery query)
{
    long number = 0;
    if (!IsParseErrorPartGiven((error->*query)(&number)))
        return 0;
    return static_cast<std::int32_t>(number);
}

// Both written by the composer and searched for when the position is removed, so the two must go
// on sharing this constant.
constexpr wchar_t kLineLabel[] = L" , Line: ";

std::wstring QuotedPart(const wchar_t* label, const std::wstring& text)
{
    // An absent part drops out with its label; the numbers have no such test and are printed even
    // when 0.
    if (text.empty())
        return std::wstring();
    return std::wstring(L" , ") + label + L": \"" + text + L"\"";
}

}  // namespace

bool IsParseErrorPartGiven(HRESULT result)
{
    // S_FALSE is the documented answer for a part the error does not have, such as the
    // URL of a document loaded from text.
    if (result == S_FALSE || result == E_NOTIMPL)
        return false;
    CheckHResult{result};
    return true;
}

ParseErrorInfo AskParseError(IXMLDOMParseError* error, std::uint32_t code)
{
    ParseErrorInfo info;
    info.code = code;
    info.url = AskErrorText(error, &IXMLDOMParseError::get_url);
    info.reason = AskErrorText(error, &IXMLDOMParseError::get_reason);
    info.sourceText = AskErrorText(error, &IXMLDOMParseError::get_srcText);
    info.line = AskErrorNumber(error, &IXMLDOMParseError::get_line);
    info.linePosition = AskErrorNumber(error, &IXMLDOMParseError::get_linepos);
    info.filePosition = AskErrorNumber(error, &IXMLDOMParseError::get_filepos);
    return info;
}

std::wstring ComposeParseErrorMessage(const ParseErrorInfo& error)
{
    return L"Error: 0x" + IntToText(static_cast<std::int32_t>(error.code), 16) + QuotedPart(L"URL", error.url) +
           QuotedPart(L"Reason", error.reason) + QuotedPart(L"Source Text", error.sourceText) +
           kLineLabel + DecimalText(error.line) + L" , Position: " + DecimalText(error.linePosition) +
           L" , Position in file: " + DecimalText(error.filePosition);
}

std::wstring ParseErrorWithoutPosition(const CError& error)
{
    // Everything from the line label on goes: a source ending in " , Line: 3 , Position: 7 ,
    // Position in file: 40" loses all three numbers, and the code and quoted parts before them
    // stay.
    const std::size_t position = error.Source().find(kLineLabel);
    if (position == std::wstring::npos)
        return error.GetFullText();
    return CError(error.Message(), error.Source().substr(0, position)).GetFullText();
}
