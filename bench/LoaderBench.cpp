#include "bench/LoaderBench.h"

#include <windows.h>
#include <msxml2.h>

#include <array>

#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/ComHolders.h"
#include "common/Numbers.h"
#include "common/Error.h"
#include "model/TestLoader.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

constexpr int AnswersPerQuestion = 4;
constexpr std::array<int, 3> QuestionCounts = {1000, 10000, 50000};
// The loader's own work (reading, deciphering, the walk, the model) beside the parse.
constexpr double SmallOverhead = 0.5;
const std::wstring Section = L"Loader";

struct LoadFigures {
    double loadMs = 0.0;
    double readerMs = 0.0;
    double parseMs = 0.0;
    double domWalkMs = 0.0;
    std::wstring failure;
};

// A new document with the reader's settings and the text parsed into it.
ComPtr<IXMLDOMDocument> ParseText(const CBstr& text)
{
    const CLSID documentClass =
        FindFirstKnownClass({L"Msxml2.FreeThreadedDOMDocument.4.0", L"Msxml2.FreeThreadedDOMDocument.6.0"});
    ComPtr<IXMLDOMDocument> document;
    const CheckHResult check(
        CoCreateInstance(documentClass, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument, document.Put()));
    check.Check(document->put_async(VARIANT_FALSE));
    check.Check(document->put_validateOnParse(VARIANT_TRUE));
    check.Check(document->put_resolveExternals(VARIANT_FALSE));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    check.Check(document->loadXML(text.Get(), &loaded));
    CheckState(loaded == VARIANT_TRUE);
    return document;
}

// The questions the reader asks the DOM of each element (its name, its attribute map,
// each attribute's value and name), with nothing kept.
void AskLikeTheReader(IXMLDOMNode* node)
{
    CBstr name;
    node->get_nodeName(name.Receive());
    ComPtr<IXMLDOMNamedNodeMap> map;
    if (node->get_attributes(map.Put()) != S_OK)
        return;
    long length = 0;
    map->get_length(&length);
    for (long index = 0; index < length; ++index) {
        ComPtr<IXMLDOMNode> attribute;
        if (map->get_item(index, attribute.Put()) != S_OK)
            continue;
        CVariant value;
        attribute->get_nodeValue(value.Get());
        CBstr attributeName;
        attribute->get_nodeName(attributeName.Receive());
    }
}

// What any walk of a test costs in the DOM itself: the reader cannot ask for less.
void WalkDom(IXMLDOMNode* parent, int levels)
{
    ComPtr<IXMLDOMNode> child;
    HRESULT result = parent->get_firstChild(child.Put());
    while (levels > 0 && result == S_OK && child) {
        AskLikeTheReader(child.Get());
        WalkDom(child.Get(), levels - 1);
        ComPtr<IXMLDOMNode> next;
        result = child->get_nextSibling(next.Put());
        child = next;
    }
}

double DomWalkMilliseconds(const CBstr& text)
{
    const ComPtr<IXMLDOMDocument> document = ParseText(text);
    ComPtr<IXMLDOMElement> root;
    CheckHResult(document->get_documentElement(root.Put()));
    return MedianActionMilliseconds([&root] { WalkDom(root.Get(), 2); });
}

std::size_t CountChildren(XmlEnumerator& enumerator, const XmlElement& parent, int levels)
{
    XmlElement child;
    if (levels == 0 || !enumerator.GetFirstChild(parent, child))
        return 0;
    std::size_t count = 0;
    do {
        count += 1 + CountChildren(enumerator, child, levels - 1);
    } while (enumerator.GetNextSibling(child, child));
    return count;
}

// What the reader does for the loader (the file read, deciphered, parsed and walked to
// the answers), without the model.
void ReadAlone(const std::wstring& path)
{
    XmlEnumerator enumerator;
    enumerator.Load(path);
    XmlElement root;
    CheckState(enumerator.GetRoot(root));
    CountChildren(enumerator, root, 2);
}

std::wstring CheckLoaded(const Test& test, int questions, const MessageBoxCatcher& boxes)
{
    if (!boxes.Boxes().empty())
        return boxes.Boxes().front().text;
    if (test.Questions.size() != static_cast<std::size_t>(questions))
        return L"the test holds " + FormatCount(static_cast<long long>(test.Questions.size())) + L" questions";
    for (const Question& question : test.Questions) {
        if (question.Answers.size() != AnswersPerQuestion)
            return L"a question holds " + FormatCount(static_cast<long long>(question.Answers.size())) + L" answers";
    }
    return L"";
}

