/*
 * Turns the lines of a GIFT bank into questions in three stages. SplitBlocks cuts the lines at
 * blank ones into blocks and routes the notes; ReadUnits turns a block into characters that
 * remember their line and whether they were escaped; QuestionReader finds the braces and picks a
 * reading by the form of the answers. A successful reading ends in Take, which adds the question
 * to the bank that all readers share. Questions of a sort the test has no place for are passed
 * over with a warning through SkipQuestion, while broken syntax ends the whole read through
 * RefuseLine.
 */
#include "packer/GiftReader.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <utility>

#include "common/Numbers.h"
#include "model/TestFileRules.h"
#include "packer/GiftNotes.h"

namespace {

// One character of a question after its escapes are read; an escaped one is always
// text, never a mark of the format nor white space to trim.
struct Unit {
    // The character meant, without its backslash: "\=" is one unit that holds "=".
    wchar_t character;
    bool escaped;
    // Kept for messages, since a block runs several lines together.
    std::size_t line;
};
using Units = std::vector<Unit>;

// The largest std::size_t, so that std::min of a search result and an end yields the end when
// nothing was found.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// What a backslash can turn into text; before any other character, "n" apart, the backslash stays
// as text itself.
const std::wstring kEscapable = L"~=#{}:\\";

struct NumberedLine {
    std::size_t number;
    std::wstring text;
};

// The lines of one question, in a row without a blank line between them, and the
// attributes that a note among them gives the question.
struct Block {
    std::vector<NumberedLine> lines;
    // The line of the question note, needed for the warning when no question follows it.
    std::optional<NumberedLine> noteAt;
    BankAttributes noted;
};

bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.rfind(start, 0) == 0; }

// A note about the test or a section goes to the bank; one about a question to the
// block it stands in.
void TakeNote(const GiftNote& note, const NumberedLine& line, Block& block, QuestionBank& bank)
{
    // A second note about the test replaces the first, while sections add up in the order met. A
    // note about any other element is dropped without a warning.
    if (note.element == kTestElement)
        bank.test = note.attributes;
    else if (note.element == kSectionElement)
        bank.sections.push_back(note.attributes);
    else if (note.element == kQuestionElement) {
        // Of several question notes in one block the last one holds.
        block.noteAt = line;
        block.noted = note.attributes;
    }
}

// Closes the last block at a blank line or at the end of the text. Afterwards the last block is
// empty in every case, so a run of blank lines makes no empty questions and SplitBlocks can drop
// that block unseen.
void EndBlock(std::vector<Block>& blocks, QuestionBank& bank)
{
    Block& block = blocks.back();
    // Clearing the block keeps a stray note from reaching the question after the blank line.
    if (block.lines.empty() && block.noteAt) {
        bank.warnings.push_back(LinePlace(block.noteAt->number) + L": заметка о вопросе не стоит перед вопросом; она пропущена");
        block = Block{};
    }
    // Growing the vector may move its elements, so the reference above must not be used after
    // this.
    if (!block.lines.empty())
        blocks.emplace_back();
}

std::vector<Block> SplitBlocks(const std::vector<std::wstring>& lines, QuestionBank& bank)
{
    // Starts with one block, so that back() is valid from the first line on.
    std::vector<Block> blocks(1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const NumberedLine line{i + 1, Trimmed(lines[i])};
        if (line.text.empty()) {
            EndBlock(blocks, bank);
        } else if (IsGiftComment(line.text)) {
            // Comments and category lines neither join a question nor end it: the block goes on
            // across them.
            if (const std::optional<GiftNote> note = ReadGiftNote(line.text, line.number))
                TakeNote(*note, line, blocks.back(), bank);
        } else if (!StartsWith(line.text, L"$CATEGORY:")) {
            blocks.back().lines.push_back(line);
        }
    }
    // The text may end without a blank line, so the last question is closed here.
    EndBlock(blocks, bank);
    blocks.pop_back();
    return blocks;
}

