#include "model/StatisticsReader.h"

#include <functional>
#include <optional>
#include <string_view>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "model/StatisticsNames.h"
#include "model/StatisticsText.h"
#include "xml/SaxWalk.h"
#include "xml/XmlDocument.h"

namespace {

// An element's attribute by name, none when the element lacks it: the one question
// either walk asks of an element.
using FindAttribute = std::function<std::optional<std::wstring_view>(std::wstring_view name)>;

std::wstring_view RequiredAttribute(const FindAttribute& find, std::wstring_view name)
{
    const std::optional<std::wstring_view> value = find(name);
    CheckState{value.has_value()};
    return *value;
}

// Every number of the file must be as the program writes it, plain decimal digits
// within 0 to 2147483647: any other (a sign, a space, a letter, an exponent, a value
// beyond) makes the file damaged, as a fault of its form does. Read as some other number,
// it would be written back by the next save as a number of a run the save did not make.
std::int32_t NumberAttribute(const FindAttribute& find, std::wstring_view name)
{
    const std::optional<std::int32_t> digits = ParseDigits(RequiredAttribute(find, name));
    CheckState{digits.has_value()};
    return *digits;
}

// A run's required right answers, and what else it was recorded with; the numbers of its
// answers follow the rule of every number.
TryRecord RunOf(const FindAttribute& find)
{
    TryRecord record{NumberAttribute(find, kRightAnswersAttribute)};
    if (const auto date = find(kDateAttribute))
        record.date = *date;
    if (find(kSecondsAttribute))
        record.seconds = NumberAttribute(find, kSecondsAttribute);
    if (const auto answers = find(kAnswersAttribute)) {
        record.answers = ParseAnswersText(std::wstring(*answers));
        CheckState{record.answers.has_value()};
    }
    record.left = find(kLeftAttribute) == std::optional<std::wstring_view>(L"1");
    if (const auto responses = find(kResponsesAttribute)) {
        record.responses = ParseResponsesText(*responses);
        CheckState{record.responses.has_value()};
    }
    if (const auto points = find(kEarnedPointsAttribute)) {
        record.points = ParsePointsText(*points);
        CheckState{record.points.has_value()};
    }
    if (find(kMaxPointsAttribute))
        record.maxPoints = NumberAttribute(find, kMaxPointsAttribute);
    return record;
}

// A test element's name and number of questions.
struct TestHeading {
    std::wstring_view name;
    std::int32_t questionCount = 0;
};

TestHeading HeadingOf(const FindAttribute& find)
{
    return {RequiredAttribute(find, kTestNameAttribute), NumberAttribute(find, kQuestionNumberAttribute)};
}

FindAttribute AttributesOf(const XmlElement& element)
{
    return [&element](std::wstring_view name) -> std::optional<std::wstring_view> {
        const std::wstring* value = element.FindAttribute(std::wstring(name));
        return value == nullptr ? std::nullopt : std::optional<std::wstring_view>(*value);
    };
}

// The root holds one element per test, whatever its name; of a test's children only the
// runs are read, and nothing below them.
void ReadDocument(XmlEnumerator& document, StatisticsSink& sink)
{
    XmlElement root;
    CheckState(document.GetRoot(root));
    CheckState(root.name == kStatisticsElement);
    ForEachChild(document, root, [&](const XmlElement& test) {
        const TestHeading heading = HeadingOf(AttributesOf(test));
        std::vector<TryRecord>& runs = sink.Test(std::wstring(heading.name), heading.questionCount);
        ForEachChild(document, test, [&](const XmlElement& child) {
            if (child.name == kRunElement)
                runs.push_back(RunOf(AttributesOf(child)));
        });
    });
}

// A test as the SAX walk read it.
struct ReadTest {
    std::wstring name;
    std::int32_t questionCount = 0;
    std::vector<TryRecord> runs;
};

// The same reading over the SAX walk, kept until the walk has gone through: a file the
// walk does not take whole is read again by the DOM reader. Text between the elements
// that the DOM reader would meet as a node of its own, anything but white space, is
// refused, as that reader refuses such a node.
class StatisticsVisitor final : public SaxVisitor {
public:
    void Start(std::wstring_view name, const SaxAttributes& attributes) override
    {
        const FindAttribute find = [&attributes](std::wstring_view attribute) { return attributes.Find(attribute); };
        if (m_depth == kRootDepth)
            CheckState{name == kStatisticsElement};
        else if (m_depth == kTestDepth)
            StartTest(HeadingOf(find));
        else if (m_depth == kRunDepth && name == kRunElement)
            m_testRuns.push_back(RunOf(find));
        ++m_depth;
    }
    void End() override
    {
        if (--m_depth == kTestDepth)
            EndTest();
    }
    void Text(std::wstring_view text) override
    {
        CheckState{m_depth > kRunDepth || IsXmlWhiteSpace(text)};
    }

