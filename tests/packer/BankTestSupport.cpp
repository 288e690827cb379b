/*
 * Gives the bank tests one equality and one printout over the same six fields of a question, so a
 * failed comparison shows what differs. The refusal check runs every case, since a text that is
 * read without a CError is recorded as a failure and the loop goes on.
 */
#include "tests/packer/BankTestSupport.h"

#include <gtest/gtest.h>

#include "common/Error.h"

bool operator==(const BankQuestion& a, const BankQuestion& b)
{
    return a.line == b.line && a.text == b.text && a.answers == b.answers && a.rightAnswer == b.rightAnswer &&
           a.attributes == b.attributes && a.answerAttributes == b.answerAttributes;
}

void PrintTo(const BankQuestion& question, std::ostream* out)
{
    *out << "{line " << question.line << ", " << testing::PrintToString(question.text) << ", "
         << testing::PrintToString(question.answers) << ", right " << question.rightAnswer << ", "
         << testing::PrintToString(question.attributes) << ", " << testing::PrintToString(question.answerAttributes) << "}";
}

void ExpectRefusals(const std::vector<RefusedBank>& cases, const std::function<QuestionBank(const std::wstring&)>& read)
{
    for (const RefusedBank& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            read(c.text);
            ADD_FAILURE() << "not refused";
        } catch (const CError& error) {
            // Searching backwards from position 0 can match only at index 0, so this tests how the
            // message starts; a mismatch gives npos.
            EXPECT_EQ(error.GetFullText().rfind(c.expected, 0), 0u) << testing::PrintToString(error.GetFullText());
        }
    }
}
