#include "common/Cipher.h"

#include <windows.h>

#include <array>
#include <memory>

#include "common/CipherPaths.h"
#include "common/Error.h"
#include "common/Handles.h"
#include "common/SafeFile.h"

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

std::wstring ReadEncipheredFile(const std::wstring& path)
{
    CFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    CheckLastError(file.IsValid());

    const DWORD size = SizeOfFileToRead(file.Get());
    CheckArg(size != 0);

    // Room for an odd last byte too; it is read and then dropped with the half unit.
    std::wstring text((std::size_t{size} + 1) / 2, L'\0');
    DWORD read = 0;
    CheckLastError(ReadFile(file.Get(), text.data(), size, &read, nullptr) != FALSE);
    text.resize(read / 2);
    DecipherText(text);
    return text;
}
