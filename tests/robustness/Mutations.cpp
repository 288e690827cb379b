/*
 * Makes named, damaged copies of one valid file, each starting again from the undamaged original.
 * The Add functions append to one shared list, and those that need numbers take them from one
 * generator passed by reference, so the order of the calls and the number of draws in each decide
 * the result: a draw added early changes the later drawn cases for the same seed. Byte damage is
 * done to the finished file, text damage before enciphering, so that it reaches the reader as
 * characters. The input must not be empty, since places are drawn inside it.
 */
#include "tests/robustness/Mutations.h"

#include <random>

#include "tests/support/DataFiles.h"

namespace {

// mt19937's output is fixed by the standard; the distributions are not, so numbers
// are drawn from it directly.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    // The result is 0 to bound - 1, so Below(4) turns a drawn 10 into 2. A bound of 0 gives 0
    // without drawing a number.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : m_engine() % bound; }
    char Byte() { return static_cast<char>(m_engine() & 0xFF); }

private:
    std::mt19937 m_engine;
};

std::string Unit(wchar_t unit)
{
    // Low byte first, as in UTF-16LE: 0xD800 becomes 00 D8. The braces build a string of two
    // characters, so a zero byte is kept.
    return std::string{static_cast<char>(unit & 0xFF), static_cast<char>((unit >> 8) & 0xFF)};
}

std::string Named(const char* kind, std::size_t a, std::size_t b = 0)
{
    return std::string(kind) + " " + std::to_string(a) + (b ? "/" + std::to_string(b) : std::string());
}

void AddFlips(std::vector<MutatedFile>& out, const std::string& bytes, Draw& draw)
{
    for (std::size_t index = 0; index < 300; ++index) {
        std::string damaged = bytes;
        // One to four bits; the same bit may be drawn twice and flip back, so a copy can equal the
        // original.
        const std::size_t flips = 1 + draw.Below(4);
        for (std::size_t flip = 0; flip < flips; ++flip)
            damaged[draw.Below(damaged.size())] ^= static_cast<char>(1u << draw.Below(8));
        out.push_back({Named("flip", index, flips), damaged});
    }
    for (std::size_t index = 0; index < 100; ++index) {
        std::string damaged = bytes;
        const std::size_t at = draw.Below(damaged.size());
        damaged[at] = draw.Byte();
        out.push_back({Named("set byte", at), damaged});
    }
}

// Every length up to 32, both sides of every unit up to the end in steps, and the last
// few bytes: empty, one byte, odd and even lengths, cuts inside names and values.
void AddTruncations(std::vector<MutatedFile>& out, const std::string& bytes)
{
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 32 && length < bytes.size(); ++length)
        lengths.push_back(length);
    // The odd step makes the cuts alternate between odd and even: a file of 100 bytes is cut at
    // 33, 46, 59, 72 and 85, and the next loop adds 96 to 99.
    for (std::size_t length = 33; length + 4 < bytes.size(); length += 13)
        lengths.push_back(length);
    for (std::size_t back = 4; back >= 1; --back)
        lengths.push_back(bytes.size() - back);
    for (std::size_t length : lengths)
        out.push_back({Named("truncate", length), bytes.substr(0, length)});
}

void AddInsertions(std::vector<MutatedFile>& out, const std::string& bytes, Draw& draw)
{
    for (std::size_t index = 0; index < 100; ++index) {
        std::string damaged = bytes;
        const std::size_t count = 1 + draw.Below(16);
        std::string inserted;
        for (std::size_t byte = 0; byte < count; ++byte)
            inserted += draw.Byte();
        damaged.insert(draw.Below(damaged.size() + 1), inserted);
        out.push_back({Named("insert", index, count), damaged});
    }
    for (std::size_t index = 0; index < 100; ++index) {
        const std::size_t from = draw.Below(bytes.size());
        // Never runs past the end: with 10 bytes and from 7 the length is 1 to 3.
        const std::size_t length = 1 + draw.Below(bytes.size() - from);
        std::string damaged = bytes;
        damaged.insert(draw.Below(damaged.size() + 1), bytes.substr(from, length));
        out.push_back({Named("duplicate range", from, length), damaged});
    }
}

void AddOddLengths(std::vector<MutatedFile>& out, const std::string& bytes)
{
    // The cast keeps the name readable: where char is signed, 0xFF would convert to a huge size_t
    // instead of 255.
    for (char last : {'\0', '<', '\xFF', '\xD8'})
        out.push_back({Named("odd length, last byte", static_cast<unsigned char>(last)), bytes + last});
    out.push_back({"odd length, first byte dropped", bytes.substr(1)});
    out.push_back({"odd length, last byte dropped", bytes.substr(0, bytes.size() - 1)});
}

