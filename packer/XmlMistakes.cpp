/*
 * Walks an XML text once from left to right and reports the first mistake it meets, with a line, a
 * column and advice in Russian. Run looks at one character at a time and hands it to Markup or
 * Character, which move the shared position m_pos forward or record a mistake that ends the walk.
 * A stack of open elements tells what an end tag must match and gives the tree path under which
 * positions are stored. The walk works in offsets, which are turned into lines and columns through
 * a table of line starts built beforehand. The ranges of comments stay offsets, so that
 * WithoutComments can cut them out of the same text afterwards.
 */
#include "packer/XmlMistakes.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "common/Numbers.h"

namespace {

const std::wstring kAmpersandHint = L"знак «&» пишется как «&amp;»";
const std::wstring kLessThanHint = L"знак «<» пишется как «&lt;»";

// Every code unit from 0x80 up passes, so Cyrillic letters and both halves of a surrogate pair are
// accepted whatever the locale says of them.
bool IsNameStart(wchar_t c) { return std::iswalpha(c) || c == L'_' || c == L':' || c >= 0x80; }

bool IsNameChar(wchar_t c) { return IsNameStart(c) || std::iswdigit(c) || c == L'-' || c == L'.'; }

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The names are case-sensitive, and no others pass: an entity the text declares itself is still
// reported, because Markup skips declarations without reading them.
bool IsPredefinedEntity(const std::wstring& name)
{
    return name == L"amp" || name == L"lt" || name == L"gt" || name == L"quot" || name == L"apos";
}

// A CR followed by LF is not a break by itself, the LF after it is; so CR LF, a lone CR and a lone
// LF each count as one line end.
bool IsLineBreakAt(const std::wstring& text, std::size_t i)
{
    return text[i] == L'\n' || (text[i] == L'\r' && (i + 1 >= text.size() || text[i + 1] != L'\n'));
}

// Where each line of the text starts, so that a position is found by a search.
std::vector<std::size_t> LineStarts(const std::wstring& text)
{
    std::vector<std::size_t> starts = {0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreakAt(text, i))
            starts.push_back(i + 1);
    }
    return starts;
}

SourcePosition PositionAmongLines(const std::vector<std::size_t>& lineStarts, std::size_t at)
{
    const auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), at);
    return {static_cast<std::size_t>(next - lineStarts.begin()), at - *(next - 1) + 1};
}

// An instance serves one Run, which moves the result out.
class Scanner {
public:
    explicit Scanner(const std::wstring& text) : m_text(text), m_lineStarts(LineStarts(text)) {}

    SourceScan Run()
    {
        // The byte order mark is stepped over, since it would otherwise count as text before the
        // root. It stays in the offsets, so columns on the first line include it.
        if (m_pos < m_text.size() && m_text[m_pos] == 0xFEFF)
            ++m_pos;
        while (!m_scan.mistake && m_pos < m_text.size()) {
            if (m_text[m_pos] == L'<')
                Markup();
            else
                Character(L"в тексте");
        }
        // Reached with open elements only when the text ran out; the innermost one is reported,
        // where its start tag begins.
        if (!m_scan.mistake && !m_open.empty())
            Fail(m_open.back().start, L"элемент <" + m_open.back().name + L"> не закрыт");
        return std::move(m_scan);
    }

private:
    struct OpenElement {
        std::wstring name;
        std::size_t start;
        // Among the element children of its parent, from 0.
        std::size_t index;
        // The number of child elements met so far, which is also the index the next one gets.
        std::size_t children = 0;
    };

    SourcePosition PositionOf(std::size_t at) const { return PositionAmongLines(m_lineStarts, at); }

    // Overwrites whatever mistake is there. The first one survives because callers return at once
    // after failing and the loops in Run and Attribute test m_scan.mistake.
    void Fail(std::size_t at, const std::wstring& description) { m_scan.mistake = XmlMistake{PositionOf(at), description}; }

    // The path of the element that holds the scan, the root's parent being the document.
    ElementPath OpenPath() const
    {
        ElementPath path;
        for (const OpenElement& element : m_open)
            path.push_back(element.index);
        return path;
    }

    void NoteData(std::size_t at)
    {
        // try_emplace leaves an existing entry alone, so later data in the same element does not
        // replace the first position. Outside the root there is no element to note it for.
        if (!m_open.empty())
            m_scan.firstData.try_emplace(OpenPath(), PositionOf(at));
    }

    // Near the end of the text compare takes the shorter rest, which then differs from the prefix,
    // so no length check is needed. It does need m_pos to be no greater than the text's length.
    bool StartsHere(const wchar_t* prefix) const { return m_text.compare(m_pos, std::wcslen(prefix), prefix) == 0; }

