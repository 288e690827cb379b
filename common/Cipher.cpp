/*
 * Runs the substitution cipher over text held in memory or read from a file. Text is changed in
 * place one code unit for another, so its length stays the same. The fixed alphabets go through
 * SubstituteFixed with a prebuilt table, while SubstituteChars builds a table for the alphabets it
 * is given.
 */
#include "common/Cipher.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "common/CipherPaths.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/WholeFile.h"

namespace {

void SubstituteFixed(wchar_t* units, std::size_t count, const CipherTable& table)
{
    if (WidePathRuns())
        SubstituteWide(units, count, table);
    else
        SubstitutePlain(units, count, table.data(), table.size());
}

}  // namespace

void SubstituteChars(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    // An entry for every code unit, too large for the stack.
    const auto table = std::make_unique<std::array<wchar_t, 0x10000>>();
    // Characters of `from` beyond the length of `to` keep their own entry: with "ab" and "x", a
    // becomes x and b stays. A character repeated in `from` takes its last match.
    FillSubstitutionTable(*table, from, to);
    SubstitutePlain(text.data(), text.size(), table->data(), table->size());
}

void EncipherText(std::wstring& text) { SubstituteFixed(text.data(), text.size(), EncipheringTable); }

void DecipherText(std::wstring& text) { SubstituteFixed(text.data(), text.size(), DecipheringTable); }

std::wstring DecipherUtf16Bytes(const std::string& bytes)
{
    std::wstring text(bytes.size() / 2, L'\0');
    // Five bytes make two units, so four bytes are copied.
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    DecipherText(text);
    return text;
}

CBstr ReadEncipheredBstr(const std::wstring& path)
{
    const CFileHandle file = OpenToRead(path, kShareWithWriters);
    const DWORD size = SizeOfFileToRead(file.Get());
    // Room for an odd last byte as well, which the text then drops.
    CBstr text = CBstr::OfLength(size / 2 + size % 2);
    const DWORD read = ReadBytesInto(file.Get(), text.Data(), size);
    CheckArg(read != 0);
    // A file of 5 bytes gets room for 3 units, and 5 / 2 leaves 2. A read shorter than the
    // measured size is cut here too, before unwritten units could be deciphered.
    if (read / 2 != text.Length())
        text.Truncate(read / 2);
    SubstituteFixed(text.Data(), text.Length(), DecipheringTable);
    return text;
}

std::wstring ReadEncipheredFile(const std::wstring& path)
{
    const CBstr text = ReadEncipheredBstr(path);
    return std::wstring(text.Get(), text.Length());
}
