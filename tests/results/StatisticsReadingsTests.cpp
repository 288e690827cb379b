// The two readings of a statistics file, the SAX walk and the DOM reader behind it, give
// one verdict on one file: a letter written as a character reference keeps the walk off a
// file, and the file must read the same through the DOM reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ComHolders.h"
#include "common/Error.h"
#include "model/StatisticsReader.h"

namespace {

struct ReadTest {
    std::wstring name;
    std::int32_t questionCount;
    std::vector<std::int32_t> rightAnswers;
    bool operator==(const ReadTest&) const = default;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const ReadTest& test, std::ostream* out)
{
    *out << testing::PrintToString(test.name) << " of " << test.questionCount << ": "
         << testing::PrintToString(test.rightAnswers);
}

// What a reading gives: the tests read before it stopped, and whether it went through.
struct Reading {
    std::vector<ReadTest> tests;
    bool whole = false;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& reading, std::ostream* out)
{
    *out << (reading.whole ? "read: " : "refused after: ") << testing::PrintToString(reading.tests);
}

// Collects what the reader delivers. A name with its question count and the runs of that test sit
// at the same index of the two vectors, so both must grow together.
class ListSink final : public StatisticsSink {
public:
    // The caller fills in the runs through the returned reference. It holds only until the next
    // call, because growing m_runs may move its elements.
    std::vector<TryRecord>& Test(std::wstring name, std::int32_t questionCount) override
    {
        m_names.push_back({std::move(name), questionCount});
        m_runs.emplace_back();
        return m_runs.back();
    }
    std::vector<ReadTest> Tests() const
    {
        std::vector<ReadTest> tests;
        for (std::size_t index = 0; index < m_names.size(); ++index) {
            ReadTest test{m_names[index].first, m_names[index].second, {}};
            for (const TryRecord& run : m_runs[index])
                test.rightAnswers.push_back(run.rightAnswers);
            tests.push_back(std::move(test));
        }
        return tests;
    }

    const std::vector<std::vector<TryRecord>>& Runs() const { return m_runs; }

private:
    std::vector<std::pair<std::wstring, std::int32_t>> m_names;
    std::vector<std::vector<TryRecord>> m_runs;
};

// Turns a refusal into a value that can be compared. Only CError counts as a refusal; another
// exception escapes and fails the test.
Reading ReadingOf(const std::wstring& text)
{
    StatisticsFileReader reader;
    ListSink sink;
    Reading reading;
    try {
        reader.ReadText(CBstr(text), sink);
        // Reached only if ReadText returns, so a throw leaves whole at false.
        reading.whole = true;
    } catch (const CError&) {
    }
    // Taken after the catch, so the tests delivered before a refusal still count.
    reading.tests = sink.Tests();
    return reading;
}

struct StatisticsCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* title;
    // Holds a "й", which the check writes as a character reference too.
    std::wstring text;
    Reading expected;
};

void PrintTo(const StatisticsCase& row, std::ostream* out) { *out << row.title; }

