// The learner's name as the sign-in dialog takes it, and the class list beside the
// program that offers the names of a class.
#pragma once

#include <string>
#include <vector>

#include "model/ClassList.h"

// The class list beside the program. Raises CError when there is no list or it cannot
// be read.
ClassList ReadClassList();

// The first name that begins with the typed text, letter case aside, and is longer than
// it; null when there is none.
const std::wstring* CompletionOf(const std::vector<std::wstring>& names, const std::wstring& typed);

// Whether the field shows a completion the learner has not taken: it shows `shown`, the
// characters from `selectionStart` to its end selected, and the field completed the
// `typedLength` characters the learner typed to `offered`, whose added part is still
// selected as the completion left it.
bool IsCompletionNotTaken(const std::wstring& shown, std::size_t selectionStart, std::size_t selectionEnd,
                          const std::wstring& offered, std::size_t typedLength);
