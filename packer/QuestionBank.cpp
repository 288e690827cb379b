#include "packer/QuestionBank.h"

#include "common/Error.h"
#include "common/Numbers.h"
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

std::wstring ElementXml(const wchar_t* name, const BankAttributes& attributes, const wchar_t* indent)
{
    return std::wstring(indent) + L"<" + name + AttributesXml(attributes) + L"/>\r\n";
}

std::wstring QuestionXml(const BankQuestion& question)
{
    BankAttributes attributes = {{kTextAttribute, question.text}};
    if (question.rightAnswer != 0)
        attributes.emplace_back(kRightAnswerAttribute, DecimalText(question.rightAnswer));
    attributes.insert(attributes.end(), question.attributes.begin(), question.attributes.end());
    std::wstring xml = std::wstring(L"\t<") + kQuestionElement + AttributesXml(attributes) + L">\r\n";
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
        BankAttributes answer;
        if (const std::optional<std::wstring>& text = question.answers[a])
            answer.emplace_back(kTextAttribute, *text);
        if (a < question.answerAttributes.size())
            answer.insert(answer.end(), question.answerAttributes[a].begin(), question.answerAttributes[a].end());
        xml += ElementXml(kAnswerElement, answer, L"\t\t");
    }
    return xml + L"\t</" + kQuestionElement + L">\r\n";
}

// The name first, then what else the bank says of the test, as teachers write it.
BankAttributes TestAttributes(const std::wstring& name, const BankAttributes& noted)
{
    BankAttributes attributes = {{kNameAttribute, name}};
    for (const auto& attribute : noted) {
        if (attribute.first != kNameAttribute)
            attributes.push_back(attribute);
    }
    return attributes;
}

BankAttributes SectionAttributes(const BankAttributes& noted)
{
    const std::wstring* name = FindBankAttribute(noted, kNameAttribute);
    return name ? TestAttributes(*name, noted) : noted;
}

}  // namespace

std::optional<BankFormat> GuessBankFormat(const std::wstring& text)
{
    const std::vector<std::wstring> lines = SplitLines(text);
    const std::size_t answerLines = CountAnswerLines(lines);
    const std::size_t braces = CountOpeningBraces(lines);
    if (answerLines == 0 && braces == 0)
        return std::nullopt;
    // A tie goes to GIFT: one "ANSWER:" line and one brace are read as GIFT.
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
                       AttributesXml(TestAttributes(name, bank.test)) + L">\r\n";
    for (const BankAttributes& section : bank.sections)
        xml += ElementXml(kSectionElement, SectionAttributes(section), L"\t");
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
