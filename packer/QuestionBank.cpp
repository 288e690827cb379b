#include "packer/QuestionBank.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/XmlEscape.h"
#include "model/TestFileRules.h"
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

// Under Wine, MSXML refuses an attribute value of more than about ten million bytes as
// the test file writes it in UTF-8, and says only "error" at line 0. A line of a bank
// goes into one value at most, at no more than six bytes a character ("&quot;"), so a
// line within this length always loads; a longer one is no question a screen could show
// either, and most often a file whose line ends were lost.
constexpr std::size_t kLongestLine = 1'000'000;

std::wstring Characters(std::size_t count)
{
    return CountWithNoun(static_cast<std::int64_t>(count), L"знак", L"знака", L"знаков");
}

void RefuseOverlongLines(const std::vector<std::wstring>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > kLongestLine)
            RefuseLine(i + 1, L"в ней " + Characters(lines[i].size()) +
                                  L", а строка вопроса или ответа может быть не длиннее " + Characters(kLongestLine) +
                                  L"; если в файле пропали переводы строк, начните каждый вопрос и каждый ответ "
                                  L"с новой строки");
    }
}

// One attribute with a space before it, its value escaped.
std::wstring AttributeXml(const wchar_t* name, const std::wstring& value)
{
    return std::wstring(L" ") + name + L"=\"" + EscapeAttributeValue(value) + L"\"";
}

std::wstring QuestionXml(const BankQuestion& question)
{
    std::wstring xml = std::wstring(L"\t<") + kQuestionElement + AttributeXml(kTextAttribute, question.text) +
                       AttributeXml(kRightAnswerAttribute, DecimalText(question.rightAnswer)) + L">\r\n";
    for (const std::wstring& answer : question.answers)
        xml += std::wstring(L"\t\t<") + kAnswerElement + AttributeXml(kTextAttribute, answer) + L"/>\r\n";
    return xml + L"\t</" + kQuestionElement + L">\r\n";
}

}  // namespace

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
    RefuseOverlongLines(lines);
    RefuseControlCharacters(lines);
    return format == BankFormat::Aiken ? ReadAiken(lines) : ReadGift(lines);
}

std::wstring ComposeTestXml(const std::wstring& name, const QuestionBank& bank)
{
    std::wstring xml = std::wstring(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<") + kTestElement +
                       AttributeXml(kNameAttribute, name) + L">\r\n";
    for (const BankQuestion& question : bank.questions)
        xml += QuestionXml(question);
    return xml + L"</" + kTestElement + L">\r\n";
}

std::wstring BankQuestionName(std::size_t number, const QuestionBank& bank)
{
    if (number == 0 || number > bank.questions.size())
        return QuestionPlace(number);
    return QuestionPlace(number) + L" (" + LinePlace(bank.questions[number - 1].line) + L")";
}
