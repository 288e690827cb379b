// Faulty versions of a valid data file, made from fixed seeds so that every run tries
// the same inputs: byte-level damage to the enciphered file and character-level damage
// to its text before enciphering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The seeded campaigns of test files and statistics files come in this many parts.
constexpr std::uint32_t kCampaignParts = 8;

struct MutatedFile {
    std::string name;
    std::string bytes;
};

// The enciphered bytes of the file damaged: bit flips, bytes set, truncation at every
// length class, inserted bytes, duplicated ranges, odd lengths, byte-order marks, NUL
// code units and lone surrogates.
std::vector<MutatedFile> ByteMutations(const std::string& bytes, std::uint32_t seed);

// Only the damage drawn from the seed (bit flips, bytes set, inserted bytes, duplicated
// ranges, NUL units and lone surrogates at drawn places): another seed, other inputs.
std::vector<MutatedFile> SeededByteMutations(const std::string& bytes, std::uint32_t seed);

// The plain text damaged one character at a time with the characters that carry XML
// structure (and NUL and lone surrogates), then enciphered as data files are.
std::vector<MutatedFile> TextMutations(const std::wstring& text, std::uint32_t seed);