LoadFigures MeasureSize(const TempFolder& folder, int questions)
{
    const std::wstring text = TestFileText(questions, AnswersPerQuestion);
    const std::wstring path = folder / (L"load-" + IntToText(questions, 10) + L".tst");
    WriteEncipheredFile(path, text);

    LoadFigures figures;
    figures.loadMs = MedianMilliseconds(Repetitions, [&] {
        // A new test each run, and its destruction after the clock stopped.
        Test test;
        MessageBoxCatcher boxes;
        const double milliseconds = TimeMilliseconds([&] { TestLoader::LoadTest(path, test); });
        if (figures.failure.empty())
            figures.failure = CheckLoaded(test, questions, boxes);
        return milliseconds;
    });
    figures.readerMs = MedianActionMilliseconds([&path] { ReadAlone(path); });
    const CBstr bstr(text);
    figures.parseMs = MedianActionMilliseconds([&bstr] { ParseText(bstr); });
    figures.domWalkMs = DomWalkMilliseconds(bstr);
    return figures;
}

std::wstring SizeName(int questions) { return FormatCount(questions) + L" questions"; }

BenchRow SizeRow(int questions, const LoadFigures& figures)
{
    const double overhead = (figures.loadMs - figures.parseMs) / figures.parseMs;
    return {Section,
            L"LoadTest, " + SizeName(questions),
            FormatFixed(figures.loadMs, 1) + L" ms",
            L"loadXML alone: " + FormatFixed(figures.parseMs, 1) + L" ms",
            L"own work " + FormatFixed(overhead, 2) + L" x the parse",
            L"<= " + FormatFixed(SmallOverhead, 1) + L" x",
            figures.failure.empty() ? Verdict(overhead <= SmallOverhead) : L"FAILED: " + figures.failure};
}

// Where the loader's time goes: the reader's share, and the model's.
BenchRow ReaderRow(int questions, const LoadFigures& figures)
{
    return {Section,
            L"reader alone, " + SizeName(questions),
            FormatFixed(figures.readerMs, 1) + L" ms",
            L"loadXML alone: " + FormatFixed(figures.parseMs, 1) + L" ms",
            L"model built in " + FormatFixed(figures.loadMs - figures.readerMs, 1) + L" ms",
            L"",
            L""};
}

BenchRow DomWalkRow(int questions, const LoadFigures& figures)
{
    return {Section,
            L"DOM calls of the walk alone, " + SizeName(questions),
            FormatFixed(figures.domWalkMs, 1) + L" ms",
            L"loadXML alone: " + FormatFixed(figures.parseMs, 1) + L" ms",
            FormatFixed(figures.domWalkMs / figures.parseMs, 2) + L" x the parse",
            L"",
            L""};
}

}  // namespace

std::vector<BenchRow> BenchLoader()
{
    const TempFolder folder;
    std::array<LoadFigures, QuestionCounts.size()> figures;
    for (std::size_t size = 0; size < QuestionCounts.size(); ++size)
        figures[size] = MeasureSize(folder, QuestionCounts[size]);

    std::vector<BenchRow> rows;
    for (std::size_t size = 0; size < QuestionCounts.size(); ++size) {
        rows.push_back(SizeRow(QuestionCounts[size], figures[size]));
        rows.push_back(ReaderRow(QuestionCounts[size], figures[size]));
        rows.push_back(DomWalkRow(QuestionCounts[size], figures[size]));
    }
    for (std::size_t size = 1; size < QuestionCounts.size(); ++size) {
        const double workFactor = static_cast<double>(QuestionCounts[size]) / QuestionCounts[size - 1];
        const std::wstring smaller = SizeName(QuestionCounts[size - 1]);
        const bool loaded = figures[size - 1].failure.empty() && figures[size].failure.empty();
        rows.push_back(GrowthRow(Section, L"LoadTest " + SizeName(QuestionCounts[size]), figures[size - 1].loadMs,
                                 figures[size].loadMs, smaller, workFactor, loaded));
        rows.push_back(GrowthRow(Section, L"loadXML " + SizeName(QuestionCounts[size]), figures[size - 1].parseMs,
                                 figures[size].parseMs, smaller, workFactor, true));
    }
    return rows;
}
