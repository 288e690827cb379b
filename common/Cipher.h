// The character-substitution cipher of the data files, and the reading of a whole
// enciphered data file.
#pragma once

#include <string>
#include <string_view>

#include "common/ComHolders.h"

// Two orders of one set of 135 characters: symbols, digits, Latin and Russian letters.
// They are the file format of every test and statistics file: never change them.
inline constexpr std::wstring_view PlainAlphabet =
    L"!#$%()*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
inline constexpr std::wstring_view CipherAlphabet =
    L"JoШtЙэWзBbПcACХ0дT9ЫбДnЮqjSоЯzgKфжhUZшАвЁЕLмOyьiP$ЛкxтdeuYЖpNQлъРЦ*Сх"
    L"Т1йБпkIюяисwВ3ыФ7v#(!Г%К26щRXЩrМЪНрЧ8FИн5аl)е4УMsцDЭЗгaEОёHЬVуmGfч";

// Replaces each character found in `from` by the character at the same position of `to`.
void SubstituteChars(std::wstring& text, std::wstring_view from, std::wstring_view to);

void EncipherText(std::wstring& text);
void DecipherText(std::wstring& text);

// The bytes as UTF-16LE code units (an odd last byte dropped), deciphered.
std::wstring DecipherUtf16Bytes(const std::string& bytes);

// The whole file so deciphered; an empty file raises CError with E_INVALIDARG.
std::wstring ReadEncipheredFile(const std::wstring& path);
// The same, read and deciphered in place in a BSTR, for a parser that takes one.
CBstr ReadEncipheredBstr(const std::wstring& path);
