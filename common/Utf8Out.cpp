#include "common/Utf8Out.h"

#include <charconv>

#include "common/TextEncoding.h"

Utf8Out::Utf8Out(Drain drain) : m_drain(std::move(drain))
{
    // A piece passes on once it reaches kPiece: one append more may carry it a little over.
    m_bytes.reserve(2 * kPiece);
}

void Utf8Out::Text(std::wstring_view text)
{
    AppendUtf8(m_bytes, text);
    PassOnWhenFull();
}

void Utf8Out::Number(std::int64_t value)
{
    char digits[21];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    Bytes(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void Utf8Out::Finish()
{
    if (m_drain && !m_bytes.empty())
        PassOn();
}

void Utf8Out::PassOn()
{
    m_drain(m_bytes);
    m_bytes.clear();
}
