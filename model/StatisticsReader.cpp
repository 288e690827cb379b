#include "model/StatisticsReader.h"

#include "common/Error.h"
#include "model/StatisticsText.h"

namespace {

// A run's required right answers, and what else it was recorded with.
TryRecord ReadTry(const XmlElement& run)
{
    TryRecord record{run.GetIntAttribute(L"RightAnswers")};
    if (const std::wstring* date = run.FindAttribute(L"Date"))
        record.date = *date;
    if (run.FindAttribute(L"Seconds"))
        record.seconds = run.GetIntAttribute(L"Seconds");
    if (const std::wstring* answers = run.FindAttribute(L"Answers"))
        record.answers = ParseAnswersText(*answers);
    return record;
}

// One test element: its number of questions, then its runs appended to what an earlier
// element of the same name brought.
void ReadTest(XmlEnumerator& reader, const XmlElement& test, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    const std::wstring name = test.GetAttribute(L"Name");
    const std::int32_t number = test.GetIntAttribute(L"QuestionNumber");
    questionNumbers[name] = number;
    std::vector<TryRecord>& records = tries[name];
    ForEachChild(reader, test, [&](const XmlElement& child) {
        if (child.name == L"Try")
            records.push_back(ReadTry(child));
    });
}

}  // namespace

void ReadStatisticsFile(const std::wstring& path, TriesMap& tries, QuestionNumbersMap& questionNumbers)
{
    XmlEnumerator reader;
    ReadStatisticsFile(reader, path, tries, questionNumbers);
}

void ReadStatisticsFile(XmlEnumerator& reader, const std::wstring& path, TriesMap& tries,
                        QuestionNumbersMap& questionNumbers)
{
    reader.Load(path);
    XmlElement root;
    CheckState(reader.GetRoot(root));
    CheckState(root.name == L"Statistics");
    ForEachChild(reader, root, [&](const XmlElement& test) { ReadTest(reader, test, tries, questionNumbers); });
}
