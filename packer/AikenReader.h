// The Aiken format: a question on one line, then its answers, each on a line of its own
// after a letter with "." or ")" and a space, then "ANSWER: " and the right one's letter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "packer/BankLines.h"

// Answer letters are Latin or Russian, in either case; a Russian letter drawn like a
// Latin one ("А", "В", "С") names the same answer in the "ANSWER:" line. A question
// with several letters there is passed over. Raises CError naming the line for a
// question that is not written so.
QuestionBank ReadAiken(const std::vector<std::wstring>& lines);

// The text after "ANSWER:" (in any letter case) when the line, without white space at
// its ends, is the line that closes an Aiken question; none for another line.
std::optional<std::wstring> AikenRightLetters(const std::wstring& line);
