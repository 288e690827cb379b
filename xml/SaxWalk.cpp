#include "xml/SaxWalk.h"

#include <emmintrin.h>

#include <cstdint>
#include <exception>

#include "common/Error.h"
#include "xml/XmlDocument.h"

namespace {

// MinGW's libuuid lacks the SAX interfaces' identifiers.
const IID kReaderInterface = {0xa4f96ed0, 0xf829, 0x476e, {0x81, 0xc0, 0xcd, 0xc7, 0xbd, 0x2a, 0x08, 0x02}};
const IID kContentHandlerInterface = {0x1545cdfa, 0x9e4e, 0x4497, {0xa8, 0xa4, 0x2b, 0xf7, 0xd0, 0x11, 0x2c, 0x44}};

// The same parser as the DOM reader's classes.
constexpr const wchar_t* kReaderClass = L"Msxml2.SAXXMLReader.4.0";
constexpr const wchar_t* kFallbackReaderClass = L"Msxml2.SAXXMLReader.6.0";

std::wstring_view ViewOf(const wchar_t* text, int length)
{
    return text == nullptr || length <= 0 ? std::wstring_view() : std::wstring_view(text, static_cast<std::size_t>(length));
}

// The content handler the reader calls, for the length of one walk: it lives on the
// walk's stack, so its references are not counted.
class ContentHandler final : public ISAXContentHandler {
public:
    explicit ContentHandler(SaxVisitor& visitor) : m_visitor(visitor) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (!IsEqualIID(interfaceId, IID_IUnknown) && !IsEqualIID(interfaceId, kContentHandlerInterface)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<ISAXContentHandler*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE putDocumentLocator(ISAXLocator*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startDocument() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endDocument() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE endPrefixMapping(const wchar_t*, int) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE startElement(const wchar_t*, int, const wchar_t*, int, const wchar_t* name, int length,
                                           ISAXAttributes* attributes) override
    {
        return Visit([&] { m_visitor.Start(ViewOf(name, length), SaxAttributes(attributes)); });
    }
    HRESULT STDMETHODCALLTYPE endElement(const wchar_t*, int, const wchar_t*, int, const wchar_t*, int) override
    {
        return Visit([&] { m_visitor.End(); });
    }
    HRESULT STDMETHODCALLTYPE characters(const wchar_t* text, int length) override
    {
        return Visit([&] { m_visitor.Text(ViewOf(text, length)); });
    }
    HRESULT STDMETHODCALLTYPE ignorableWhitespace(const wchar_t* text, int length) override
    {
        return characters(text, length);
    }
    HRESULT STDMETHODCALLTYPE processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    // An entity the parser did not expand would be text the visitor never saw.
    HRESULT STDMETHODCALLTYPE skippedEntity(const wchar_t*, int) override { return E_FAIL; }

private:
public:
    // What a visit raised other than CError, raised again once the parse has returned.
    void RaisePending() const
    {
        if (m_pending)
            std::rethrow_exception(m_pending);
    }

private:
    // No exception may leave a COM method: a visit that raises ends the parse. A broken
    // rule (CError) is the walk's verdict; anything else, such as memory running out, is
    // carried past the parser to the walk's caller.
    template <class Call>
    HRESULT Visit(Call call)
    {
        try {
            call();
            return S_OK;
        } catch (const CError&) {
            return E_FAIL;
        } catch (...) {
            m_pending = std::current_exception();
            return E_FAIL;
        }
    }

    SaxVisitor& m_visitor;
    std::exception_ptr m_pending;
};

// Turns a reader's feature on or off where the reader knows the feature.
void SetFeature(ISAXXMLReader* reader, const wchar_t* name, bool on)
{
    reader->putFeature(name, on ? VARIANT_TRUE : VARIANT_FALSE);
}

// True when the character after the markup character at `at` is one of `next`: the start
// of a node the DOM reader shows and a SAX walk does not.
bool IsOtherNodeStart(std::wstring_view text, std::size_t at, std::wstring_view next)
{
    return at + 1 < text.size() && next.find(text[at + 1]) != std::wstring_view::npos;
}

std::size_t FirstElementStart(std::wstring_view text)
{
    for (std::size_t open = text.find(L'<'); open != std::wstring_view::npos; open = text.find(L'<', open + 1)) {
        if (open + 1 < text.size() && !IsOtherNodeStart(text, open, L"!?"))
            return open;
    }
    return std::wstring_view::npos;
}

// True when the element whose start tag opens at `at` has that name.
bool StartsElementNamed(std::wstring_view text, std::size_t at, std::wstring_view name)
{
    const std::wstring_view after = text.substr(at + 1);
    if (name.empty() || after.size() <= name.size() || !after.starts_with(name))
        return false;
    return std::wstring_view(L" \t\r\n/>").find(after[name.size()]) != std::wstring_view::npos;
}

bool IsLookedAt(wchar_t unit)
{
    return unit == L'\n' || unit == L'\r' || unit == L'<' || unit == L'&' || unit == L'\0';
}

// The place of the next character at or after `from` that the look at a text stops at
// (a line's end, a tag's or a reference's start, a NUL), or the text's length. Eight
// characters a step, with SSE2, which every x86-64 processor has: most of a text is words
// and attribute values that the look passes over, and one at a time the look took a
// quarter of the time a SAX walk of the text with idle visits takes.
std::size_t FindLookedAt(std::wstring_view text, std::size_t from)
{
    static_assert(sizeof(wchar_t) == sizeof(std::uint16_t));
    const __m128i lineFeed = _mm_set1_epi16(L'\n');
    const __m128i carriageReturn = _mm_set1_epi16(L'\r');
    const __m128i tagStart = _mm_set1_epi16(L'<');
    const __m128i referenceStart = _mm_set1_epi16(L'&');
    const __m128i nul = _mm_setzero_si128();
    constexpr std::size_t kStep = sizeof(__m128i) / sizeof(wchar_t);
    std::size_t at = from;
    for (; at + kStep <= text.size(); at += kStep) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi16(units, lineFeed), _mm_cmpeq_epi16(units, carriageReturn));
        const __m128i markup = _mm_or_si128(_mm_cmpeq_epi16(units, tagStart), _mm_cmpeq_epi16(units, referenceStart));
        const __m128i stops = _mm_or_si128(_mm_or_si128(lineEnds, markup), _mm_cmpeq_epi16(units, nul));
        // Two bits of the mask a character.
        if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(mask)) / sizeof(wchar_t);
    }
    while (at < text.size() && !IsLookedAt(text[at]))
        ++at;
    return at;
}

