// Text as the value of an XML attribute, for the files the programs write.
#pragma once

#include <string>

// "&", "<", ">" and "\"" as XML's predefined entity references, tab, line feed and
// carriage return as character references; the rest unchanged.
std::wstring EscapeAttributeValue(const std::wstring& text);
