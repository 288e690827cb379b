// The Aiken reader on banks written as teachers write them, and on broken ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packer/AikenReader.h"
#include "tests/packer/BankTestSupport.h"

namespace {

using Questions = std::vector<BankQuestion>;

// ReadAiken works on lines, so the text is split first. ExpectRefusals below takes this same
// function as the reader to run on its broken texts.
QuestionBank Read(const std::wstring& text) { return ReadAiken(SplitLines(text)); }

TEST(ReadAiken, TakesQuestionsWithLatinOrRussianLettersAfterADotOrABracket)
{
    const struct {
        const char* label;
        std::wstring text;
        Questions expected;
    } cases[] = {
        {"Latin letters and dots",
         L"What is the capital of France?\nA. Berlin\nB. Paris\nC. Rome\nANSWER: B\n",
         {{1, L"What is the capital of France?", {L"Berlin", L"Paris", L"Rome"}, 2}}},
        {"Russian letters and brackets, no blank line between questions",
         L"Столица России?\nА) Москва\nБ) Казань\nANSWER: А\nСколько ног у паука?\nА) 6\nБ) 8\nВ) 10\nANSWER: Б\n",
         {{1, L"Столица России?", {L"Москва", L"Казань"}, 1}, {5, L"Сколько ног у паука?", {L"6", L"8", L"10"}, 2}}},
        {"Latin letter in the answer line for a Russian one drawn alike",
         L"Буква?\nА) а\nБ) б\nВ) в\nANSWER: B\n", {{1, L"Буква?", {L"а", L"б", L"в"}, 3}}},
        {"small letters, tabs, spaces at the ends and several blank lines",
         L"\n\n  Вопрос?  \r\na)\tодин \r\nb) два\r\n  answer:  b  \r\n\r\n\r\n",
         {{3, L"Вопрос?", {L"один", L"два"}, 2}}},
        {"a letter with a dot after it in the answer line", L"Q?\nA) y\nB) n\nANSWER: A.\n", {{1, L"Q?", {L"y", L"n"}, 1}}},
        {"question text that looks like an answer", L"A. Pushkin wrote it?\nA) yes\nB) no\nANSWER: A\n",
         {{1, L"A. Pushkin wrote it?", {L"yes", L"no"}, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QuestionBank bank = Read(c.text);
        EXPECT_EQ(bank.questions, c.expected);
        // Equal questions would not reveal a stray warning or a wrong skip count, so both are
        // checked even though nothing is passed over here.
        EXPECT_EQ(bank.warnings, std::vector<std::wstring>());
        EXPECT_EQ(bank.skipped, 0u);
    }
}

TEST(ReadAiken, PassesOverAQuestionWithSeveralRightLettersAndSaysWhere)
{
    const QuestionBank bank = Read(L"Q1?\nA) a\nB) b\nANSWER: A\n\nQ2?\nA) a\nB) b\nC) c\nANSWER: A, C\n\nQ3?\nA) a\nB) b\nANSWER: B\n");
    EXPECT_EQ(bank.questions, (Questions{{1, L"Q1?", {L"a", L"b"}, 1}, {12, L"Q3?", {L"a", L"b"}, 2}}));
    EXPECT_EQ(bank.warnings, std::vector<std::wstring>{L"строка 6: несколько верных ответов (A, C): такой вопрос пропущен"});
    EXPECT_EQ(bank.skipped, 1u);
}

TEST(ReadAiken, RefusesABrokenQuestionNamingTheLineAndWhereTheQuestionBegan)
{
    ExpectRefusals({
        {"no answer line at the end", L"Q1?\nA) a\nB) b\nANSWER: A\n\nQ2?\nA) a\nB) b\n",
         L"строка 6: вопрос не закончен строкой «ANSWER: буква»"},
        {"no answer line before the next question", L"Q1?\nA) a\nB) b\n\nQ2?\nA) a\nANSWER: A\n",
         L"строка 5: ожидался ответ вида «A) текст» или строка «ANSWER: буква» к вопросу из строки 1"},
        {"a question on two lines", L"Первая строка\nвторая строка?\nA) a\nANSWER: A\n",
         L"строка 2: ожидался ответ вида «A) текст» или строка «ANSWER: буква» к вопросу из строки 1"},
        {"a right letter no answer has", L"\nQ?\nA) a\nB) b\nANSWER: D\n",
         L"строка 5: верный ответ «D», а у вопроса из строки 2 ответы с буквами A, B"},
        {"an answer line without a letter", L"Q?\nA) a\nANSWER:\n", L"строка 3: после «ANSWER:» нет буквы верного ответа"},
        {"a question without answers", L"Q?\nANSWER: A\n", L"строка 2: у вопроса из строки 1 нет ни одного ответа"},
        {"an answer line before any question", L"ANSWER: A\n", L"строка 1: строка ANSWER: без вопроса перед ней"},
        {"a letter twice", L"Q?\nA) a\nА) a again in Russian\nANSWER: A\n",
         L"строка 3: буква ответа «А» уже была у вопроса из строки 1"},
    }, Read);
}

}  // namespace
