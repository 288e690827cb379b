#include "gradebook/TestKeys.h"

#include <algorithm>

#include "common/Error.h"
#include "common/PathRules.h"
#include "common/WholeFile.h"
#include "gradebook/FolderFiles.h"

namespace {

std::wstring AttributeOr(const XmlElement& element, const wchar_t* name)
{
    const std::wstring* value = element.FindAttribute(name);
    return value == nullptr ? std::wstring() : *value;
}

QuestionKey ReadQuestionKey(XmlEnumerator& reader, const XmlElement& question)
{
    QuestionKey key{question.GetAttribute(L"Text"), question.GetIntAttribute(L"RightAnswer"), {}};
    ForEachChild(reader, question, [&](const XmlElement& answer) {
        if (answer.name == L"Answer")
            key.answers.push_back({AttributeOr(answer, L"Text"), AttributeOr(answer, L"Image")});
    });
    return key;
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

bool AnyName(const std::wstring&) { return true; }

// Larger pictures are named, not carried in the page: a page of a class stays small.
constexpr std::size_t kLargestPicture = 256 * 1024;

// The bytes of an answer's bitmap by the rules the program opens it by: inside the tests
// folder, no device; empty for any other file or one that cannot be read.
std::string PictureBytes(const std::wstring& testsFolder, const std::wstring& image)
{
    if (!IsPathInsideTestsFolder(image) || NamesDevice(image))
        return std::string();
    try {
        std::string bytes = ReadFileBytes(testsFolder + image);
        if (bytes.size() > kLargestPicture || bytes.rfind("BM", 0) != 0)
            return std::string();
        return bytes;
    } catch (const CError&) {
        return std::string();
    }
}

void ReadPictures(const std::wstring& testsFolder, TestKey& key)
{
    for (QuestionKey& question : key.questions)
        for (AnswerKey& answer : question.answers)
            if (!answer.image.empty())
                answer.picture = PictureBytes(testsFolder, answer.image);
}

// A folder that is not there, or cannot be listed, has no test files to read.
std::vector<std::wstring> TestFileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    try {
        if (IsFolder(folder)) {
            for (const FolderEntry& entry : FilesMatching(folder, L"*.tst", AnyName))
                names.push_back(entry.name);
        }
    } catch (const CError&) {
        names.clear();
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<std::pair<std::wstring, TestKey>> ReadTestKey(XmlEnumerator& reader)
{
    XmlElement root;
    if (!reader.GetRoot(root) || root.name != L"Test")
        return std::nullopt;
    std::pair<std::wstring, TestKey> test{root.GetAttribute(L"Name"), TestKey{{}, OptionsOf(root)}};
    ForEachChild(reader, root, [&](const XmlElement& question) {
        if (question.name == L"Question")
            test.second.questions.push_back(ReadQuestionKey(reader, question));
    });
    return test;
}

std::map<std::wstring, TestKey> ReadTestKeys(const std::wstring& testsFolder)
{
    std::map<std::wstring, TestKey> keys;
    XmlEnumerator reader;
    for (const std::wstring& name : TestFileNames(testsFolder)) {
        try {
            reader.Load(testsFolder + name);
            if (auto test = ReadTestKey(reader)) {
                ReadPictures(testsFolder, test->second);
                keys.insert(std::move(*test));
            }
        } catch (const CError&) {
            // A damaged test file only costs its questions' texts in the report.
        }
    }
    return keys;
}
