/*
 * Helps read a question bank: cuts its text into lines, trims them, words the messages that name a
 * line, and writes attributes as XML. Line numbers are printed as given, with no offset added.
 */
#include "packer/BankLines.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/XmlEscape.h"

std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    // Starting with one line means that an empty text gives one empty line, and "a\r\nb\n" gives
    // "a", "b" and "".
    std::vector<std::wstring> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') {
            lines.back() += text[i];
            continue;
        }
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        lines.emplace_back();
    }
    return lines;
}

std::wstring LinePlace(std::size_t line) { return L"строка " + DecimalText(line); }

std::wstring FromLine(std::size_t line) { return L"из строки " + DecimalText(line); }

void RefuseLine(std::size_t line, const std::wstring& message)
{
    Refuse(LinePlace(line) + L": " + message);
}

void SkipQuestion(QuestionBank& bank, std::size_t line, const std::wstring& kind)
{
    bank.warnings.push_back(LinePlace(line) + L": " + kind + L": такой вопрос пропущен");
    ++bank.skipped;
}

bool IsBlank(wchar_t character) { return character == L' ' || character == L'\t' || character == 0xA0; }

std::wstring Trimmed(const std::wstring& text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && IsBlank(text[start]))
        ++start;
    // For a text of blanks alone start has already reached end, so the result is empty.
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

std::wstring AttributesXml(const BankAttributes& attributes)
{
    std::wstring xml;
    // Each pair brings its own leading space, so the result can follow an element name directly.
    for (const auto& [name, value] : attributes)
        xml += L" " + name + L"=\"" + EscapeAttributeValue(value) + L"\"";
    return xml;
}

// The pointer leads into attributes and is good only as long as they are unchanged; null means no
// such name.
const std::wstring* FindBankAttribute(const BankAttributes& attributes, const std::wstring& name)
{
    for (const auto& attribute : attributes) {
        if (attribute.first == name)
            return &attribute.second;
    }
    return nullptr;
}