    // Gives the sink what the walk read.
    void Pass(StatisticsSink& sink)
    {
        for (ReadTest& test : m_tests) {
            std::vector<TryRecord>& runs = sink.Test(std::move(test.name), test.questionCount);
            if (runs.empty())
                runs.swap(test.runs);
            else
                runs.insert(runs.end(), std::make_move_iterator(test.runs.begin()),
                            std::make_move_iterator(test.runs.end()));
        }
    }

private:
    // How many elements are open when an element of each kind starts.
    static constexpr int kRootDepth = 0;
    static constexpr int kTestDepth = 1;
    static constexpr int kRunDepth = 2;

    void StartTest(const TestHeading& heading)
    {
        m_tests.push_back({std::wstring(heading.name), heading.questionCount, {}});
    }
    // A test's runs are gathered until its end, so that its list is made once, of its
    // size.
    void EndTest()
    {
        m_tests.back().runs.assign(std::make_move_iterator(m_testRuns.begin()),
                                   std::make_move_iterator(m_testRuns.end()));
        m_testRuns.clear();
    }

    int m_depth = 0;
    std::vector<ReadTest> m_tests;
    std::vector<TryRecord> m_testRuns;
};

// The results' maps as a sink. A file lists its tests in the maps' order, so each name
// is first tried at the maps' end, which spares a search among the long names.
class MapsSink final : public StatisticsSink {
public:
    MapsSink(TriesMap& tries, QuestionCountsMap& questionNumbers) : m_tries(tries), m_questionNumbers(questionNumbers)
    {
    }

    std::vector<TryRecord>& Test(std::wstring name, std::int32_t questionCount) override
    {
        m_questionNumbers.insert_or_assign(m_questionNumbers.end(), name, questionCount);
        return m_tries.try_emplace(m_tries.end(), std::move(name))->second;
    }

private:
    TriesMap& m_tries;
    QuestionCountsMap& m_questionNumbers;
};

}  // namespace

StatisticsFileReader::StatisticsFileReader() : m_walker(std::make_unique<SaxWalker>()) {}

StatisticsFileReader::~StatisticsFileReader() = default;

void StatisticsFileReader::Read(const std::wstring& path, TriesMap& tries, QuestionCountsMap& questionNumbers)
{
    MapsSink sink(tries, questionNumbers);
    ReadText(ReadEncipheredBstr(path), sink);
}

void StatisticsFileReader::ReadText(const CBstr& text, StatisticsSink& sink)
{
    const std::wstring_view view(text.Get(), text.Length());
    if (SuitsSaxWalk(view)) {
        StatisticsVisitor read;
        if (m_walker->Walk(text, read)) {
            read.Pass(sink);
            return;
        }
    }
    m_document.LoadText(std::wstring(view));
    ReadDocument(m_document, sink);
}

void ReadStatisticsFile(const std::wstring& path, TriesMap& tries, QuestionCountsMap& questionNumbers)
{
    StatisticsFileReader reader;
    reader.Read(path, tries, questionNumbers);
}
