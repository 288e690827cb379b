/*
 * Composes message prefixes from smaller ones: an answer's place extends its question's place, and
 * a label, where there is one, goes between position and text.
 */
#include "packer/CheckMessages.h"

#include <cstdint>

#include "common/Numbers.h"

std::wstring QuestionPlace(std::size_t number) { return L"Вопрос " + DecimalText(number); }

std::wstring AnswerPlace(std::size_t question, std::size_t answer)
{
    return QuestionPlace(question) + L", ответ " + DecimalText(static_cast<std::int64_t>(answer));
}

std::wstring PlaceMessage(SourcePosition at, const std::wstring& label, const std::wstring& text)
{
    return PositionPrefix(at) + (label.empty() ? text : label + L": " + text);
}

std::wstring PlaceAmong(const std::wstring& parent, const wchar_t* childWord, std::size_t counted)
{
    // Zero means that no counted child has been met yet; with two counted the text ends in "а 2".
    if (counted == 0)
        return parent + L", до первого " + childWord + L"а";
    return parent + L", после " + childWord + L"а " + DecimalText(static_cast<std::int64_t>(counted));
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }
