/*
 * Turns the lines of a bank into questions with one right answer, in stages. Lines are grouped
 * into blocks at blank lines, each block becomes a run of characters that remember their line and
 * whether they were escaped, and QuestionReader finds the braces and sorts out the kind of
 * question. Kinds a test cannot hold are noted in the bank as skipped, while broken syntax is
 * refused with a line number. Format marks and HTML are dealt with last, on texts already cut out.
 */
#include "packer/GiftReader.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// One character of a question after its escapes are read; an escaped one is always
// text, never a mark of the format nor white space to trim.
struct Unit {
    wchar_t character;
    bool escaped;
    // Counted from 1 in the whole file, for messages that point at a character.
    std::size_t line;
};
using Units = std::vector<Unit>;

// The largest value of the type, so std::min of a search result and the range's end gives the end
// when nothing was found.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

const std::wstring kEscapable = L"~=#{}:\\";

struct NumberedLine {
    std::size_t number;
    std::wstring text;
};

// The lines of one question, in a row without a blank line between them.
using Block = std::vector<NumberedLine>;

bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.rfind(start, 0) == 0; }

std::vector<Block> SplitBlocks(const std::vector<std::wstring>& lines)
{
    // The last block is the one being filled. A blank line opens another only when it has content,
    // so a run of blank lines leaves no empty blocks.
    std::vector<Block> blocks(1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::wstring text = Trimmed(lines[i]);
        if (text.empty()) {
            // Comment and category lines are dropped without ending the block, so a comment may
            // stand in the middle of a question.
            if (!blocks.back().empty())
                blocks.emplace_back();
        } else if (!IsGiftComment(text) && !StartsWith(text, L"$CATEGORY:")) {
            blocks.back().push_back({i + 1, text});
        }
    }
    // QuestionReader takes the front of its block and relies on there being one.
    if (blocks.back().empty())
        blocks.pop_back();
    return blocks;
}

// The block's characters with its escapes read, and a space where one line meets the next.
Units ReadUnits(const Block& block)
{
    Units units;
    for (const NumberedLine& line : block) {
        // The joining space is unescaped, so it is trimmed when it falls at the edge of a text.
        if (!units.empty())
            units.push_back({L' ', false, line.number});
        const std::wstring& text = line.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
            // A backslash before any other character is kept as text, as is one at the end of a
            // line, where next is zero. "\=" gives a plain "=" that starts no answer, and "\n"
            // gives a line break.
            if (text[i] == L'\\' && (kEscapable.find(next) != std::wstring::npos || next == L'n')) {
                units.push_back({next == L'n' ? L'\n' : next, true, line.number});
                ++i;
            } else {
                units.push_back({text[i], false, line.number});
            }
        }
    }
    return units;
}

// Syntax is looked for through this test, which is what keeps escaped characters from acting as
// marks.
bool IsMark(const Unit& unit, wchar_t character) { return !unit.escaped && unit.character == character; }

// 0xA0 is the no-break space. An escaped line break is not white space here and survives trimming.
bool IsSpace(const Unit& unit) { return !unit.escaped && (unit.character == L' ' || unit.character == L'\t' || unit.character == 0xA0); }

// Searches from up to but not including to; an empty range gives kNone.
std::size_t FindMark(const Units& units, wchar_t character, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        if (IsMark(units[i], character))
            return i;
    }
    return kNone;
}

std::size_t FindDoubleColon(const Units& units, std::size_t from)
{
    for (std::size_t i = from; i + 1 < units.size(); ++i) {
        if (IsMark(units[i], L':') && IsMark(units[i + 1], L':'))
            return i;
    }
    return kNone;
}

// The characters from..to without the white space at their ends.
std::wstring TextOf(const Units& units, std::size_t from, std::size_t to)
{
    // Both loops stop where the ends meet, so a range of nothing but white space gives an empty
    // text.
    while (from < to && IsSpace(units[from]))
        ++from;
    while (to > from && IsSpace(units[to - 1]))
        --to;
    std::wstring text;
    for (std::size_t i = from; i < to; ++i)
        text += units[i].character;
    return text;
}

enum class TextFormat { Plain, Html };

// The format mark at the start of a text, taken off it; the text keeps the format it
// inherits when it has none.
TextFormat TakeFormatMark(std::wstring& text, TextFormat inherited)
{
    // The first three leave the text as it is, including any markup in it; only "[html]" leads to
    // conversion. A mark counts only at the very start and in small letters.
    const std::pair<const wchar_t*, TextFormat> marks[] = {{L"[plain]", TextFormat::Plain},
                                                           {L"[moodle]", TextFormat::Plain},
                                                           {L"[markdown]", TextFormat::Plain},
                                                           {L"[html]", TextFormat::Html}};
    for (const auto& [mark, format] : marks) {
        if (StartsWith(text, mark)) {
            text = Trimmed(text.substr(std::wstring(mark).size()));
            return format;
        }
    }
    return inherited;
}