    // Skips to the end of a construct that ends in `end`, or fails at its start.
    void SkipPast(const wchar_t* end, const std::wstring& whatIsOpen)
    {
        const std::size_t start = m_pos;
        const std::size_t found = m_text.find(end, m_pos);
        if (found == std::wstring::npos)
            return Fail(start, whatIsOpen + L" не закрыт");
        m_pos = found + std::wcslen(end);
    }

    // One character of text or of an attribute value; a reference is checked whole.
    void Character(const std::wstring& where)
    {
        const wchar_t c = m_text[m_pos];
        if (c == L'&')
            return Reference(where);
        if (!IsBlank(c) && m_open.empty())
            return Fail(m_pos, m_rootClosed ? L"текст после закрытия корневого элемента" : L"текст до корневого элемента");
        if (!IsBlank(c))
            NoteData(m_pos);
        ++m_pos;
    }

    void Reference(const std::wstring& where)
    {
        // start keeps the ampersand's place for the message, while m_pos moves to the character
        // after it, where the name begins.
        const std::size_t start = m_pos++;
        std::size_t end = m_pos;
        if (end < m_text.size() && m_text[end] == L'#') {
            ++end;
            const bool hex = end < m_text.size() && m_text[end] == L'x';
            end += hex ? 1 : 0;
            // Comparing end with this later detects a reference with no digits. In &#x41; it is
            // the offset of the 4, and end stops at the semicolon two further on.
            const std::size_t digits = end;
            while (end < m_text.size() && (hex ? std::iswxdigit(m_text[end]) : std::iswdigit(m_text[end])))
                ++end;
            if (end == digits || end >= m_text.size() || m_text[end] != L';')
                return Fail(start, L"знак «&» " + where + L" не начинает ссылку на символ; " + kAmpersandHint);
        } else {
            while (end < m_text.size() && IsNameChar(m_text[end]))
                ++end;
            if (end >= m_text.size() || m_text[end] != L';' || !IsPredefinedEntity(m_text.substr(m_pos, end - m_pos)))
                return Fail(start, L"знак «&» " + where + L" не начинает ссылку на символ; " + kAmpersandHint);
        }
        m_pos = end + 1;
    }

    void Markup()
    {
        const std::size_t start = m_pos;
        if (StartsHere(L"<!--")) {
            SkipPast(L"-->", L"комментарий");
            // When the comment is not closed, SkipPast leaves m_pos at start; the range noted is
            // then empty, and WithoutComments removes nothing for it.
            m_scan.comments.emplace_back(start, m_pos);
            return;
        }
        if (StartsHere(L"<![CDATA[") || StartsHere(L"<?"))
            NoteData(start);
        if (StartsHere(L"<![CDATA["))
            return SkipPast(L"]]>", L"раздел CDATA");
        if (StartsHere(L"<?"))
            return SkipPast(L"?>", L"заголовок <?...?>");
        // Must come after the tests for a comment and for CDATA, which begin with the same two
        // characters but end differently; a > inside them would otherwise end them early.
        if (StartsHere(L"<!"))
            return SkipPast(L">", L"объявление <!...>");
        if (StartsHere(L"</"))
            return EndTag();
        if (m_pos + 1 < m_text.size() && IsNameStart(m_text[m_pos + 1]))
            return StartTag();
        Fail(m_pos, L"знак «<» не начинает тег; " + kLessThanHint);
    }

