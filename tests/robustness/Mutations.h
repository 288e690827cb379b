// Faulty versions of a valid data file, made from fixed seeds so that every run tries
// the same inputs: byte-level damage to the enciphered file and character-level damage
// to its text before enciphering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MutatedFile {
    std::string name;
    std::string bytes;
};

// The enciphered bytes of the file damaged: bit flips, bytes set, truncation at every
// length class, inserted bytes, duplicated ranges, odd lengths, byte-order marks, NUL
// code units and lone surrogates.
std::vector<MutatedFile> ByteMutations(const std::string& bytes, std::uint32_t seed);

// The plain text damaged one character at a time with the characters that carry XML
// structure (and NUL and lone surrogates), then enciphered as data files are.
std::vector<MutatedFile> TextMutations(const std::wstring& text, std::uint32_t seed);