// format goes in as the inherited format and comes out as the one used, which Take hands on to the
// answers.
std::wstring AsPlainText(std::wstring text, TextFormat& format)
{
    format = TakeFormatMark(text, format);
    return format == TextFormat::Html ? HtmlToText(text) : text;
}

struct GiftAnswer {
    bool right;
    // Without the answer's feedback.
    std::wstring text;
    // Its text begins with a weight in per cent.
    bool weighted;
};

// "%50%" or "%-25%" before an answer's text.
bool StartsWithWeight(const std::wstring& text)
{
    if (text.size() < 3 || text[0] != L'%')
        return false;
    const std::size_t end = text.find(L'%', 1);
    // Refuses an unclosed weight and an empty one, as in "%%x".
    if (end == std::wstring::npos || end == 1)
        return false;
    // Only digits, points and minus signs make a weight, so "%abc%" remains ordinary text.
    return std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(end),
                       [](wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'.' || c == L'-'; });
}

// The answers of a multiple-choice question, each from its "=" or "~" to the next.
std::vector<GiftAnswer> SplitAnswers(const Units& units, std::size_t from, std::size_t to)
{
    // The range must hold at least one "=" or "~", since the first start is read below;
    // ReadAnswers calls this only after finding a "~".
    std::vector<std::size_t> starts;
    for (std::size_t i = from; i < to; ++i) {
        if (IsMark(units[i], L'=') || IsMark(units[i], L'~'))
            starts.push_back(i);
    }
    if (const std::wstring before = TextOf(units, from, starts.front()); !before.empty())
        RefuseLine(units[from].line, L"текст «" + before + L"» перед первым ответом; каждый ответ начинается знаком "
                                     L"«=» (верный) или «~» (неверный), а эти знаки в тексте пишутся как «\\=» и «\\~»");
    // The end of the range closes the last answer, so each answer runs from one start to the next.
    starts.push_back(to);
    std::vector<GiftAnswer> answers;
    for (std::size_t a = 0; a + 1 < starts.size(); ++a) {
        // Feedback begins at "#" and is cut off: "=Paris#yes ~Rome" gives "Paris" as right and
        // "Rome" as wrong. The search stops at the next answer, so one answer's feedback mark
        // cannot shorten another.
        const std::size_t end = std::min(FindMark(units, L'#', starts[a] + 1, starts[a + 1]), starts[a + 1]);
        const std::wstring text = TextOf(units, starts[a] + 1, end);
        answers.push_back({IsMark(units[starts[a]], L'='), text, StartsWithWeight(text)});
    }
    return answers;
}

bool Contains(const Units& units, std::size_t from, std::size_t to, wchar_t character)
{
    return FindMark(units, character, from, to) != kNone;
}

// The arrow separates the two halves of a matching pair; both characters must be unescaped.
bool ContainsArrow(const Units& units, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i + 1 < to; ++i) {
        if (IsMark(units[i], L'-') && IsMark(units[i + 1], L'>'))
            return true;
    }
    return false;
}

// "T", "TRUE", "F" or "FALSE" before the feedback: true for true, false for false.
std::optional<bool> TrueFalseAnswer(const Units& units, std::size_t from, std::size_t to)
{
    // Without feedback the word runs to the end of the range. It must match whole, so "True story"
    // is no true/false answer.
    std::wstring word = TextOf(units, from, std::min(FindMark(units, L'#', from, to), to));
    CharUpperBuffW(word.data(), static_cast<DWORD>(word.size()));
    if (word == L"T" || word == L"TRUE")
        return true;
    if (word == L"F" || word == L"FALSE")
        return false;
    return std::nullopt;
}

// Reads one block and adds to the bank either one question or one note of a skipped question,
// unless it refuses the block. It is made for a single call of Read.
class QuestionReader {
public:
    QuestionReader(const Block& block, QuestionBank& bank)
        : m_units(ReadUnits(block)), m_line(block.front().number), m_bank(bank)
    {
    }

