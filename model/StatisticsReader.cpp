#include "model/StatisticsReader.h"

#include <functional>
#include <optional>
#include <string_view>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "model/StatisticsText.h"
#include "xml/SaxWalk.h"

namespace {

// The format's vocabulary. The root holds one element per test, whatever its name; of a
// test's children only the runs are read, and nothing below them.
constexpr std::wstring_view kRootElement = L"Statistics";
constexpr std::wstring_view kRunElement = L"Try";

// An element's attribute by name, none when the element lacks it: the one question
// either walk asks of an element.
using FindAttribute = std::function<std::optional<std::wstring_view>(std::wstring_view name)>;

std::wstring_view RequiredAttribute(const FindAttribute& find, std::wstring_view name)
{
    const std::optional<std::wstring_view> value = find(name);
    CheckState{value.has_value()};
    return *value;
}

std::int32_t NumberAttribute(const FindAttribute& find, std::wstring_view name)
{
    return TextToInt(std::wstring(RequiredAttribute(find, name)));
}

// A run's required right answers, and what else it was recorded with.
TryRecord RunOf(const FindAttribute& find)
{
    TryRecord record{NumberAttribute(find, L"RightAnswers")};
    if (const auto date = find(L"Date"))
        record.date = *date;
    if (find(L"Seconds"))
        record.seconds = NumberAttribute(find, L"Seconds");
    if (const auto answers = find(L"Answers"))
        record.answers = ParseAnswersText(std::wstring(*answers));
    return record;
}

// A test element's number of questions; its runs go after those an earlier element of
// the same name brought. A file lists its tests in the maps' order, so each name is
// first tried at the maps' end, which spares a search among the long names.
std::vector<TryRecord>& TestOf(const FindAttribute& find, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    const std::wstring_view name = RequiredAttribute(find, L"Name");
    const std::int32_t number = NumberAttribute(find, L"QuestionNumber");
    questionNumbers.insert_or_assign(questionNumbers.end(), std::wstring(name), number);
    return tries.try_emplace(tries.end(), std::wstring(name))->second;
}

FindAttribute AttributesOf(const XmlElement& element)
{
    return [&element](std::wstring_view name) -> std::optional<std::wstring_view> {
        const std::wstring* value = element.FindAttribute(std::wstring(name));
        return value == nullptr ? std::nullopt : std::optional<std::wstring_view>(*value);
    };
}

void ReadDocument(XmlEnumerator& document, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    XmlElement root;
    CheckState(document.GetRoot(root));
    CheckState(root.name == kRootElement);
    ForEachChild(document, root, [&](const XmlElement& test) {
        std::vector<TryRecord>& runs = TestOf(AttributesOf(test), tries, questionNumbers);
        ForEachChild(document, test, [&](const XmlElement& child) {
            if (child.name == kRunElement)
                runs.push_back(RunOf(AttributesOf(child)));
        });
    });
}

// The same reading over the SAX walk. Text between the elements that the DOM reader
// would meet as a node of its own, anything but white space, is refused, as that
// reader refuses such a node.
class StatisticsVisitor final : public SaxVisitor {
public:
    void Start(std::wstring_view name, const SaxAttributes& attributes) override
    {
        const FindAttribute find = [&attributes](std::wstring_view attribute) { return attributes.Find(attribute); };
        if (m_depth == kRootDepth)
            CheckState{name == kRootElement};
        else if (m_depth == kTestDepth)
            m_runs = &TestOf(find, tries, questionNumbers);
        else if (m_depth == kRunDepth && name == kRunElement)
            m_testRuns.push_back(RunOf(find));
        ++m_depth;
    }
    void End() override
    {
        if (--m_depth == kTestDepth)
            MoveTestRuns();
    }
    void Text(std::wstring_view text) override
    {
        CheckState{m_depth > kRunDepth || text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos};
    }

    TriesMap tries;
    QuestionNumbersMap questionNumbers;

private:
    // How many elements are open when an element of each kind starts.
    static constexpr int kRootDepth = 0;
    static constexpr int kTestDepth = 1;
    static constexpr int kRunDepth = 2;

    // A test's runs are gathered until its end, so that its list is made once, of its
    // size.
    void MoveTestRuns()
    {
        m_runs->insert(m_runs->end(), std::make_move_iterator(m_testRuns.begin()),
                       std::make_move_iterator(m_testRuns.end()));
        m_testRuns.clear();
    }

    int m_depth = 0;
    std::vector<TryRecord>* m_runs = nullptr;
    std::vector<TryRecord> m_testRuns;
};

// What one file brought, added to what the maps hold: most often nothing, as when a
// file is read at sign-in or into a learner's results.
void AddRead(StatisticsVisitor& read, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    read.questionNumbers.merge(questionNumbers);
    questionNumbers.swap(read.questionNumbers);
    if (tries.empty()) {
        tries.swap(read.tries);
        return;
    }
    tries.merge(read.tries);
    for (auto& [name, runs] : read.tries) {
        std::vector<TryRecord>& into = tries[name];
        into.insert(into.end(), std::make_move_iterator(runs.begin()), std::make_move_iterator(runs.end()));
    }
}

}  // namespace

StatisticsFileReader::StatisticsFileReader() : m_walker(std::make_unique<SaxWalker>()) {}

StatisticsFileReader::~StatisticsFileReader() = default;

void StatisticsFileReader::Read(const std::wstring& path, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    ReadText(ReadEncipheredBstr(path), tries, questionNumbers);
}

void StatisticsFileReader::ReadText(const CBstr& text, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    const std::wstring_view view(text.Get(), text.Length());
    if (SuitsSaxWalk(view)) {
        StatisticsVisitor read;
        if (m_walker->Walk(text, read)) {
            AddRead(read, tries, questionNumbers);
            return;
        }
    }
    m_document.LoadText(std::wstring(view));
    ReadDocument(m_document, tries, questionNumbers);
}

void ReadStatisticsFile(const std::wstring& path, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    StatisticsFileReader reader;
    reader.Read(path, tries, questionNumbers);
}
