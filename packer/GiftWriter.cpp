#include "packer/GiftWriter.h"

#include <algorithm>
#include <cstdint>

#include "common/Numbers.h"
#include "packer/CheckMessages.h"

namespace {

const std::wstring kPlainMark = L"[plain]";

std::wstring QuestionName(const QuestionOutline& question, std::size_t number)
{
    return QuestionPlace(number) + L" " + Quoted(question.text);
}

bool IsPicture(const AnswerOutline& answer) { return answer.text.empty() && !answer.image.empty(); }

// Why the question cannot be written; empty when it can.
std::wstring ReasonNotWritten(const QuestionOutline& question)
{
    const std::int32_t right = TextToInt(question.rightAnswer);
    if (std::any_of(question.answers.begin(), question.answers.end(), IsPicture))
        return L"ответы с картинками нельзя записать текстом";
    if (right < 1 || static_cast<std::size_t>(right) > question.answers.size())
        return L"ни один из ответов не засчитывается верным";
    if (question.answers.size() == 1)
        return L"у вопроса один ответ, а платформы прочли бы его как вопрос с кратким ответом";
    return std::wstring();
}

// The platforms read a text without a mark as one that may hold markup.
bool MayReadAsMarkup(const std::wstring& text) { return text.find_first_of(L"<&") != std::wstring::npos; }

bool NeedsPlainMark(const QuestionOutline& question)
{
    if (MayReadAsMarkup(question.text) || question.text.rfind(L'[', 0) == 0)
        return true;
    return std::any_of(question.answers.begin(), question.answers.end(),
                       [](const AnswerOutline& answer) { return MayReadAsMarkup(answer.text); });
}

// An answer beginning with "[" or "%" would have its start read as a format mark or a weight.
std::wstring AnswerText(const std::wstring& text)
{
    const bool guarded = !text.empty() && (text[0] == L'[' || text[0] == L'%');
    return (guarded ? kPlainMark : std::wstring()) + EscapeGiftText(text);
}

std::wstring QuestionText(const QuestionOutline& question, std::size_t number)
{
    std::wstring text = L"::" + DecimalText(number) + L":: " + (NeedsPlainMark(question) ? kPlainMark : std::wstring()) +
                        EscapeGiftText(question.text) + L" {\r\n";
    const auto right = static_cast<std::size_t>(TextToInt(question.rightAnswer));
    for (std::size_t a = 0; a < question.answers.size(); ++a)
        text += std::wstring(a + 1 == right ? L"\t=" : L"\t~") + AnswerText(question.answers[a].text) + L"\r\n";
    return text + L"}\r\n\r\n";
}

}  // namespace

GiftText WriteGift(const TestOutline& outline)
{
    GiftText gift;
    for (std::size_t q = 0; q < outline.questions.size(); ++q) {
        const QuestionOutline& question = outline.questions[q];
        if (const std::wstring reason = ReasonNotWritten(question); !reason.empty()) {
            gift.warnings.push_back(QuestionName(question, q + 1) + L" пропущен: " + reason);
            continue;
        }
        gift.text += QuestionText(question, q + 1);
        ++gift.written;
    }
    return gift;
}

std::wstring EscapeGiftText(const std::wstring& text)
{
    std::wstring escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            escaped += L"\\n";
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            if (std::wstring(L"\\~=#{}:").find(c) != std::wstring::npos)
                escaped += L'\\';
            escaped += c;
        }
    }
    return escaped;
}