    std::wstring Name()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
            ++m_pos;
    }

    void EndTag()
    {
        const std::size_t start = m_pos;
        m_pos += 2;
        const std::wstring name = Name();
        SkipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != L'>')
            return Fail(start, L"закрывающий тег </" + name + L"> не закончен знаком «>»");
        ++m_pos;
        // Has to precede the tests below, which read m_open.back(), and the call of
        // ClosesAnOuterElement, which takes m_open.end() - 1; both need a non-empty stack.
        if (m_open.empty())
            return Fail(start, L"закрывающий тег </" + name + L"> без открывающего");
        // With b open inside a, an end tag for a blames b, at its start tag. An end tag for c
        // matches nothing on the stack, so the next test blames the end tag itself.
        if (m_open.back().name != name && ClosesAnOuterElement(name))
            return Fail(m_open.back().start, L"элемент <" + m_open.back().name + L"> не закрыт: его тег </" +
                                                 m_open.back().name + L"> должен стоять до </" + name + L"> в строке " +
                                                 LineOf(start));
        if (m_open.back().name != name)
            return Fail(start, L"закрывающий тег </" + name + L"> не соответствует открытому <" + m_open.back().name +
                                   L">");
        m_open.pop_back();
        m_rootClosed = m_open.empty();
    }

    // An end tag that closes an element around the innermost open one: that one was left
    // open where it starts, which is the place to mend.
    bool ClosesAnOuterElement(const std::wstring& name) const
    {
        return std::any_of(m_open.begin(), m_open.end() - 1, [&](const OpenElement& open) { return open.name == name; });
    }

    std::wstring LineOf(std::size_t at) const { return DecimalText(static_cast<std::int64_t>(PositionOf(at).line)); }

    // The start tag at `start` is the next child of the open element, or the root.
    std::size_t NoteElement(std::size_t start)
    {
        // The new element is not on the stack yet, so back() is its parent. For the third child of
        // the root the counter goes from 2 to 3, the index is 2 and the path becomes {0, 2}.
        const std::size_t index = m_open.empty() ? 0 : m_open.back().children++;
        ElementPath path = OpenPath();
        path.push_back(index);
        m_scan.elements.emplace(std::move(path), PositionOf(start));
        return index;
    }

    void StartTag()
    {
        const std::size_t start = m_pos;
        if (m_open.empty() && m_rootClosed)
            return Fail(start, L"второй корневой элемент: всё должно быть внутри одного элемента");
        ++m_pos;
        const std::wstring name = Name();
        // Noted before the attributes are read, so an element whose own tag holds the mistake
        // still has a position.
        const std::size_t index = NoteElement(start);
        for (;;) {
            // Comparing m_pos with this after SkipBlanks shows whether a blank separated the next
            // attribute from what came before.
            const std::size_t beforeBlanks = m_pos;
            SkipBlanks();
            if (m_pos >= m_text.size())
                return Fail(start, L"тег <" + name + L"> не закончен знаком «>»");
            if (StartsHere(L"/>")) {
                m_pos += 2;
                // A self-closing element is not pushed. If the stack is empty it was the root,
                // which is now closed; inside another element the flag stays false.
                m_rootClosed = m_open.empty();
                return;
            }
            if (m_text[m_pos] == L'>') {
                ++m_pos;
                m_open.push_back({name, start, index});
                return;
            }
            // In t="a "b" c" the value ends at the quote before b. No blank follows, and b has no
            // = after it, so the quote is taken as part of the value. In a="1"b="2" the b does
            // read as an attribute, and the next test asks for the missing blank.
            if (m_pos == beforeBlanks && !StartsAttribute())
                return QuoteInsideValue(name);
            if (m_pos == beforeBlanks || !IsNameStart(m_text[m_pos]))
                return Fail(m_pos, L"в теге <" + name + L"> ожидается пробел и атрибут вида имя=\"значение\"");
            // Attribute has already recorded the mistake when it returns false.
            if (!Attribute(name))
                return;
        }
    }

    // Whether the text here reads as another attribute: a name, then "=".
    bool StartsAttribute() const
    {
        // Looks ahead with its own index and leaves m_pos alone, so the caller can still report
        // the place where it stopped.
        std::size_t end = m_pos;
        if (end >= m_text.size() || !IsNameStart(m_text[end]))
            return false;
        while (end < m_text.size() && IsNameChar(m_text[end]))
            ++end;
        while (end < m_text.size() && IsBlank(m_text[end]))
            ++end;
        return end < m_text.size() && m_text[end] == L'=';
    }

    // A value went on after its closing quote: the quote was meant inside it.
    void QuoteInsideValue(const std::wstring& element)
    {
        const std::size_t quote = m_pos - 1;
        const std::wstring reference = m_text[quote] == L'"' ? L"&quot;" : L"&apos;";
        Fail(quote, L"кавычка «" + std::wstring(1, m_text[quote]) + L"» закрывает значение атрибута " + m_lastAttribute +
                        L" в теге <" + element + L">, но за ней значение продолжается; кавычка внутри значения "
                        L"пишется как «" + reference + L"»");
    }

    // A value that runs past the end of its line into a tag lacks its closing quote, which
    // belongs on the line where it opens; a "<" on the value's own line is the mistake.
    void ValueMeetsATag(const std::wstring& name, std::size_t open, wchar_t quote)
    {
        // With no line break after the opening quote the search gives npos, which is greater than
        // any position, so the < counts as standing on the value's own line.
        if (m_text.find_first_of(L"\r\n", open) > m_pos)
            return Fail(m_pos, L"знак «<» в значении атрибута " + name + L"; " + kLessThanHint);
        Fail(open, L"у значения атрибута " + name + L" нет закрывающей кавычки «" + std::wstring(1, quote) +
                       L"»: оно продолжается до знака «<» в строке " + LineOf(m_pos));
    }

    bool Attribute(const std::wstring& element)
    {
        const std::wstring name = Name();
        // Kept beyond this call because QuoteInsideValue names the attribute after its value has
        // been read.
        m_lastAttribute = name;
        SkipBlanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != L'=') {
            Fail(m_pos, L"после атрибута " + name + L" в теге <" + element + L"> ожидается «=»");
            return false;
        }
        ++m_pos;
        SkipBlanks();
        if (m_pos >= m_text.size() || (m_text[m_pos] != L'"' && m_text[m_pos] != L'\'')) {
            Fail(m_pos, L"значение атрибута " + name + L" должно стоять в кавычках");
            return false;
        }
        const wchar_t quote = m_text[m_pos];
        const std::size_t open = m_pos++;
        const std::wstring where = L"в значении атрибута " + name;
        // Only the quote that opened the value closes it; the other kind is ordinary text. The
        // mistake is tested here because Reference reports failure through m_scan alone.
        while (!m_scan.mistake && m_pos < m_text.size() && m_text[m_pos] != quote) {
            if (m_text[m_pos] == L'<') {
                ValueMeetsATag(name, open, quote);
                return false;
            }
            if (m_text[m_pos] == L'&')
                Reference(where);
            else
                ++m_pos;
        }
        // Tested before the end of the text: a bad reference may be the last thing there, and the
        // message about an unclosed quote would replace the more exact one.
        if (m_scan.mistake)
            return false;
        if (m_pos >= m_text.size()) {
            Fail(open, L"кавычка значения атрибута " + name + L" не закрыта");
            return false;
        }
        ++m_pos;
        return true;
    }

    // A reference to the caller's string, which must outlive the scanner and stay unchanged while
    // it runs.
    const std::wstring& m_text;
    const std::vector<std::size_t> m_lineStarts;
    std::size_t m_pos = 0;
    // From the root to the innermost element; the indexes read in this order form the path.
    std::vector<OpenElement> m_open;
    // Tells an empty stack after the root from an empty stack before it, for the choice of message
    // and for refusing a second root.
    bool m_rootClosed = false;
    std::wstring m_lastAttribute;
    SourceScan m_scan;
};

