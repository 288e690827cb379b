/*
 * Builds every input from its arguments and loop counters alone, with no randomness, so equal
 * arguments give equal data in each run. TestFileText assembles its XML from the question, answer
 * and right-answer helpers, and WithCommentedProlog splices comments into such a text.
 * LearnerStatisticsText composes its text from what LearnerStatisticsOf fills, while
 * FillStatistics adds its runs to the caller's object.
 */
#include "bench/Inputs.h"

#include <array>
#include <string_view>

#include "common/Numbers.h"
#include "model/StatisticsText.h"

namespace {

constexpr std::array<std::wstring_view, 16> kWords = {
    L"Вопрос", L"answer", L"Ответить", L"test", L"знание", L"Question", L"правильный", L"Moscow",
    L"ёжик", L"XML", L"Всего", L"score", L"ЩУКА", L"number", L"экзамен", L"Right"};
constexpr std::array<std::wstring_view, 6> kSeparators = {L" ", L", ", L" ", L". ", L" 2024 ", L"\r\n"};

std::wstring Number(int value) { return IntToText(value, 10); }

}  // namespace

std::wstring MixedText(std::size_t units)
{
    std::wstring text;
    // The last pass can overshoot by less than one word and one separator, at most 10 + 6
    // characters, so this room spares a reallocation.
    text.reserve(units + 32);
    for (std::size_t step = 0; text.size() < units; ++step) {
        // 7 shares no factor with 16, so the steps pick words 0, 7, 14, 5 and so on, using all 16
        // before one repeats.
        text += kWords[(step * 7) % kWords.size()];
        text += kSeparators[step % kSeparators.size()];
    }
    // Cuts to the exact length, even inside a word or a line break.
    text.resize(units);
    return text;
}

std::wstring TestQuestionText(int question)
{
    return L"Вопрос " + Number(question) + L": which answer is right? Какой ответ верен?";
}

std::wstring TestAnswerText(int answer) { return L"Ответ " + Number(answer) + L", answer number " + Number(answer); }

// Counts from 1, as the answers do: with 4 answers, question 3 gives 4 and question 4 gives 1.
// `answers` must not be zero.
int TestRightAnswer(int question, int answers) { return 1 + question % answers; }

std::wstring TestFileText(int questions, int answers)
{
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Test Name=\"Нагрузочный тест\">\r\n";
    for (int question = 1; question <= questions; ++question) {
        // The texts enter the attributes unescaped, so they must hold no quotes, ampersands or
        // angle brackets.
        text += L"\t<Question Text=\"" + TestQuestionText(question) + L"\" RightAnswer=\"" +
                Number(TestRightAnswer(question, answers)) + L"\">\r\n";
        for (int answer = 1; answer <= answers; ++answer)
            text += L"\t\t<Answer Text=\"" + TestAnswerText(answer) + L"\" />\r\n";
        text += L"\t</Question>\r\n";
    }
    return text + L"</Test>\r\n";
}

std::wstring WithCommentedProlog(const std::wstring& testText, int comments)
{
    const std::wstring comment = L"<!--c-->";
    std::wstring prolog;
    prolog.reserve(comment.size() * static_cast<std::size_t>(comments));
    for (int count = 0; count < comments; ++count)
        prolog += comment;
    // The declaration has no such tag, so the first match is the root; without a match the second
    // substr throws.
    const std::size_t root = testText.find(L"<Test");
    return testText.substr(0, root) + prolog + testText.substr(root);
}

LearnerStatistics LearnerStatisticsOf(int learner, int tests, int triesPerTest)
{
    LearnerStatistics statistics;
    for (int test = 0; test < tests; ++test) {
        const std::wstring name = L"Тест по истории " + Number(test);
        // Set outside the loop of runs, so a test with zero tries still has its question count.
        statistics.questionNumbers[name] = 20;
        // The remainder keeps results within 0 to 20, the question count: learner 15, test 4, run
        // 3 gives 22 % 21 = 1.
        for (int run = 0; run < triesPerTest; ++run)
            statistics.tries[name].push_back(TryRecord{(learner + test + run) % 21});
    }
    return statistics;
}

std::wstring LearnerStatisticsText(int learner, int tests, int triesPerTest)
{
    const LearnerStatistics statistics = LearnerStatisticsOf(learner, tests, triesPerTest);
    return ComposeStatisticsText(statistics.tries, statistics.questionNumbers);
}

void FillStatistics(Results& results, int tests, int triesPerTest)
{
    for (int test = 0; test < tests; ++test) {
        // The ampersand is a character that XML text must escape.
        const std::wstring name = L"Тест по истории & test " + Number(test);
        for (int run = 0; run < triesPerTest; ++run)
            results.AddTry(name, (test + run) % 21, 20);
    }
}

std::wstring CatalogueFileName(int index) { return L"Тест " + Number(index) + L" test.tst"; }

