#include "packer/QuestionBank.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Numbers.h"
#include "common/XmlEscape.h"
#include "packer/AikenReader.h"
#include "packer/GiftReader.h"
#include "packer/CheckMessages.h"

namespace {

std::size_t CountAnswerLines(const std::vector<std::wstring>& lines)
{
    std::size_t count = 0;
    for (const std::wstring& line : lines)
        count += AikenRightLetters(Trimmed(line)) ? 1 : 0;
    return count;
}

// Braces outside comment lines and not escaped.
std::size_t CountOpeningBraces(const std::vector<std::wstring>& lines)
{
    std::size_t count = 0;
    for (const std::wstring& line : lines) {
        if (IsGiftComment(line))
            continue;
        for (std::size_t i = 0; i < line.size(); ++i)
            count += line[i] == L'{' && (i == 0 || line[i - 1] != L'\\') ? 1 : 0;
    }
    return count;
}

// XML 1.0 holds no control character but tab, line feed and carriage return, not even
// as a character reference: the test would not parse.
void RefuseControlCharacters(const std::vector<std::wstring>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const wchar_t character : lines[i]) {
            if (character < 0x20 && character != L'\t')
                RefuseLine(i + 1, L"управляющий знак с кодом " + DecimalText(character) +
                                      L", которого не может быть в тексте теста; удалите его");
        }
    }
}

std::wstring QuestionXml(const BankQuestion& question)
{
    std::wstring xml = L"\t<Question Text=\"" + EscapeAttributeValue(question.text) + L"\" RightAnswer=\"" +
                       DecimalText(question.rightAnswer) + L"\">\r\n";
    for (const std::wstring& answer : question.answers)
        xml += L"\t\t<Answer Text=\"" + EscapeAttributeValue(answer) + L"\"/>\r\n";
    return xml + L"\t</Question>\r\n";
}

}  // namespace

std::vector<std::wstring> SplitLines(const std::wstring& text)
{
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
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

std::optional<BankFormat> GuessBankFormat(const std::wstring& text)
{
    const std::vector<std::wstring> lines = SplitLines(text);
    const std::size_t answerLines = CountAnswerLines(lines);
    const std::size_t braces = CountOpeningBraces(lines);
    if (answerLines == 0 && braces == 0)
        return std::nullopt;
    return answerLines > braces ? BankFormat::Aiken : BankFormat::Gift;
}

QuestionBank ReadQuestionBank(BankFormat format, const std::wstring& text)
{
    const std::vector<std::wstring> lines = SplitLines(text);
    RefuseControlCharacters(lines);
    return format == BankFormat::Aiken ? ReadAiken(lines) : ReadGift(lines);
}

std::wstring ComposeTestXml(const std::wstring& name, const QuestionBank& bank)
{
    std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Test Name=\"" + EscapeAttributeValue(name) +
                       L"\">\r\n";
    for (const BankQuestion& question : bank.questions)
        xml += QuestionXml(question);
    return xml + L"</Test>\r\n";
}

std::wstring WithBankLines(const std::wstring& message, const QuestionBank& bank)
{
    // From the last question, so that "Вопрос 1" is not taken for the start of "Вопрос 12".
    for (std::size_t number = bank.questions.size(); number >= 1; --number) {
        const std::wstring place = QuestionPlace(number);
        const bool named = message.rfind(place, 0) == 0 && message.size() > place.size() &&
                           (message[place.size()] == L':' || message[place.size()] == L',');
        if (named)
            return place + L" (" + LinePlace(bank.questions[number - 1].line) + L")" + message.substr(place.size());
    }
    return message;
}