// The last value of a row tells whether the reading goes through. In the two rows with a stray x
// it is false, yet the test ahead of the x is still expected: TextAmongRuns gives "Мой" with its
// run 1 and then the refusal.
const std::vector<StatisticsCase> kStatisticsCases = {
    {"Indented",
     L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n\t<Test Name=\"Мой тест\" QuestionNumber=\"3\">\r\n"
     L"\t\t<Try RightAnswers=\"2\"/>\r\n\t\t<Try RightAnswers=\"3\"/>\r\n\t</Test>\r\n</Statistics>\r\n",
     {{{L"Мой тест", 3, {2, 3}}}, true}},
    {"WhiteSpaceKept",
     L"<Statistics xml:space=\"preserve\">\r\n\t<Test Name=\"Мой тест\" QuestionNumber=\"3\">\r\n"
     L"\t\t<Try RightAnswers=\"2\"/>\r\n\t</Test>\r\n\t<Test Name=\"Другой\" QuestionNumber=\"1\"/>\r\n</Statistics>",
     {{{L"Мой тест", 3, {2}}, {L"Другой", 1, {}}}, true}},
    {"WhiteSpaceKeptInATest",
     L"<Statistics><Test xml:space=\"preserve\" Name=\"Мой\" QuestionNumber=\"2\">\n <Try RightAnswers=\"1\"/>\n</Test>"
     L"</Statistics>",
     {{{L"Мой", 2, {1}}}, true}},
    {"DefaultNamespaceOfATest",
     L"<Statistics><Test xmlns=\"urn:runs\" Name=\"Мой\" QuestionNumber=\"2\"><Try RightAnswers=\"1\"/></Test>"
     L"<Test Name=\"Другой\" QuestionNumber=\"1\"/></Statistics>",
     {{{L"Мой", 2, {1}}, {L"Другой", 1, {}}}, true}},
    {"DefaultNamespaceOfTheFile",
     L"<Statistics xmlns=\"urn:runs\"><Test Name=\"Мой\" QuestionNumber=\"2\"><Try RightAnswers=\"1\" xmlns=\"\"/>"
     L"</Test></Statistics>",
     {{{L"Мой", 2, {1}}}, true}},
    {"TextAmongWhiteSpaceKept",
     L"<Statistics xml:space=\"preserve\"> <Test Name=\"Мой\" QuestionNumber=\"1\"/> x </Statistics>",
     {{{L"Мой", 1, {}}}, false}},
    {"TextAmongRuns",
     L"<Statistics><Test Name=\"Мой\" QuestionNumber=\"1\"><Try RightAnswers=\"1\"/>x</Test></Statistics>",
     {{{L"Мой", 1, {1}}}, false}},
};

// Replaces the first "й" only, by its decimal code: "Мой тест" becomes "Мо&#1081; тест", which XML
// reads as the same name. The text must hold that letter, since otherwise find gives npos and
// replace throws std::out_of_range. The parameter is a copy, so the caller's text stays as it was.
std::wstring WithCharacterReference(std::wstring text)
{
    return text.replace(text.find(L'й'), 1, L"&#1081;");
}

class StatisticsReadings : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsReadings, GiveOneVerdictOnOneFile)
{
    const StatisticsCase& row = GetParam();
    // Both readings are held against the expected value and not against each other, so an error
    // they share shows up too.
    EXPECT_EQ(ReadingOf(row.text), row.expected);
    EXPECT_EQ(ReadingOf(WithCharacterReference(row.text)), row.expected) << "with a character reference";
}

// Both readings take what a run of other kinds records alike.
TEST(StatisticsReadings, ReadTheResponsesAndPointsOfARunAlike)
{
    // The "й" stands in Responses here, so the second variant puts the character reference inside
    // the very value that has to be split.
    const std::wstring text =
        L"<Statistics><Test Name=\"Виды\" QuestionNumber=\"2\"><Try RightAnswers=\"1\" Answers=\"1:2 2:0\" "
        L"Responses=\"|мой \\| ответ\" Points=\"2.25\" MaxPoints=\"4\"/></Test></Statistics>";
    TryRecord expected{1, L"", std::nullopt, std::vector<GivenAnswer>{{1, 2}, {2, 0}}};
    // The bar at the start ends an empty first response. The bar after the backslash belongs to
    // the text, so the result is two responses, the second being "мой | ответ", and not three.
    expected.responses = std::vector<std::wstring>{L"", L"мой | ответ"};
    // 2.25 is exact in binary, so comparing for equality meets no rounding.
    expected.points = 2.25;
    expected.maxPoints = 4;
    for (const std::wstring& variant : {text, WithCharacterReference(text)}) {
        StatisticsFileReader reader;
        ListSink sink;
        // No catch here: a refusal of either variant fails the test.
        reader.ReadText(CBstr(variant), sink);
        // Has to be an ASSERT, as it leaves the test before the index below could reach into an
        // empty list.
        ASSERT_EQ(sink.Runs().size(), 1u);
        EXPECT_EQ(sink.Runs()[0], std::vector<TryRecord>{expected}) << testing::PrintToString(variant);
    }
}

// Names each instance after its row, as in
// Files/StatisticsReadings.GiveOneVerdictOnOneFile/Indented, so a failure points to the row and
// not to an index.
INSTANTIATE_TEST_SUITE_P(Files, StatisticsReadings, testing::ValuesIn(kStatisticsCases),
                         [](const testing::TestParamInfo<StatisticsCase>& info) { return std::string(info.param.title); });

}  // namespace
