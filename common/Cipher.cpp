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

void SubstituteFixed(std::wstring& text, const CipherTable& table)
{
    if (WidePathRuns())
        SubstituteWide(text.data(), text.size(), table);
    else
        SubstitutePlain(text.data(), text.size(), table.data(), table.size());
}

}  // namespace

void SubstituteChars(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    // An entry for every code unit, too large for the stack.
    const auto table = std::make_unique<std::array<wchar_t, 0x10000>>();
    FillSubstitutionTable(*table, from, to);
    SubstitutePlain(text.data(), text.size(), table->data(), table->size());
}

void EncipherText(std::wstring& text) { SubstituteFixed(text, EncipheringTable); }

void DecipherText(std::wstring& text) { SubstituteFixed(text, DecipheringTable); }

std::wstring DecipherUtf16Bytes(const std::string& bytes)
{
    std::wstring text(bytes.size() / 2, L'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    DecipherText(text);
    return text;
}

std::wstring ReadEncipheredFile(const std::wstring& path)
{
    const std::string bytes = ReadAllBytes(OpenToRead(path, kShareWithWriters).Get());
    CheckArg(!bytes.empty());
    return DecipherUtf16Bytes(bytes);
}