// The block's characters with its escapes read, and a space where one line meets the next.
Units ReadUnits(const Block& block)
{
    Units units;
    for (const NumberedLine& line : block.lines) {
        // The space is unescaped, so it is trimmed away when it falls at the edge of an answer.
        if (!units.empty())
            units.push_back({L' ', false, line.number});
        const std::wstring& text = line.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // At the end of a line this is a null character, which is not escapable, so a
            // backslash standing last is kept as text.
            const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
            if (text[i] == L'\\' && (kEscapable.find(next) != std::wstring::npos || next == L'n')) {
                // Two characters make one unit, hence the extra step of the index. In "\\=" the
                // first backslash takes the second, and "=" remains a mark.
                units.push_back({next == L'n' ? L'\n' : next, true, line.number});
                ++i;
            } else {
                units.push_back({text[i], false, line.number});
            }
        }
    }
    return units;
}

bool IsMark(const Unit& unit, wchar_t character) { return !unit.escaped && unit.character == character; }

bool IsSpace(const Unit& unit) { return !unit.escaped && IsBlank(unit.character); }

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
    // When all is white space, from meets to and the result is empty, which callers use as their
    // test for missing text.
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
    // The marks are matched in small letters. Markdown and Moodle texts are taken over as they
    // stand, their markup unread.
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

// The format goes in as the inherited one and comes out as the one in force: "[html]a<br>b" gives
// two lines and sets it to Html.
std::wstring AsPlainText(std::wstring text, TextFormat& format)
{
    format = TakeFormatMark(text, format);
    return format == TextFormat::Html ? HtmlToText(text) : text;
}

struct GiftAnswer {
    // Marked "=".
    bool right;
    // Without its weight and its feedback.
    std::wstring text;
    // In per cent, when its text began with one.
    std::optional<double> weight;
};

// "%50%" or "%-33.33333%" before an answer's text, taken off it.
std::optional<double> TakeWeight(std::wstring& text)
{
    if (text.size() < 3 || text[0] != L'%')
        return std::nullopt;
    const std::size_t end = text.find(L'%', 1);
    // With no second "%", or nothing between the two, the sign belongs to the answer's text, which
    // stays untouched.
    if (end == std::wstring::npos || end == 1)
        return std::nullopt;
    const std::wstring number = text.substr(1, end - 1);
    // std::wcstod also takes "inf", "nan", exponents and hexadecimal numbers; this keeps them out.
    if (number.find_first_not_of(L"0123456789.-") != std::wstring::npos)
        return std::nullopt;
    wchar_t* stop = nullptr;
    const double weight = std::wcstod(number.c_str(), &stop);
    // "1.2.3" is read only up to its second dot, so stopping short of the end means it is no
    // weight.
    if (stop != number.c_str() + number.size())
        return std::nullopt;
    text = Trimmed(text.substr(end + 1));
    return weight;
}

// The answers, each from its "=" or "~" to the next.
std::vector<GiftAnswer> SplitAnswers(const Units& units, std::size_t from, std::size_t to)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = from; i < to; ++i) {
        if (IsMark(units[i], L'=') || IsMark(units[i], L'~'))
            starts.push_back(i);
    }
    // Text before the first mark belongs to no answer. Without any mark the whole span counts as
    // such text and is refused too.
    if (const std::wstring before = TextOf(units, from, starts.empty() ? to : starts.front()); !before.empty())
        RefuseLine(units[from].line, L"текст «" + before + L"» перед первым ответом; каждый ответ начинается знаком "
                                     L"«=» (верный) или «~» (неверный), а эти знаки в тексте пишутся как «\\=» и «\\~»");
    // The end serves as one more start, so the last answer is cut like the others.
    starts.push_back(to);
    std::vector<GiftAnswer> answers;
    for (std::size_t a = 0; a + 1 < starts.size(); ++a) {
        // Feedback begins at the first unescaped "#" and is dropped: "=Paris#Yes" leaves "Paris".
        const std::size_t end = std::min(FindMark(units, L'#', starts[a] + 1, starts[a + 1]), starts[a + 1]);
        std::wstring text = TextOf(units, starts[a] + 1, end);
        const std::optional<double> weight = TakeWeight(text);
        answers.push_back({IsMark(units[starts[a]], L'='), std::move(text), weight});
    }
    return answers;
}

