#include "model/TestKeys.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/Error.h"
#include "common/Files.h"
#include "common/WholeFile.h"
#include "model/TestFileRules.h"
#include "xml/XmlEnumerator.h"

namespace {

std::wstring ValueOr(const std::wstring* value) { return value == nullptr ? std::wstring() : *value; }

AnswerKey ReadAnswerKey(const XmlElement& answer)
{
    return {ValueOr(answer.FindAttribute(kTextAttribute)), ValueOr(answer.FindAttribute(kImageAttribute))};
}

QuestionKey ReadQuestionKey(XmlEnumerator& reader, const XmlElement& question, bool& countsPoints)
{
    std::vector<XmlElement> answers;
    ForEachChild(reader, question, [&](const XmlElement& answer) {
        if (answer.name == kAnswerElement)
            answers.push_back(answer);
    });
    std::vector<const XmlElement*> elements;
    for (const XmlElement& answer : answers)
        elements.push_back(&answer);
    QuestionReading reading;
    if (const std::optional<QuestionFinding> finding = ReadQuestionElements(question, elements, reading))
        RaiseIfBroken(finding->rule);
    countsPoints = countsPoints || QuestionCountsPoints(reading.pointsGiven, reading.right);
    QuestionKey key{*question.FindAttribute(kTextAttribute),
                    reading.kind == QuestionKind::Single ? reading.right.answers.front() : 0,
                    {},
                    reading.kind,
                    reading.points,
                    std::move(reading.right),
                    reading.section};
    for (const XmlElement& answer : answers)
        key.answers.push_back(ReadAnswerKey(answer));
    return key;
}

std::vector<std::wstring> QuestionSections(const TestKey& test)
{
    std::vector<std::wstring> sections;
    for (const QuestionKey& question : test.questions)
        sections.push_back(question.section);
    return sections;
}

TestSection ReadSectionKey(const XmlElement& element)
{
    TestSection section;
    RaiseIfBroken(ReadSection(AttributesOf(element), section));
    return section;
}

// Options the program refuses read as none: the runs were made before the file was
// spoiled, and are reported without marks.
TestOptions OptionsOf(const XmlElement& test)
{
    try {
        return ReadTestOptions(test.attributes);
    } catch (const CError&) {
        return TestOptions();
    }
}

// The test in the loaded document, under its "Name"; none for a document that is no test.
std::optional<std::pair<std::wstring, TestKey>> ReadTestKey(XmlEnumerator& reader)
{
    XmlElement root;
    const bool hasRoot = reader.GetRoot(root);
    if (CheckTestElement(hasRoot ? &root : nullptr))
        return std::nullopt;
    TestOptions options = OptionsOf(root);
    const bool partCredit = options.partCredit;
    std::pair<std::wstring, TestKey> test{*root.FindAttribute(kNameAttribute), TestKey{{}, std::move(options), partCredit}};
    TestKey& key = test.second;
    ForEachChild(reader, root, [&](const XmlElement& child) {
        if (child.name == kQuestionElement)
            key.questions.push_back(ReadQuestionKey(reader, child, key.countsPoints));
        if (child.name == kSectionElement)
            key.sections.push_back(ReadSectionKey(child));
    });
    const std::optional<SectionFinding> finding = CheckSections(key.sections, QuestionSections(key), key.options);
    RaiseIfBroken(finding ? std::optional(finding->rule) : std::nullopt);
    return test;
}

// Larger pictures are named, not carried in the page: a page of a class stays small.
constexpr std::size_t kLargestPicture = 256 * 1024;
// A printed test carries every picture the screen can show: a whole screen of 1920 by 1200
// at 32 bits and more.
constexpr std::size_t kLargestPrintedPicture = 16 * 1024 * 1024;

// The bytes of an answer's bitmap, whose name the loader's rules let the program open;
// empty for a file that is no bitmap or cannot be read.
std::string PictureBytes(const std::wstring& testsFolder, const std::wstring& image, std::size_t largest)
{
    try {
        std::string bytes = ReadFileBytes(JoinPath(testsFolder, image));
        if (bytes.size() > largest || bytes.rfind("BM", 0) != 0)
            return std::string();
        return bytes;
    } catch (const CError&) {
        return std::string();
    }
}

void ReadPictures(const std::wstring& testsFolder, TestKey& key, std::size_t largest)
{
    for (QuestionKey& question : key.questions)
        for (AnswerKey& answer : question.answers)
            if (!answer.image.empty())
                answer.picture = PictureBytes(testsFolder, answer.image, largest);
}

// A folder that is not there, or cannot be listed, has no test files to read.
std::vector<std::wstring> TestFileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    try {
        for (const FolderEntry& entry : FilesInFolder(folder, kTestFilePattern))
            names.push_back(entry.name);
    } catch (const CError&) {
        names.clear();
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<QuestionShape> QuestionShapes(const TestKey& test)
{
    const std::vector<std::optional<std::size_t>> sectionOf = SectionIndices(QuestionSections(test), test.sections);
    std::vector<QuestionShape> shapes;
    for (std::size_t index = 0; index < test.questions.size(); ++index) {
        const QuestionKey& question = test.questions[index];
        shapes.push_back({question.answers.size(), question.kind, sectionOf[index], question.right.matchItems.size()});
    }
    return shapes;
}

std::map<std::wstring, TestKey> ReadTestKeys(const std::wstring& testsFolder)
{
    std::map<std::wstring, TestKey> keys;
    XmlEnumerator reader;
    for (const std::wstring& name : TestFileNames(testsFolder)) {
        try {
            reader.Load(JoinPath(testsFolder, name));
            if (auto test = ReadTestKey(reader)) {
                ReadPictures(testsFolder, test->second, kLargestPicture);
                keys.insert(std::move(*test));
            }
        } catch (const CError&) {
            // A damaged test file only costs its questions' texts in the report.
        }
    }
    return keys;
}

std::pair<std::wstring, TestKey> ReadTestKeyOfText(const std::wstring& text, const std::wstring& testsFolder)
{
    XmlEnumerator reader;
    reader.LoadText(text);
    std::optional<std::pair<std::wstring, TestKey>> test = ReadTestKey(reader);
    CheckState(test.has_value());
    ReadPictures(testsFolder, test->second, kLargestPrintedPicture);
    return std::move(*test);
}