// How many times its own length a walk of a text may spend counting back to the start
// of lines: a text written a few elements a line spends less than one.
constexpr std::size_t kColumnCountingPerCharacter = 8;

}  // namespace

std::optional<std::wstring_view> SaxAttributes::Find(std::wstring_view name) const
{
    const wchar_t* value = nullptr;
    int length = 0;
    if (m_attributes == nullptr ||
        m_attributes->getValueFromQName(name.data(), static_cast<int>(name.size()), &value, &length) != S_OK)
        return std::nullopt;
    return ViewOf(value, length);
}

std::map<std::wstring, std::wstring> SaxAttributes::All() const
{
    std::map<std::wstring, std::wstring> all;
    if (m_attributes == nullptr)
        return all;
    int count = 0;
    const CheckHResult check(m_attributes->getLength(&count));
    for (int index = 0; index < count; ++index) {
        const wchar_t* name = nullptr;
        const wchar_t* value = nullptr;
        int nameLength = 0;
        int valueLength = 0;
        check.Check(m_attributes->getQName(index, &name, &nameLength));
        check.Check(m_attributes->getValue(index, &value, &valueLength));
        all.insert_or_assign(std::wstring(ViewOf(name, nameLength)), std::wstring(ViewOf(value, valueLength)));
    }
    return all;
}

SaxWalker::SaxWalker()
{
    static const CLSID readerClass = FindFirstKnownClass({kReaderClass, kFallbackReaderClass});
    m_readerFactory = ClassFactoryOf(readerClass);
}

bool SaxWalker::Walk(const CBstr& text, SaxVisitor& visitor)
{
    ComPtr<ISAXXMLReader> reader;
    CheckHResult{m_readerFactory->CreateInstance(nullptr, kReaderInterface,
                                                 reinterpret_cast<void**>(static_cast<ISAXXMLReader**>(reader.Put())))};
    // As the DOM reader: no document type is taken and no other file is read.
    SetFeature(reader.Get(), L"prohibit-dtd", true);
    SetFeature(reader.Get(), L"http://xml.org/sax/features/external-general-entities", false);
    SetFeature(reader.Get(), L"http://xml.org/sax/features/external-parameter-entities", false);
    ContentHandler handler(visitor);
    CheckHResult{reader->putContentHandler(&handler)};
    // A view of the text, which the caller's BSTR owns: never cleared here.
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = text.Get();
    const HRESULT parsed = reader->parse(source);
    reader->putContentHandler(nullptr);
    handler.RaisePending();
    return parsed == S_OK;
}

bool SuitsSaxWalk(std::wstring_view text)
{
    return SurveyForSaxWalk(text, {}).suits;
}

SaxWalkSurvey SurveyForSaxWalk(std::wstring_view text, std::wstring_view countedName)
{
    if (DeclaresDocumentType(text))
        return {};
    const std::size_t elementsStart = FirstElementStart(text);
    if (elementsStart == std::wstring_view::npos)
        return {};
    const std::size_t budget = kColumnCountingPerCharacter * text.size();
    std::size_t columns = 0;
    std::size_t lineStart = 0;
    SaxWalkSurvey survey{.suits = true};
    for (std::size_t at = FindLookedAt(text, 0); at < text.size(); at = FindLookedAt(text, at + 1)) {
        switch (text[at]) {
        case L'\n':
        case L'\r':
            lineStart = at + 1;
            break;
        case L'<':
            if ((columns += at - lineStart) > budget || (at >= elementsStart && IsOtherNodeStart(text, at, L"!?")))
                return {};
            survey.namedStarts += StartsElementNamed(text, at, countedName) ? 1 : 0;
            break;
        case L'&':
            if (at >= elementsStart && IsOtherNodeStart(text, at, L"#"))
                return {};
            break;
        default:
            return {};
        }
    }
    return survey;
}