bool Contains(const Units& units, std::size_t from, std::size_t to, wchar_t character)
{
    return FindMark(units, character, from, to) != kNone;
}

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
    std::wstring word = TextOf(units, from, std::min(FindMark(units, L'#', from, to), to));
    // Changed in place before the comparison, so "true" and "True" match as well.
    CharUpperBuffW(word.data(), static_cast<DWORD>(word.size()));
    if (word == L"T" || word == L"TRUE")
        return true;
    if (word == L"F" || word == L"FALSE")
        return false;
    return std::nullopt;
}

// The share a typed answer earns, a weight rounded to a whole per cent; none for an
// answer that earns nothing, which scores as any answer not accepted does.
std::optional<std::int64_t> TypedWeight(const GiftAnswer& answer)
{
    // A weight outranks the mark; without one, "=" earns 100 and "~" nothing. 33.33333 becomes 33,
    // and 0.4 rounds to 0, so that answer is left out.
    const double weight = answer.weight ? *answer.weight : (answer.right ? 100 : 0);
    const auto whole = static_cast<std::int64_t>(std::llround(weight));
    return whole > 0 ? std::optional<std::int64_t>(whole) : std::nullopt;
}

// An accepted number as "value", "value:tolerance" or "min..max".
BankAttributes NumberAttributes(const std::wstring& text)
{
    // "1..5" gives a minimum of 1 and a maximum of 5, and "3.14:0.01" a value with its tolerance.
    // The parts are passed on as text; whether they are numbers is not checked here.
    if (const std::size_t dots = text.find(L".."); dots != std::wstring::npos)
        return {{kMinAttribute, Trimmed(text.substr(0, dots))}, {kMaxAttribute, Trimmed(text.substr(dots + 2))}};
    if (const std::size_t colon = text.find(L':'); colon != std::wstring::npos)
        return {{kValueAttribute, Trimmed(text.substr(0, colon))}, {kToleranceAttribute, Trimmed(text.substr(colon + 1))}};
    return {{kValueAttribute, text}};
}

// The ways a question's answers are written in its braces.
enum class AnswerForm { Choice, TrueFalse, Typed, Numbers, Pairs };

AnswerForm FormOfKind(QuestionKind kind)
{
    // No kind leads to TrueFalse: such a question is stored as a single choice, and its form is
    // recognised by the answers alone.
    switch (kind) {
    case QuestionKind::Single:
    case QuestionKind::Multiple: return AnswerForm::Choice;
    case QuestionKind::Text: return AnswerForm::Typed;
    case QuestionKind::Number: return AnswerForm::Numbers;
    case QuestionKind::Matching:
    case QuestionKind::Order: return AnswerForm::Pairs;
    }
    return AnswerForm::Choice;
}

// One answer as the test file will hold it.
struct TakenAnswer {
    std::optional<std::wstring> text;
    BankAttributes attributes;
};

// A pair "left -> right" of a matching question; the left side empty for a right item
// that no left item takes.
struct Pair {
    std::wstring left;
    std::wstring right;
};

// Reads one block and adds at most one question to the bank. A block that is passed over adds a
// warning instead, and one that is refused leaves by an exception.
class QuestionReader {
public:
    // The block must have a line, as the question's number comes from its first; SplitBlocks
    // returns no block without one.
    QuestionReader(const Block& block, QuestionBank& bank)
        : m_units(ReadUnits(block)), m_line(block.lines.front().number), m_noted(block.noted), m_bank(bank)
    {
    }

