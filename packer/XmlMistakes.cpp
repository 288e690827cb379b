#include "packer/XmlMistakes.h"

#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

const std::wstring kAmpersandHint = L"знак «&» пишется как «&amp;»";
const std::wstring kLessThanHint = L"знак «<» пишется как «&lt;»";

bool IsNameStart(wchar_t c) { return std::iswalpha(c) || c == L'_' || c == L':' || c >= 0x80; }

bool IsNameChar(wchar_t c) { return IsNameStart(c) || std::iswdigit(c) || c == L'-' || c == L'.'; }

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsPredefinedEntity(const std::wstring& name)
{
    return name == L"amp" || name == L"lt" || name == L"gt" || name == L"quot" || name == L"apos";
}

class Scanner {
public:
    explicit Scanner(const std::wstring& text) : m_text(text) {}

    std::optional<XmlMistake> Run()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == 0xFEFF)
            ++m_pos;
        while (!m_mistake && m_pos < m_text.size()) {
            if (m_text[m_pos] == L'<')
                Markup();
            else
                Character(L"в тексте");
        }
        if (!m_mistake && !m_open.empty())
            Fail(m_open.back().start, L"элемент <" + m_open.back().name + L"> не закрыт");
        return m_mistake;
    }

private:
    struct OpenElement {
        std::wstring name;
        std::size_t start;
    };

    void Fail(std::size_t at, const std::wstring& description)
    {
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < at && i < m_text.size(); ++i) {
            if (m_text[i] == L'\n' || (m_text[i] == L'\r' && (i + 1 >= m_text.size() || m_text[i + 1] != L'\n'))) {
                ++line;
                lineStart = i + 1;
            }
        }
        m_mistake = XmlMistake{line, at - lineStart + 1, description};
    }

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
        ++m_pos;
    }

    void Reference(const std::wstring& where)
    {
        const std::size_t start = m_pos++;
        std::size_t end = m_pos;
        if (end < m_text.size() && m_text[end] == L'#') {
            ++end;
            const bool hex = end < m_text.size() && m_text[end] == L'x';
            end += hex ? 1 : 0;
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
        if (StartsHere(L"<!--"))
            return SkipPast(L"-->", L"комментарий");
        if (StartsHere(L"<![CDATA["))
            return SkipPast(L"]]>", L"раздел CDATA");
        if (StartsHere(L"<?"))
            return SkipPast(L"?>", L"заголовок <?...?>");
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
        if (m_open.empty())
            return Fail(start, L"закрывающий тег </" + name + L"> без открывающего");
        if (m_open.back().name != name)
            return Fail(start, L"закрывающий тег </" + name + L"> не соответствует открытому <" + m_open.back().name +
                                   L">");
        m_open.pop_back();
        m_rootClosed = m_open.empty();
    }

    void StartTag()
    {
        const std::size_t start = m_pos;
        if (m_open.empty() && m_rootClosed)
            return Fail(start, L"второй корневой элемент: всё должно быть внутри одного элемента");
        ++m_pos;
        const std::wstring name = Name();
        for (;;) {
            const std::size_t beforeBlanks = m_pos;
            SkipBlanks();
            if (m_pos >= m_text.size())
                return Fail(start, L"тег <" + name + L"> не закончен знаком «>»");
            if (StartsHere(L"/>")) {
                m_pos += 2;
                m_rootClosed = m_open.empty();
                return;
            }
            if (m_text[m_pos] == L'>') {
                ++m_pos;
                m_open.push_back({name, start});
                return;
            }
            if (m_pos == beforeBlanks || !IsNameStart(m_text[m_pos]))
                return Fail(m_pos, L"в теге <" + name + L"> ожидается пробел и атрибут вида имя=\"значение\"");
            if (!Attribute(name))
                return;
        }
    }

    bool Attribute(const std::wstring& element)
    {
        const std::wstring name = Name();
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
        while (!m_mistake && m_pos < m_text.size() && m_text[m_pos] != quote) {
            if (m_text[m_pos] == L'<') {
                Fail(m_pos, L"знак «<» " + where + L"; " + kLessThanHint);
                return false;
            }
            if (m_text[m_pos] == L'&')
                Reference(where);
            else
                ++m_pos;
        }
        if (m_mistake)
            return false;
        if (m_pos >= m_text.size()) {
            Fail(open, L"кавычка значения атрибута " + name + L" не закрыта");
            return false;
        }
        ++m_pos;
        return true;
    }

    const std::wstring& m_text;
    std::size_t m_pos = 0;
    std::vector<OpenElement> m_open;
    bool m_rootClosed = false;
    std::optional<XmlMistake> m_mistake;
};

}  // namespace

std::optional<XmlMistake> FindXmlMistake(const std::wstring& text) { return Scanner(text).Run(); }