void AddByteOrderMarks(std::vector<MutatedFile>& out, const std::string& bytes)
{
    out.push_back({"UTF-16LE byte-order mark", "\xFF\xFE" + bytes});
    out.push_back({"UTF-16BE byte-order mark", "\xFE\xFF" + bytes});
    out.push_back({"UTF-8 byte-order mark", "\xEF\xBB\xBF" + bytes});
    out.push_back({"two byte-order marks", "\xFF\xFE\xFF\xFE" + bytes});
    std::string middle = bytes;
    // Half the size rounded down to an even offset, so the mark falls between two units: 102 bytes
    // give 51, then 50.
    middle.insert(bytes.size() / 2 & ~std::size_t{1}, "\xFF\xFE");
    out.push_back({"byte-order mark inside", middle});
    std::string swapped = bytes;
    for (std::size_t index = 0; index + 1 < swapped.size(); index += 2)
        std::swap(swapped[index], swapped[index + 1]);
    out.push_back({"big-endian units", "\xFE\xFF" + swapped});
}

// Units inserted at even offsets, so that the rest of the file keeps its alignment.
void AddUnits(std::vector<MutatedFile>& out, const std::string& bytes, Draw& draw, const char* kind,
              std::initializer_list<wchar_t> units)
{
    for (wchar_t unit : units) {
        out.push_back({Named(kind, 0, unit), Unit(unit) + bytes});
        out.push_back({Named(kind, bytes.size(), unit), bytes + Unit(unit)});
        for (std::size_t index = 0; index < 25; ++index) {
            // Even and at least two bytes before the end, so the replacement below always covers a
            // whole unit; 101 bytes give 0 to 98.
            const std::size_t at = draw.Below(bytes.size() / 2) * 2;
            std::string damaged = bytes;
            damaged.insert(at, Unit(unit));
            out.push_back({Named(kind, at, unit), damaged});
            std::string replaced = bytes;
            replaced.replace(at, 2, Unit(unit));
            out.push_back({Named((std::string(kind) + " in place of a unit").c_str(), at, unit), replaced});
        }
    }
}

}  // namespace

std::vector<MutatedFile> ByteMutations(const std::string& bytes, std::uint32_t seed)
{
    Draw draw(seed);
    std::vector<MutatedFile> out;
    AddFlips(out, bytes, draw);
    AddTruncations(out, bytes);
    AddInsertions(out, bytes, draw);
    AddOddLengths(out, bytes);
    AddByteOrderMarks(out, bytes);
    AddUnits(out, bytes, draw, "NUL unit", {L'\0'});
    AddUnits(out, bytes, draw, "lone surrogate", {L'\xD800', L'\xDBFF', L'\xDC00', L'\xDFFF'});
    return out;
}

std::vector<MutatedFile> SeededByteMutations(const std::string& bytes, std::uint32_t seed)
{
    // The calls left out here draw nothing, so the same bytes and seed give the same drawn damage
    // as in ByteMutations.
    Draw draw(seed);
    std::vector<MutatedFile> out;
    AddFlips(out, bytes, draw);
    AddInsertions(out, bytes, draw);
    AddUnits(out, bytes, draw, "NUL unit", {L'\0'});
    AddUnits(out, bytes, draw, "lone surrogate", {L'\xD800', L'\xDBFF', L'\xDC00', L'\xDFFF'});
    return out;
}

std::vector<MutatedFile> TextMutations(const std::wstring& text, std::uint32_t seed)
{
    // An initialiser list rather than a literal, so the NUL counts as a character instead of
    // ending the text.
    static const std::wstring kStructure = {L'<', L'>', L'/', L'"', L'\'', L'=', L'&', L';', L'!', L'?', L'-',
                                            L' ', L'\n', L'[', L']', L'\0', L'\xD800', L'\xDC00', L'\xFFFF',
                                            L'\xFEFF', L'\x1'};
    Draw draw(seed);
    std::vector<MutatedFile> out;
    for (std::size_t index = 0; index < 400; ++index) {
        std::wstring damaged = text;
        const std::size_t at = draw.Below(damaged.size());
        const wchar_t unit = kStructure[draw.Below(kStructure.size())];
        switch (draw.Below(3)) {
        case 0:
            damaged[at] = unit;
            break;
        case 1:
            damaged.insert(at, 1, unit);
            break;
        default:
            // Removes one to eight characters, fewer when the text ends sooner; the drawn unit is
            // not used but still appears in the name.
            damaged.erase(at, 1 + draw.Below(8));
            break;
        }
        out.push_back({Named("text", at, unit), EncipheredBytes(damaged)});
    }
    return out;
}