    void Read()
    {
        const std::size_t textStart = TitleEnd();
        const std::size_t open = FindMark(m_units, L'{', textStart, m_units.size());
        // Checked before a missing "{" is considered, so a text with a lone "}" is refused and not
        // passed over as a description.
        RefuseLoneClosingBrace(textStart, open == kNone ? m_units.size() : open);
        if (open == kNone)
            return Skip(L"текст без ответов в «{}» (описание)");
        const std::size_t close = FindMark(m_units, L'}', open + 1, m_units.size());
        if (close == kNone)
            RefuseLine(m_line, L"«{» " + FromLine(m_units[open].line) +
                                   L" не закрыта знаком «}» до конца вопроса, который начинается здесь (вопросы "
                                   L"разделяются пустой строкой)");
        if (const std::size_t inner = FindMark(m_units, L'{', open + 1, close); inner != kNone)
            RefuseLine(m_units[inner].line, L"«{» внутри ответов вопроса " + FromLine(m_line) +
                                                L"; знак «{» в тексте пишется как «\\{»");
        // Two questions without a blank line between them form one block and show up here as a
        // second "{".
        if (const std::size_t next = FindMark(m_units, L'{', close + 1, m_units.size()); next != kNone)
            RefuseLine(m_units[next].line, L"вторая «{» в вопросе " + FromLine(m_line) +
                                               L"; вопросы разделяются пустой строкой, а знак «{» в тексте пишется как «\\{»");
        RefuseLoneClosingBrace(close + 1, m_units.size());
        // Also sets m_format, which the answers inherit, so it has to come before ReadAnswers.
        m_text = AsPlainText(QuestionText(textStart, open, close), m_format);
        ReadAnswers(open + 1, close);
    }

private:
    std::size_t TitleEnd() const
    {
        if (m_units.size() < 2 || !IsMark(m_units[0], L':') || !IsMark(m_units[1], L':'))
            return 0;
        // The search starts behind the opening colons, else it would find those again. The title
        // is not kept: "::Q1::Text" gives 6, where "Text" begins.
        const std::size_t end = FindDoubleColon(m_units, 2);
        if (end == kNone)
            RefuseLine(m_line, L"название вопроса после «::» не закрыто вторым «::»");
        return end + 2;
    }

    // Text after the answers makes them a missing word: a blank stands in their place.
    std::wstring QuestionText(std::size_t from, std::size_t open, std::size_t close) const
    {
        const std::wstring before = TextOf(m_units, from, open);
        const std::wstring after = TextOf(m_units, close + 1, m_units.size());
        if (after.empty())
            return before;
        // Spaces are kept where the bank has them: "un{=happy}ly" stays one word, "is {=Paris}
        // now" does not. The neighbouring units exist, because text before means that open is
        // above 0 and text after means that close is not the last unit.
        const bool spaceBefore = !before.empty() && IsSpace(m_units[open - 1]);
        const bool spaceAfter = IsSpace(m_units[close + 1]);
        return before + (spaceBefore ? L" " : L"") + kMissingWordBlank + (spaceAfter ? L" " : L"") + after;
    }

    void RefuseLoneClosingBrace(std::size_t from, std::size_t to) const
    {
        if (const std::size_t brace = FindMark(m_units, L'}', from, to); brace != kNone)
            RefuseLine(m_units[brace].line, L"«}» без «{» перед ней в вопросе " + FromLine(m_line) +
                                                L"; знак «}» в тексте пишется как «\\}»");
    }

    void Skip(const std::wstring& kind) { SkipQuestion(m_bank, m_line, kind); }

    // The kind a note gives the question, when it names one.
    std::optional<QuestionKind> NotedKind() const
    {
        // None as well when KindNamed does not know the value; the answers then decide the form.
        const std::wstring* kind = FindBankAttribute(m_noted, kKindAttribute);
        return kind ? KindNamed(*kind) : std::nullopt;
    }

    std::optional<AnswerForm> FormOf(std::size_t from, std::size_t to)
    {
        // The note outranks the marks: "=a -> b" looks like a pair, but with a noted text kind it
        // is an accepted answer.
        if (const std::optional<QuestionKind> noted = NotedKind())
            return FormOfKind(*noted);
        // ReadAnswers has already ruled out a blank span, so there is a unit at this index.
        if (IsMark(m_units[FirstNonSpace(from, to)], L'#'))
            return AnswerForm::Numbers;
        // The order of these tests matters. A choice may contain an arrow, so "~" is looked for
        // first. Pairs and typed answers share "=", so the arrow comes before "=" alone. True and
        // false come before typed answers, because feedback as in "T#x=1" may hold a "=".
        if (Contains(m_units, from, to, L'~'))
            return AnswerForm::Choice;
        if (Contains(m_units, from, to, L'=') && ContainsArrow(m_units, from, to))
            return AnswerForm::Pairs;
        if (TrueFalseAnswer(m_units, from, to))
            return AnswerForm::TrueFalse;
        if (Contains(m_units, from, to, L'='))
            return AnswerForm::Typed;
        Skip(L"ответы без знаков «=», «~» и «#»");
        return std::nullopt;
    }

