#include "tests/packer/BankTestSupport.h"

#include <gtest/gtest.h>

#include "common/Error.h"

bool operator==(const BankQuestion& a, const BankQuestion& b)
{
    return a.line == b.line && a.text == b.text && a.answers == b.answers && a.rightAnswer == b.rightAnswer;
}

void PrintTo(const BankQuestion& question, std::ostream* out)
{
    *out << "{line " << question.line << ", " << testing::PrintToString(question.text) << ", "
         << testing::PrintToString(question.answers) << ", right " << question.rightAnswer << "}";
}

std::wstring RefusalOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const CError& error) {
        return error.GetFullText();
    }
    return std::wstring();
}
