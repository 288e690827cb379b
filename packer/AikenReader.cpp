/*
 * Reads numbered lines one at a time with a single open question as its state. The first line
 * outside a question opens one, answer lines add to it, and an "ANSWER:" line closes it into the
 * bank or passes it over. Answer letters are compared through LetterKey, both when an answer is
 * added and when the right one is looked up. Any line that does not fit the current state is
 * refused with its number.
 */
#include "packer/AikenReader.h"

#include <algorithm>
#include <optional>

#include "common/Files.h"

namespace {

bool IsLetter(wchar_t character)
{
    // The Cyrillic range 0x410 to 0x44F leaves out Ё and ё, which are tested separately.
    return (character >= L'A' && character <= L'Z') || (character >= L'a' && character <= L'z') ||
           (character >= 0x410 && character <= 0x44F) || character == 0x401 || character == 0x451;
}

// The letter as the bank means it: in capitals, and the Russian letters that look like
// Latin ones as those, since a teacher who switches keyboards cannot see the difference.
wchar_t LetterKey(wchar_t letter)
{
    wchar_t capital = letter;
    CharUpperBuffW(&capital, 1);
    const std::wstring russian = L"АВЕКМНОРСТХ";
    const std::wstring latin = L"ABEKMHOPCTX";
    // Both strings must stay the same length and in step: the position found in the Russian one
    // picks the Latin letter.
    const std::size_t lookalike = russian.find(capital);
    return lookalike == std::wstring::npos ? capital : latin[lookalike];
}

struct AnswerLine {
    wchar_t letter;
    std::wstring text;
};

std::optional<AnswerLine> ReadAnswerLine(const std::wstring& line)
{
    // The size test comes first and protects the three index reads. "A)text" and a bare "A)" are
    // not answers.
    if (line.size() < 3 || !IsLetter(line[0]) || (line[1] != L'.' && line[1] != L')') ||
        (line[2] != L' ' && line[2] != L'\t'))
        return std::nullopt;
    return AnswerLine{line[0], Trimmed(line.substr(3))};
}

struct OpenQuestion {
    BankQuestion question;
    // As written, one for each answer.
    std::vector<wchar_t> letters;
};

// The answer of the letter, from 0; the answers' count when none has it.
std::size_t FindLetter(const OpenQuestion& open, wchar_t letter)
{
    // Keys are compared on both sides, so a Russian "а" finds an answer written with a Latin "A".
    const auto found = std::find_if(open.letters.begin(), open.letters.end(),
                                    [&](wchar_t written) { return LetterKey(written) == LetterKey(letter); });
    return static_cast<std::size_t>(found - open.letters.begin());
}

std::wstring LettersText(const std::vector<wchar_t>& letters)
{
    std::wstring text;
    for (const wchar_t letter : letters)
        text += (text.empty() ? L"" : L", ") + std::wstring(1, letter);
    return text;
}

void AddAnswer(OpenQuestion& open, const AnswerLine& answer, std::size_t line)
{
    // Two letters with one key would leave the "ANSWER:" line ambiguous, so a Latin "A" followed
    // by a Russian "А" counts as a repeat.
    if (FindLetter(open, answer.letter) < open.letters.size())
        RefuseLine(line, L"буква ответа «" + std::wstring(1, answer.letter) + L"» уже была у вопроса " +
                             FromLine(open.question.line));
    // letters and answers grow together; an index found in one is used for the other.
    open.letters.push_back(answer.letter);
    open.question.answers.push_back(answer.text);
}

// The question closed by its "ANSWER:" line: taken, or passed over for several letters.
void CloseQuestion(OpenQuestion& open, const std::wstring& rightLetters, std::size_t line, QuestionBank& bank)
{
    const std::size_t questionLine = open.question.line;
    if (open.letters.empty())
        RefuseLine(line, L"у вопроса " + FromLine(questionLine) +
                             L" нет ни одного ответа; ответы пишутся строками вида «A) текст» перед строкой ANSWER:");
    std::wstring letters = rightLetters;
    // Separators fall away: "B." leaves one letter, "B, C" leaves "BC" and counts as two.
    letters.erase(std::remove_if(letters.begin(), letters.end(), [](wchar_t c) { return !IsLetter(c); }), letters.end());
    if (letters.empty())
        RefuseLine(line, L"после «ANSWER:» нет буквы верного ответа");
    // Tested before the lookup, so with several letters none of them has to match an answer.
    if (letters.size() > 1) {
        SkipQuestion(bank, questionLine, L"несколько верных ответов (" + rightLetters + L")");
        return;
    }
    const std::size_t right = FindLetter(open, letters[0]);
    if (right == open.letters.size())
        RefuseLine(line, L"верный ответ «" + letters + L"», а у вопроса " + FromLine(questionLine) +
                             L" ответы с буквами " + LettersText(open.letters));
    // Right answers are numbered from 1, while FindLetter counts from 0.
    open.question.rightAnswer = right + 1;
    bank.questions.push_back(std::move(open.question));
}

}  // namespace

std::optional<std::wstring> AikenRightLetters(const std::wstring& line)
{
    const std::wstring start = L"ANSWER:";
    const std::wstring lineStart = line.substr(0, start.size());
    // Letter case does not matter, but the word must start the line, so callers trim first. A bare
    // "ANSWER:" gives an empty text, not nullopt, and CloseQuestion reports the missing letter.
    if (!IsSameName(lineStart, start))
        return std::nullopt;
    return Trimmed(line.substr(start.size()));
}

QuestionBank ReadAiken(const std::vector<std::wstring>& lines)
{
    QuestionBank bank;
    std::optional<OpenQuestion> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t line = i + 1;
        const std::wstring text = Trimmed(lines[i]);
        // Blank lines do not end a question; they may stand between its answers.
        if (text.empty())
            continue;
        const std::optional<std::wstring> rightLetters = AikenRightLetters(text);
        if (!open) {
            if (rightLetters)
                RefuseLine(line, L"строка ANSWER: без вопроса перед ней");
            // The text is taken whatever it looks like, even "A) ...". The right answer stays 0
            // until CloseQuestion sets it.
            open = OpenQuestion{{line, text, {}, 0}, {}};
            continue;
        }
        if (rightLetters) {
            CloseQuestion(*open, *rightLetters, line, bank);
            // CloseQuestion may have moved the question away; the next text line must open a new
            // one.
            open.reset();
        } else if (const std::optional<AnswerLine> answer = ReadAnswerLine(text)) {
            AddAnswer(*open, *answer, line);
        } else {
            RefuseLine(line, L"ожидался ответ вида «A) текст» или строка «ANSWER: буква» к вопросу " +
                                 FromLine(open->question.line) + L" (вопрос Aiken пишется одной строкой)");
        }
    }
    if (open)
        RefuseLine(open->question.line, L"вопрос не закончен строкой «ANSWER: буква»");
    return bank;
}
