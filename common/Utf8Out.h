// UTF-8 text composed piece by piece: kept whole, or passed on to a drain a megabyte at
// a time. A text of tens of megabytes passed on so is never whole in memory, and the one
// megabyte it reuses stays mapped: fresh memory of that size costs the system a fault
// for every page, more than the composing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Utf8Out {
public:
    using Drain = std::function<void(std::string_view bytes)>;

    // Keeps the whole text, for Take.
    Utf8Out() = default;
    explicit Utf8Out(Drain drain);

    // Bytes that are UTF-8 already, such as the composer's own literals.
    void Bytes(std::string_view utf8)
    {
        m_bytes.append(utf8);
        PassOnWhenFull();
    }
    // The program's UTF-16 text, converted.
    void Text(std::wstring_view text);
    // The value in decimal digits, led by "-" when it is negative.
    void Number(std::int64_t value);

    // Passes on what is left; the text is whole at the drain.
    void Finish();
    // The whole text kept by an out without a drain.
    std::string Take() { return std::move(m_bytes); }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;

    void PassOnWhenFull()
    {
        if (m_drain && m_bytes.size() >= kPiece)
            PassOn();
    }
    void PassOn();

    Drain m_drain;
    std::string m_bytes;
};