    void ReadAnswers(std::size_t from, std::size_t to)
    {
        if (TextOf(m_units, from, to).empty())
            return Skip(L"эссе (ответ без вариантов)");
        const std::optional<AnswerForm> form = FormOf(from, to);
        if (!form)
            return;
        switch (*form) {
        case AnswerForm::Choice: return ReadChoice(SplitAnswers(m_units, from, to));
        case AnswerForm::TrueFalse:
            // FormOf picks this form only when TrueFalseAnswer has a value, so it can be read
            // without a test. The two answers are fixed, and the bank's word selects the first or
            // the second.
            return Take(nullptr, {{L"Верно", {}}, {L"Неверно", {}}}, *TrueFalseAnswer(m_units, from, to) ? 1 : 2);
        case AnswerForm::Typed: return ReadTyped(SplitAnswers(m_units, from, to));
        case AnswerForm::Numbers: return ReadNumbers(from, to);
        case AnswerForm::Pairs: return ReadPairs(SplitAnswers(m_units, from, to));
        }
    }

    std::size_t FirstNonSpace(std::size_t from, std::size_t to) const
    {
        while (from < to && IsSpace(m_units[from]))
            ++from;
        return from;
    }

    // One right answer "=" among wrong ones "~" is a single choice. Weights, several "="
    // or a note make it a question of several right answers: those marked "=" or
    // weighing more than nothing.
    void ReadChoice(const std::vector<GiftAnswer>& answers)
    {
        // A weight decides by its sign, whatever the mark: "~%50%a" is right and "=%0%b" is not.
        const auto isRight = [](const GiftAnswer& answer) { return answer.weight ? *answer.weight > 0 : answer.right; };
        const auto rights = std::count_if(answers.begin(), answers.end(), isRight);
        if (rights == 0)
            return Skip(L"ни одного верного ответа («=» или положительного веса)");
        const bool weighted = std::any_of(answers.begin(), answers.end(), [](const GiftAnswer& answer) { return answer.weight.has_value(); });
        // One weight anywhere is enough, even when a single answer is right.
        const bool several = weighted || rights > 1 || NotedKind() == QuestionKind::Multiple;
        std::vector<TakenAnswer> taken;
        for (const GiftAnswer& answer : answers) {
            BankAttributes right;
            // With several right answers each is marked by an attribute; a single choice names its
            // one by number and leaves the attributes empty.
            if (several && isRight(answer))
                right.emplace_back(kRightAttribute, L"1");
            taken.push_back({AnswerText(answer.text), std::move(right)});
        }
        if (several)
            return Take(kMultipleKind, std::move(taken), 0);
        // Exactly one answer is right at this point, so the search succeeds. In "~a =b ~c" it is
        // at offset 1, which makes it answer 2.
        const auto right = std::find_if(answers.begin(), answers.end(), isRight);
        Take(nullptr, std::move(taken), static_cast<std::size_t>(right - answers.begin()) + 1);
    }

    // The weight is written when the bank gives one.
    static BankAttributes WeightAttribute(const GiftAnswer& answer, std::int64_t weight)
    {
        if (!answer.weight)
            return {};
        return {{kWeightAttribute, DecimalText(weight)}};
    }

    void ReadTyped(const std::vector<GiftAnswer>& answers)
    {
        std::vector<TakenAnswer> taken;
        for (const GiftAnswer& answer : answers) {
            // An answer that earns nothing is left out, since the list holds only what is
            // accepted.
            if (const std::optional<std::int64_t> weight = TypedWeight(answer))
                taken.push_back({AnswerText(answer.text), WeightAttribute(answer, *weight)});
        }
        TakeAccepted(kTextKind, std::move(taken));
    }

    // After "#": one number, or several, each after "=".
    void ReadNumbers(std::size_t from, std::size_t to)
    {
        from = FirstNonSpace(from, to);
        // The "#" may be absent when a note, not the mark, has sent the answers here.
        if (from < to && IsMark(m_units[from], L'#'))
            ++from;
        std::vector<GiftAnswer> answers;
        // Without "=" everything up to the feedback is one right answer: "#3.14:0.01#Good" gives
        // "3.14:0.01".
        if (Contains(m_units, from, to, L'='))
            answers = SplitAnswers(m_units, from, to);
        else
            answers.push_back({true, TextOf(m_units, from, std::min(FindMark(m_units, L'#', from, to), to)), std::nullopt});
        std::vector<TakenAnswer> taken;
        for (GiftAnswer& answer : answers) {
            if (const std::optional<std::int64_t> weight = TypedWeight(answer)) {
                BankAttributes attributes = NumberAttributes(answer.text);
                for (auto& attribute : WeightAttribute(answer, *weight))
                    attributes.push_back(std::move(attribute));
                taken.push_back({std::nullopt, std::move(attributes)});
            }
        }
        TakeAccepted(kNumberKind, std::move(taken));
    }

