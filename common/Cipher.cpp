#include "common/Cipher.h"

#include <windows.h>

#include <array>
#include <memory>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/SafeFile.h"

const std::wstring_view PlainAlphabet =
    L"!#$%()*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
const std::wstring_view CipherAlphabet =
    L"JoШtЙэWзBbПcACХ0дT9ЫбДnЮqjSоЯzgKфжhUZшАвЁЕLмOyьiP$ЛкxтdeuYЖpNQлъРЦ*Сх"
    L"Т1йБпkIюяисwВ3ыФ7v#(!Г%К26щRXЩrМЪНрЧ8FИн5аl)е4УMsцDЭЗгaEОёHЬVуmGfч";

namespace {

// One entry per UTF-16 code unit, so a substitution is one look-up per character.
class SubstitutionTable {
public:
    SubstitutionTable(std::wstring_view from, std::wstring_view to)
    {
        for (std::size_t unit = 0; unit < m_map.size(); ++unit)
            m_map[unit] = static_cast<wchar_t>(unit);
        for (std::size_t k = 0; k < from.size() && k < to.size(); ++k)
            m_map[static_cast<unsigned short>(from[k])] = to[k];
    }

    void Apply(std::wstring& text) const
    {
        for (wchar_t& unit : text)
            unit = m_map[static_cast<unsigned short>(unit)];
    }

private:
    std::array<wchar_t, 0x10000> m_map;
};

const SubstitutionTable& EncipherTable()
{
    static const SubstitutionTable table(PlainAlphabet, CipherAlphabet);
    return table;
}

const SubstitutionTable& DecipherTable()
{
    static const SubstitutionTable table(CipherAlphabet, PlainAlphabet);
    return table;
}

}  // namespace

void SubstituteChars(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    std::make_unique<SubstitutionTable>(from, to)->Apply(text);
}

void EncipherText(std::wstring& text) { EncipherTable().Apply(text); }

void DecipherText(std::wstring& text) { DecipherTable().Apply(text); }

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
