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

TEST(SplitLines, TakesEachKindOfLineEndAndKeepsEmptyLines)
{
    using Lines = std::vector<std::wstring>;
    EXPECT_EQ(SplitLines(L"a\r\nb\nc\rd"), (Lines{L"a", L"b", L"c", L"d"}));
    EXPECT_EQ(SplitLines(L"a\r\n\r\nb\n\nc\r\rd\r\n"), (Lines{L"a", L"", L"b", L"", L"c", L"", L"d", L""}));
    EXPECT_EQ(SplitLines(L"\n\r"), (Lines{L"", L"", L""}));
    EXPECT_EQ(SplitLines(L""), (Lines{L""}));
}

TEST(GuessBankFormat, GoesByTheMarksTheTextShowsMostOf)
{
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

TEST(ComposeTestXml, GivesTheTestThatTheChecksReadBackUnchanged)
{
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

TEST(WithBankLines, NamesTheBankLineOfAQuestionTheCheckNamesByNumber)
{
    QuestionBank bank;
    for (std::size_t line = 1; line <= 12; ++line)
        bank.questions.push_back({line * 10, L"В", {L"а", L"б"}, 1});
    const struct {
        std::wstring message;
        std::wstring worded;
    } cases[] = {
        {L"Вопрос 1: атрибут \"Text\" пуст", L"Вопрос 1 (строка 10): атрибут \"Text\" пуст"},
        {L"Вопрос 12, ответ 2: пустой", L"Вопрос 12 (строка 120), ответ 2: пустой"},
        {L"Вопрос 13: нет такого", L"Вопрос 13: нет такого"},
        {L"Вопрос 1x: не номер", L"Вопрос 1x: не номер"},
        {L"\"Test\": атрибут \"Name\" пуст", L"\"Test\": атрибут \"Name\" пуст"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithBankLines(c.message, bank), c.worded);
}

}  // namespace