    // Checks the braces from left to right before reading answers, so ReadAnswers gets a range
    // with no unescaped brace in it.
    void Read()
    {
        const std::size_t textStart = TitleEnd();
        const std::size_t open = FindMark(m_units, L'{', textStart, m_units.size());
        // A "}" before the first "{" is refused, or anywhere after the title when there is no "{"
        // at all.
        RefuseLoneClosingBrace(textStart, open == kNone ? m_units.size() : open);
        if (open == kNone)
            return Skip(L"текст без ответов в «{}» (описание)");
        const std::size_t close = FindMark(m_units, L'}', open + 1, m_units.size());
        if (close == kNone)
            RefuseLine(m_line, L"«{» " + FromLine(m_units[open].line) +
                                   L" не закрыта знаком «}» до конца вопроса, который начинается здесь (вопросы "
                                   L"разделяются пустой строкой)");
        // The first "}" ends the answers, so a "{" before it means a missing escape or an unclosed
        // brace.
        if (const std::size_t inner = FindMark(m_units, L'{', open + 1, close); inner != kNone)
            RefuseLine(m_units[inner].line, L"«{» внутри ответов вопроса " + FromLine(m_line) +
                                                L"; знак «{» в тексте пишется как «\\{»");
        RefuseLoneClosingBrace(close + 1, m_units.size());
        if (!TextOf(m_units, close + 1, m_units.size()).empty())
            return Skip(L"вопрос с пропущенным словом (текст после «}»)");
        // Kept before ReadAnswers, which reaches Take through several branches.
        m_text = TextOf(m_units, textStart, open);
        ReadAnswers(open + 1, close);
    }

private:
    // Gives the index where the question's text starts, 0 without a title. For "::T::Q" the second
    // pair is found at 3 and the text starts at 5; the title itself is not kept.
    std::size_t TitleEnd() const
    {
        if (m_units.size() < 2 || !IsMark(m_units[0], L':') || !IsMark(m_units[1], L':'))
            return 0;
        const std::size_t end = FindDoubleColon(m_units, 2);
        if (end == kNone)
            RefuseLine(m_line, L"название вопроса после «::» не закрыто вторым «::»");
        return end + 2;
    }

    void RefuseLoneClosingBrace(std::size_t from, std::size_t to) const
    {
        if (const std::size_t brace = FindMark(m_units, L'}', from, to); brace != kNone)
            RefuseLine(m_units[brace].line, L"«}» без «{» перед ней в вопросе " + FromLine(m_line) +
                                                L"; знак «}» в тексте пишется как «\\}»");
    }

    void Skip(const std::wstring& kind) { SkipQuestion(m_bank, m_line, kind); }

    // Tells the kinds apart by their marks, and the order matters: each test assumes the ones
    // above it failed.
    void ReadAnswers(std::size_t from, std::size_t to)
    {
        if (TextOf(m_units, from, to).empty())
            return Skip(L"эссе (ответ без вариантов)");
        // The range is known to hold more than white space here, so the index found lies inside
        // it.
        if (IsMark(m_units[FirstNonSpace(from, to)], L'#'))
            return Skip(L"числовой ответ");
        // A "~" decides for multiple choice even when an arrow also occurs in the text.
        if (Contains(m_units, from, to, L'~'))
            return ReadMultipleChoice(SplitAnswers(m_units, from, to));
        if (Contains(m_units, from, to, L'=') && ContainsArrow(m_units, from, to))
            return Skip(L"вопрос на соответствие");
        // These questions have no written answers, so two ready ones are supplied and the right
        // one is 1 or 2.
        if (const std::optional<bool> isTrue = TrueFalseAnswer(m_units, from, to))
            return Take({L"Верно", L"Неверно"}, *isTrue ? 1 : 2);
        Skip(L"краткий ответ (без неверных вариантов «~»)");
    }

    std::size_t FirstNonSpace(std::size_t from, std::size_t to) const
    {
        while (from < to && IsSpace(m_units[from]))
            ++from;
        return from;
    }

    void ReadMultipleChoice(const std::vector<GiftAnswer>& answers)
    {
        // Tested before counting right answers, since weighted answers may all begin with "~", as
        // in "~%50%A ~%50%B", and would be reported as having none right.
        if (std::any_of(answers.begin(), answers.end(), [](const GiftAnswer& answer) { return answer.weighted; }))
            return Skip(L"ответы с весами в процентах");
        const auto rights = std::count_if(answers.begin(), answers.end(), [](const GiftAnswer& answer) { return answer.right; });
        if (rights == 0)
            return Skip(L"ни одного верного ответа «=»");
        if (rights > 1)
            return Skip(L"несколько верных ответов «=»");
        std::vector<std::wstring> texts;
        for (const GiftAnswer& answer : answers)
            texts.push_back(answer.text);
        const auto right = std::find_if(answers.begin(), answers.end(), [](const GiftAnswer& answer) { return answer.right; });
        // Exactly one right answer is left at this point, so the search succeeds; the bank counts
        // from 1.
        Take(texts, static_cast<std::size_t>(right - answers.begin()) + 1);
    }

    // The question's format reaches its answers unless an answer has a mark of its own.
    void Take(std::vector<std::wstring> answers, std::size_t right)
    {
        TextFormat format = TextFormat::Plain;
        std::wstring text = AsPlainText(m_text, format);
        for (std::wstring& answer : answers) {
            // A fresh copy for each answer keeps one answer's mark from changing the format of the
            // next.
            TextFormat answerFormat = format;
            answer = AsPlainText(answer, answerFormat);
        }
        m_bank.questions.push_back({m_line, std::move(text), std::move(answers), right});
    }