    void TakeAccepted(const wchar_t* kind, std::vector<TakenAnswer> taken)
    {
        if (taken.empty())
            return Skip(L"ни одного засчитываемого ответа (все с весом 0 % или меньше)");
        Take(kind, std::move(taken), 0);
    }

    std::vector<Pair> SplitPairs(const std::vector<GiftAnswer>& answers) const
    {
        std::vector<Pair> pairs;
        for (const GiftAnswer& answer : answers) {
            // Cut at the first arrow: "a -> b -> c" has "a" on the left and "b -> c" on the right.
            const std::size_t arrow = answer.text.find(L"->");
            if (arrow == std::wstring::npos)
                RefuseLine(m_line, L"у пары «" + answer.text + L"» вопроса на соответствие нет «->» между левой и правой частью");
            pairs.push_back({Trimmed(answer.text.substr(0, arrow)), Trimmed(answer.text.substr(arrow + 2))});
        }
        return pairs;
    }

    void ReadPairs(const std::vector<GiftAnswer>& answers)
    {
        const std::vector<Pair> pairs = SplitPairs(answers);
        // Both kinds are written as pairs, so only a note can tell an order; without one they are
        // a matching.
        if (NotedKind() == QuestionKind::Order)
            return TakeOrder(pairs);
        std::vector<TakenAnswer> taken;
        for (const Pair& pair : pairs) {
            std::optional<std::wstring> left = pair.left.empty() ? std::nullopt : std::optional(AnswerText(pair.left));
            taken.push_back({std::move(left), {{kMatchAttribute, AnswerText(pair.right)}}});
        }
        Take(kMatchingKind, std::move(taken), 0);
    }

    // An order is written as pairs of an item and its place, "item -> 2"; the items go
    // into the test in the order of their places.
    void TakeOrder(const std::vector<Pair>& pairs)
    {
        // One slot for each item. A place out of range or already taken is refused, so after the
        // loop every slot is filled: "b -> 2" and "a -> 1" give a, then b.
        std::vector<std::optional<std::wstring>> items(pairs.size());
        for (const Pair& pair : pairs) {
            const std::size_t place = PlaceNumber(pair.right, pairs.size());
            if (place == 0 || items[place - 1] || pair.left.empty())
                RefuseLine(m_line, L"у вопроса на порядок справа от «->» стоят места его пунктов, каждое по разу, от 1 до " +
                                       DecimalText(pairs.size()));
            items[place - 1] = AnswerText(pair.left);
        }
        std::vector<TakenAnswer> taken;
        for (std::optional<std::wstring>& item : items)
            taken.push_back({std::move(item), {}});
        Take(kOrderKind, std::move(taken), 0);
    }

