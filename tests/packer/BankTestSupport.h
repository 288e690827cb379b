// Question banks in tests: a read bank compared as a whole, and the message of a refusal.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "packer/QuestionBank.h"

bool operator==(const BankQuestion& a, const BankQuestion& b);
void PrintTo(const BankQuestion& question, std::ostream* out);

struct RefusedBank {
    const char* label;
    std::wstring text;
    // How the refusal's message begins.
    std::wstring expected;
};

// Each text read with the reader is refused with its message.
void ExpectRefusals(const std::vector<RefusedBank>& cases, const std::function<QuestionBank(const std::wstring&)>& read);