    Units m_units;
    // The block's first line, which stands for the question in messages and in the bank.
    std::size_t m_line;
    // Belongs to the caller and must outlive the reader.
    QuestionBank& m_bank;
    // Empty until Read has found the opening brace; still with its format mark, which Take
    // removes.
    std::wstring m_text;
};

void AppendLineBreak(std::wstring& text)
{
    // Spaces before a break are dropped, and no break is added at the start or after another.
    // "<p>a</p><p>b</p>" thus gives "a" and "b" on neighbouring lines with no empty one between.
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    if (!text.empty() && text.back() != L'\n')
        text += L'\n';
}

bool IsLineBreakTag(const std::wstring& tag)
{
    std::wstring name;
    // Reads letters after an optional slash and stops at the first other character, so "br/", "/p"
    // and "p class=x" match, while "pre" is a different name.
    for (const wchar_t c : tag.substr(tag.rfind(L'/', 0) == 0 ? 1 : 0)) {
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')))
            break;
        // Setting this bit turns an ASCII capital into its small letter; the test above lets only
        // ASCII letters through.
        name += static_cast<wchar_t>(c | 0x20);
    }
    return name == L"br" || name == L"p" || name == L"div" || name == L"li";
}

// The character of an entity's name (between "&" and ";"), none for an unknown one.
std::optional<wchar_t> EntityCharacter(const std::wstring& name)
{
    const std::pair<const wchar_t*, wchar_t> named[] = {
        {L"amp", L'&'},     {L"lt", L'<'},      {L"gt", L'>'},      {L"quot", L'"'},    {L"apos", L'\''},
        {L"nbsp", L' '},    {L"laquo", L'«'},   {L"raquo", L'»'},   {L"ndash", L'–'},   {L"mdash", L'—'}};
    for (const auto& [entity, character] : named) {
        if (name == entity)
            return character;
    }
    if (name.size() < 2 || name[0] != L'#')
        return std::nullopt;
    // "#171" and "#xAB" both give the character 171, «.
    const bool hex = name[1] == L'x' || name[1] == L'X';
    const std::wstring digits = name.substr(hex ? 2 : 1);
    const wchar_t* const allowed = hex ? L"0123456789abcdefABCDEF" : L"0123456789";
    // Four digits at most keep the code within one wchar_t, and checking them first means
    // std::stoul has a number it can read.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of(allowed) != std::wstring::npos)
        return std::nullopt;
    const auto code = static_cast<wchar_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
    // A control character or half of a surrogate pair could not stand in a test.
    if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

}  // namespace

QuestionBank ReadGift(const std::vector<std::wstring>& lines)
{
    QuestionBank bank;
    // Blocks are read in file order, each by a reader of its own; the first refusal ends the whole
    // reading.
    for (const Block& block : SplitBlocks(lines))
        QuestionReader(block, bank).Read();
    return bank;
}

// Trims for itself, so it also works on lines as they stand in the file.
bool IsGiftComment(const std::wstring& line) { return StartsWith(Trimmed(line), L"//"); }

// Copies the text in one pass, replacing tags and entities as it meets them. What it writes is not
// read again, so "&lt;b&gt;" becomes a visible "<b>" and not a tag.
std::wstring HtmlToText(const std::wstring& html)
{
    std::wstring text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const wchar_t c = html[i];
        // For "<" and "&" this is the closing character. For others the result is not used.
        const std::size_t end = html.find(c == L'<' ? L'>' : L';', i + 1);
        const std::wstring inside = end == std::wstring::npos ? std::wstring() : html.substr(i + 1, end - i - 1);
        const std::optional<wchar_t> entity = c == L'&' && end != std::wstring::npos ? EntityCharacter(inside) : std::nullopt;
        // A "<" that is never closed is kept as text.
        if (c == L'<' && end != std::wstring::npos) {
            // Other tags vanish without leaving a space: "<b>x</b>y" gives "xy".
            if (IsLineBreakTag(inside))
                AppendLineBreak(text);
            i = end;
        } else if (entity) {
            // An unknown entity does not come here: its "&" is copied below and the rest follows
            // as ordinary characters.
            text += *entity;
            i = end;
        } else if (c == L'\n') {
            // Source line breaks and tag breaks go through the same function, so together they
            // still make one break.
            AppendLineBreak(text);
        } else if (!(c == L' ' && (text.empty() || text.back() == L'\n'))) {
            text += c;
        }
    }
    // A closing "</p>" leaves a break at the end that belongs to no further line.
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return Trimmed(text);
}
