// The GIFT format: questions separated by blank lines, each "::title:: text {answers}",
// with "//" comment lines, "$CATEGORY:" lines and the backslash escapes.
#pragma once

#include <string>
#include <vector>

#include "packer/BankLines.h"

// Where the answers of a missing-word question stood in its text.
inline constexpr wchar_t kMissingWordBlank[] = L"_____";

// Takes every kind of question a test can hold: one right answer "=" among wrong ones
// "~" as single choice, and true/false as the answers «Верно» and «Неверно»; weights
// "%50%" or several "=" among "~" as several right answers, those of a positive weight
// or "=" marked right; answers "=" alone as typed answers, a weight their share, an
// answer of no share left out; "#" numbers (value, value:tolerance, min..max, one or
// several after "=") as a number; pairs "=a -> b" as matching. Answers with text after
// them are a missing word, the blank shown in the text. The notes Testpack writes
// (GiftNotes.h) give the test its name and options, its sections, and a question its
// kind, points and section; an order is written as pairs of its items and their places.
// Titles and feedback ("#") are dropped; a text marked "[html]" loses its tags and
// entities. An essay and a description are passed over with a warning naming them.
// Raises CError naming the line for braces that do not pair, pointing to where the
// question begins, and for answers that do not read as their kind.
QuestionBank ReadGift(const std::vector<std::wstring>& lines);

// A text in HTML as plain text: tags dropped (a line break for "br", "p", "div" and
// "li"), the common entities and character references as their characters.
std::wstring HtmlToText(const std::wstring& html);

// A line that GIFT reads as a comment: "//" after white space or nothing.
bool IsGiftComment(const std::wstring& line);
