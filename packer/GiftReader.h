// The GIFT format: questions separated by blank lines, each "::title:: text {answers}",
// with "//" comment lines, "$CATEGORY:" lines and the backslash escapes.
#pragma once

#include <string>
#include <vector>

#include "packer/BankLines.h"

// Takes multiple-choice questions with exactly one right answer ("=") and wrong ones
// ("~"), and true/false questions as the answers «Верно» and «Неверно»; titles and
// feedback ("#") are dropped; a text marked "[html]" loses its tags and entities. Every
// other kind of question is passed over with a warning naming it. Raises CError naming
// the line for braces that do not pair, pointing to where the question begins.
QuestionBank ReadGift(const std::vector<std::wstring>& lines);

// A text in HTML as plain text: tags dropped (a line break for "br", "p", "div" and
// "li"), the common entities and character references as their characters.
std::wstring HtmlToText(const std::wstring& html);

// A line that GIFT reads as a comment: "//" after white space or nothing.
bool IsGiftComment(const std::wstring& line);