// Line breaks are not blank here, and an empty run counts as blank, so a comment at the very start
// or end of a line passes on that side.
bool IsBlankRun(const std::wstring& text, std::size_t from, std::size_t to)
{
    return std::all_of(text.begin() + from, text.begin() + to, [](wchar_t c) { return c == L' ' || c == L'\t'; });
}

// The comment's range, widened to its whole lines when nothing else stands on them.
std::pair<std::size_t, std::size_t> CommentCut(const std::wstring& text, std::pair<std::size_t, std::size_t> comment)
{
    // The search goes backwards from the character before the comment. At offset 0 there is none
    // and the subtraction would wrap around, hence the separate case here and below.
    const std::size_t previousBreak = text.find_last_of(L"\r\n", comment.first == 0 ? 0 : comment.first - 1);
    const std::size_t lineStart =
        comment.first == 0 || previousBreak == std::wstring::npos ? 0 : previousBreak + 1;
    std::size_t lineEnd = text.find_first_of(L"\r\n", comment.second);
    if (lineEnd == std::wstring::npos)
        lineEnd = text.size();
    if (!IsBlankRun(text, lineStart, comment.first) || !IsBlankRun(text, comment.second, lineEnd))
        return comment;
    // The break after the comment goes too, or an empty line would remain. If a comment fills
    // offsets 4 to 12 after two spaces, with LF at 1 and 12, the cut is 2 to 13. At the end of the
    // text there is no break to add.
    const std::size_t breakLength = text.compare(lineEnd, 2, L"\r\n") == 0 ? 2 : lineEnd < text.size() ? 1 : 0;
    return {lineStart, lineEnd + breakLength};
}

}  // namespace

SourceScan ScanSource(const std::wstring& text) { return Scanner(text).Run(); }

SourcePosition PositionInText(const std::wstring& text, std::size_t offset)
{
    // Builds the line table anew on each call, at a cost that grows with the whole text.
    return PositionAmongLines(LineStarts(text), offset);
}

std::wstring PositionPrefix(SourcePosition at)
{
    if (at.line == 0)
        return std::wstring();
    return L"строка " + DecimalText(static_cast<std::int64_t>(at.line)) + L", столбец " +
           DecimalText(static_cast<std::int64_t>(at.column)) + L": ";
}

// Does the full scan and drops the rest; a caller that also needs elements or comments saves a
// second pass by using ScanSource.
std::optional<XmlMistake> FindXmlMistake(const std::wstring& text) { return ScanSource(text).mistake; }

// The scan must come from this same text, as its ranges are plain offsets. Comments after a
// mistake were not reached, so they stay in the result.
std::wstring WithoutComments(const std::wstring& text, const SourceScan& scan)
{
    std::wstring kept;
    std::size_t from = 0;
    for (const auto& comment : scan.comments) {
        const auto [start, end] = CommentCut(text, comment);
        // Two comments on one line may widen to ranges that overlap.
        if (start >= from)
            kept.append(text, from, start - from);
        from = std::max(from, end);
    }
    // Adds what follows the last cut, or the whole text when there were no comments; from may
    // equal the length, which appends nothing.
    kept.append(text, from, std::wstring::npos);
    return kept;
}
