// Question banks in tests: a read bank compared as a whole, and the message of a refusal.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "packer/QuestionBank.h"

bool operator==(const BankQuestion& a, const BankQuestion& b);
void PrintTo(const BankQuestion& question, std::ostream* out);

// The full text of the CError that the step raises; empty when it raises none.
std::wstring RefusalOf(const std::function<void()>& step);
