#include "model/StatisticsReader.h"

#include "common/Error.h"

namespace {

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
            records.push_back(TryRecord{child.GetIntAttribute(L"RightAnswers")});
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
