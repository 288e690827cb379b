// Why a statistics file could not be read, told in words a teacher understands, from the
// failure's code and, when the file could be read at all, from its deciphered text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class FileTrouble { HeldByAnotherProgram, NoAccess, CutShort, NotStatistics, Damaged };

// `text` is the file's whole deciphered text, none when the file could not be read.
FileTrouble TroubleOf(std::uint32_t code, const std::optional<std::wstring>& text);

// The trouble as a sentence without its final full stop.
std::wstring_view TroubleText(FileTrouble trouble);