    // From 1; 0 for a text that is no place among count.
    static std::size_t PlaceNumber(const std::wstring& text, std::size_t count)
    {
        // Nine digits fit an unsigned long, so std::stoul cannot throw for a text that is too
        // long. "0" passes and gives 0, which the caller refuses.
        if (text.empty() || text.size() > 9 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
            return 0;
        const auto place = static_cast<std::size_t>(std::stoul(text));
        return place <= count ? place : 0;
    }

    // The question's format reaches its answers unless an answer has a mark of its own.
    std::wstring AnswerText(const std::wstring& text) const
    {
        // Works on a copy, so that a mark on one answer does not change the format of the next.
        TextFormat format = m_format;
        return AsPlainText(text, format);
    }

    // The note's kind as it stands, or the kind the answers show (null: single choice); then what else the
    // note gives, but for what the question's own text says.
    BankAttributes QuestionAttributes(const wchar_t* kind) const
    {
        BankAttributes attributes;
        if (const std::wstring* noted = FindBankAttribute(m_noted, kKindAttribute))
            attributes.emplace_back(kKindAttribute, *noted);
        else if (kind != nullptr)
            attributes.emplace_back(kKindAttribute, kind);
        for (const auto& attribute : m_noted) {
            // The kind already stands first and would otherwise be written twice.
            if (attribute.first != kKindAttribute && attribute.first != kTextAttribute &&
                attribute.first != kRightAnswerAttribute)
                attributes.push_back(attribute);
        }
        return attributes;
    }

    // The kind's "Kind" value, null for single choice.
    void Take(const wchar_t* kind, std::vector<TakenAnswer> taken, std::size_t right)
    {
        BankQuestion question{m_line, m_text, {}, right, QuestionAttributes(kind)};
        // Keeps the two lists parallel: either each answer has an entry, empty ones included, or
        // there are none at all.
        const bool anyAttributes = std::any_of(taken.begin(), taken.end(), [](const TakenAnswer& answer) { return !answer.attributes.empty(); });
        for (TakenAnswer& answer : taken) {
            question.answers.push_back(std::move(answer.text));
            if (anyAttributes)
                question.answerAttributes.push_back(std::move(answer.attributes));
        }
        m_bank.questions.push_back(std::move(question));
    }

    Units m_units;
    std::size_t m_line;
    BankAttributes m_noted;
    // Belongs to ReadGift, which hands the same bank to one reader after another.
    QuestionBank& m_bank;
    std::wstring m_text;
    TextFormat m_format = TextFormat::Plain;
};

// Drops the spaces before the break, and adds no break at the start of the text or after another
// one, so "</p><p>" makes a single break.
void AppendLineBreak(std::wstring& text)
{
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    if (!text.empty() && text.back() != L'\n')
        text += L'\n';
}

bool IsLineBreakTag(const std::wstring& tag)
{
    std::wstring name;
    // A closing tag counts like its opening one. The name ends at the first character that is no
    // Latin letter, so "br/" and "p class" are read as "br" and "p".
    for (const wchar_t c : tag.substr(tag.rfind(L'/', 0) == 0 ? 1 : 0)) {
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')))
            break;
        // Setting this bit turns a Latin capital into its small letter: 0x42, "B", becomes 0x62,
        // "b".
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
    const bool hex = name[1] == L'x' || name[1] == L'X';
    const std::wstring digits = name.substr(hex ? 2 : 1);
    const wchar_t* const allowed = hex ? L"0123456789abcdefABCDEF" : L"0123456789";
    // Four digits keep the code within one 16-bit wchar_t: FFFF at most in hexadecimal, 9999 in
    // decimal.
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
    // SplitBlocks runs to its end before the first question is read, so warnings about stray notes
    // precede those about questions, whatever their lines.
    for (const Block& block : SplitBlocks(lines, bank))
        QuestionReader(block, bank).Read();
    return bank;
}

bool IsGiftComment(const std::wstring& line) { return StartsWith(Trimmed(line), L"//"); }

std::wstring HtmlToText(const std::wstring& html)
{
    std::wstring text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const wchar_t c = html[i];
        // Where a tag or an entity would end; for any other character the result goes unused.
        const std::size_t end = html.find(c == L'<' ? L'>' : L';', i + 1);
        const std::wstring inside = end == std::wstring::npos ? std::wstring() : html.substr(i + 1, end - i - 1);
        const std::optional<wchar_t> entity = c == L'&' && end != std::wstring::npos ? EntityCharacter(inside) : std::nullopt;
        if (c == L'<' && end != std::wstring::npos) {
            if (IsLineBreakTag(inside))
                AppendLineBreak(text);
            // Skips the whole tag, so "<b>" leaves nothing behind. A "<" with no ">" after it does
            // not come here and is copied as text.
            i = end;
        } else if (entity) {
            // An entity that EntityCharacter does not know is no error: its "&" reaches the last
            // branch and is copied as it stands.
            text += *entity;
            i = end;
        } else if (c == L'\n') {
            AppendLineBreak(text);
        } else if (!(c == L' ' && (text.empty() || text.back() == L'\n'))) {
            // Only spaces at the start of the text or right after a line break are left out; other
            // runs of spaces stay.
            text += c;
        }
    }
    // A closing tag at the end leaves a break with no text after it: "<p>a</p>" gives "a" alone.
    while (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return Trimmed(text);
}
