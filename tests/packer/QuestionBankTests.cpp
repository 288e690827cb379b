// What both readers of question banks share: lines, the guess of the format, the
// characters a test cannot hold, and the test made of a bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/QuestionBank.h"
#include "packer/TestWarnings.h"
#include "tests/packer/BankTestSupport.h"
#include "xml/XmlEnumerator.h"

namespace {

// Checks the work around question banks that is common to Aiken and GIFT: splitting text into
// lines, guessing the format, refusing text that cannot be kept, and turning a bank into test XML.
// The reader tests put each format through ReadQuestionBank, so both must refuse in the same
// words. The composing test goes full circle: a bank built by hand passes through ComposeTestXml,
// the XML parser and ReadTestOutline and must come out equal.
TEST(SplitLines, TakesEachKindOfLineEndAndKeepsEmptyLines)
{
    using Lines = std::vector<std::wstring>;
    EXPECT_EQ(SplitLines(L"a\r\nb\nc\rd"), (Lines{L"a", L"b", L"c", L"d"}));
    // A line end at the very end opens one more, empty line, so the text ending in "d\r\n" gives
    // eight lines and not seven.
    EXPECT_EQ(SplitLines(L"a\r\n\r\nb\n\nc\r\rd\r\n"), (Lines{L"a", L"", L"b", L"", L"c", L"", L"d", L""}));
    // Only \r followed by \n is one line end; in this order they are two, which leave three empty
    // lines.
    EXPECT_EQ(SplitLines(L"\n\r"), (Lines{L"", L"", L""}));
    EXPECT_EQ(SplitLines(L""), (Lines{L""}));
}

TEST(GuessBankFormat, GoesByTheMarksTheTextShowsMostOf)
{
    // The guess weighs marks and does not stop at the first: two ANSWER lines outweigh one pair of
    // braces. Escaped braces and those in a // comment do not spoil the GIFT case, nor does
    // "ANSWER:" in the middle of a line.
    const struct {
        const char* label;
        std::wstring text;
        std::optional<BankFormat> expected;
    } cases[] = {
        {"Aiken", L"Вопрос?\nA) да\nB) нет\nANSWER: A\n", BankFormat::Aiken},
        {"Aiken in small letters", L"Q?\nA) y\nB) n\nanswer: b\n", BankFormat::Aiken},
        {"GIFT", L"Вопрос? {=да ~нет}\n", BankFormat::Gift},
        {"Aiken about program code", L"Что делает { }?\nA) блок\nB) ничего\nANSWER: A\n\nQ?\nA) y\nB) n\nANSWER: B\n",
         BankFormat::Aiken},
        {"GIFT with escaped and commented braces", L"// {a} {b} {c}\nЗнак \\{ и ANSWER: {=да ~нет}\n", BankFormat::Gift},
        {"neither", L"Просто текст.\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GuessBankFormat(c.text), c.expected);
    }
}

TEST(ReadQuestionBank, RefusesControlCharactersNamingTheirLine)
{
    for (const BankFormat format : {BankFormat::Aiken, BankFormat::Gift}) {
        ExpectRefusals({{"form feed", L"Вопрос? {=а ~б}\n\nВторой\x0C вопрос?\n", L"строка 3: управляющий знак с кодом 12"}},
                       [&](const std::wstring& text) { return ReadQuestionBank(format, text); });
    }
}

// A second question, one of whose lines is as long as asked, in each format.
struct LongLineBank {
    BankFormat format;
    std::wstring first;
    std::wstring lineEnd;
    std::wstring rest;
    std::wstring longLine;
    // The length asked for includes lineEnd, so it must not be below lineEnd.size(), or the
    // unsigned subtraction wraps. For GIFT the ending has 8 characters, so a line of 1,000,000
    // gets 999,992 filler letters.
    std::wstring Text(std::size_t lineLength) const
    {
        return first + std::wstring(lineLength - lineEnd.size(), L'ж') + lineEnd + rest;
    }
};

TEST(ReadQuestionBank, TakesALineUpToAMillionCharactersAndRefusesALongerOneNamingIt)
{
    const LongLineBank banks[] = {
        {BankFormat::Gift, L"Первый? {=а ~б}\n\n", L" {=а ~б}", L"\n", L"строка 3"},
        {BankFormat::Aiken, L"Первый?\nA) а\nB) б\nANSWER: A\n\n", L"", L"\nA) а\nB) б\nANSWER: A\n", L"строка 6"},
    };
    for (const LongLineBank& bank : banks) {
        SCOPED_TRACE(static_cast<int>(bank.format));
        EXPECT_EQ(ReadQuestionBank(bank.format, bank.Text(1'000'000)).questions.size(), 2u);
        ExpectRefusals({{"one past", bank.Text(1'000'001),
                         bank.longLine + L": в ней 1000001 знак, а строка вопроса или ответа может быть не длиннее "
                         L"1000000 знаков; если в файле пропали переводы строк"}},
                       [&](const std::wstring& text) { return ReadQuestionBank(bank.format, text); });
    }
}

TEST(ComposeTestXml, GivesTheTestThatTheChecksReadBackUnchanged)
{
    // The texts hold the characters XML must escape, and also a line break and a tab, which a
    // parser turns into spaces in an attribute unless they are written as character references.
    QuestionBank bank;
    bank.questions.push_back({1, L"Что больше: 2 < 3 & \"4\" > 1?\nВторая строка\tс табуляцией", {L"<а>", L"'б' & \"в\""}, 2});
    bank.questions.push_back({5, L"Второй", {L"1", L"2", L"3"}, 3});
    XmlEnumerator enumerator;
    enumerator.LoadText(ComposeTestXml(L"Тест \"A&B\" <1>", bank));
    const TestOutline outline = ReadTestOutline(enumerator, SourceScan{});
    EXPECT_EQ(outline.name, L"Тест \"A&B\" <1>");
    ASSERT_EQ(outline.questions.size(), 2u);
    for (std::size_t q = 0; q < 2; ++q) {
        EXPECT_EQ(outline.questions[q].text, bank.questions[q].text);
        EXPECT_EQ(outline.questions[q].rightAnswer, std::to_wstring(bank.questions[q].rightAnswer));
        ASSERT_EQ(outline.questions[q].answers.size(), bank.questions[q].answers.size());
        for (std::size_t a = 0; a < bank.questions[q].answers.size(); ++a)
            EXPECT_EQ(outline.questions[q].answers[a].text, bank.questions[q].answers[a]);
    }
}

TEST(BankQuestionName, NamesAQuestionByItsNumberAndItsBankLine)
{
    QuestionBank bank;
    for (std::size_t line = 1; line <= 12; ++line)
        bank.questions.push_back({line * 10, L"В", {L"а", L"б"}, 1});
    const struct {
        std::size_t number;
        std::wstring name;
    } cases[] = {
        {1, L"Вопрос 1 (строка 10)"},
        {12, L"Вопрос 12 (строка 120)"},
        {13, L"Вопрос 13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BankQuestionName(c.number, bank), c.name);
    EXPECT_EQ(AnswerPlace(BankQuestionName(12, bank), 2), L"Вопрос 12 (строка 120), ответ 2");
}

}  // namespace
