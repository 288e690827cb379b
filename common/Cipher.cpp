#include "common/Cipher.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "common/Error.h"
#include "common/Files.h"
#include "common/WholeFile.h"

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
