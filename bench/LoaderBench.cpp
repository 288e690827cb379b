#include "bench/LoaderBench.h"

#include <windows.h>
#include <msxml2.h>

#include <array>
#include <deque>

#include "bench/DomWalk.h"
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
// Few enough that a scan of the prolog that grew with the square of its length would
// still end within seconds at the larger count.
constexpr std::array<int, 2> CommentCounts = {1000, 10000};
// The loader beside the least any reader of this format over the DOM must spend: the
// parse and the DOM calls of the walk.
constexpr double SmallFactor = 1.1;
const std::wstring Section = L"Loader";
const std::wstring PrologSection = L"Prolog";

// A size's test file, the same text for the bare parse, the document the bare walk
// asks, and the first failure of the loader on it.
struct SizeInput {
    SizeInput(const TempFolder& folder, const std::wstring& fileName, const std::wstring& fileText, int questionCount);

    int questions = 0;
    std::wstring path;
    ComPtr<IClassFactory> documentFactory = DocumentFactory();
    CBstr text;
    ComPtr<IXMLDOMElement> root;
    std::wstring failure;
};

// The order of a size's sides in every round.
enum Side : std::size_t { Load, Reader, Parse, DomWalk, SideCount };

ComPtr<IXMLDOMElement> ParsedRoot(IClassFactory* documentFactory, const CBstr& text)
{
    const ComPtr<IXMLDOMDocument> document = ParseText(documentFactory, text);
    ComPtr<IXMLDOMElement> root;
    CheckHResult(document->get_documentElement(root.Put()));
    return root;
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

SizeInput::SizeInput(const TempFolder& folder, const std::wstring& fileName, const std::wstring& fileText,
                     int questionCount)
    : questions(questionCount), path(folder / fileName), text(fileText)
{
    WriteEncipheredFile(path, text.Text());
    root = ParsedRoot(documentFactory.Get(), text);
}

// A new test each run, and its destruction after the clock stopped.
double TimeLoad(SizeInput& input)
{
    Test test;
    MessageBoxCatcher boxes;
    const double milliseconds = TimeMilliseconds([&] { TestLoader::LoadTest(input.path, test); });
    if (input.failure.empty())
        input.failure = CheckLoaded(test, input.questions, boxes);
    return milliseconds;
}

std::vector<TimedRun> SidesOf(SizeInput& input)
{
    return {
        [&input] { return TimeLoad(input); },
        Timed([&input] { ReadAlone(input.path); }),
        Timed([&input] { ParseText(input.documentFactory.Get(), input.text); }),
        Timed([&input] { WalkDom(input.root.Get(), 2); }),
    };
}

std::wstring SizeName(int questions) { return FormatCount(questions) + L" questions"; }

// A size's series, taken from the rounds' series of all sizes.
struct SizeTimes {
    Series load;
    Series reader;
    Series parse;
    Series domWalk;
};

SizeTimes TimesOf(const std::vector<Series>& times, std::size_t size)
{
    const std::size_t first = size * SideCount;
    return {times[first + Load], times[first + Reader], times[first + Parse], times[first + DomWalk]};
}

std::wstring Milliseconds(const Series& times) { return FormatFixed(Median(times), 1) + L" ms"; }

std::wstring ParseReference(const SizeTimes& times) { return L"loadXML alone: " + Milliseconds(times.parse); }

BenchRow SizeRow(const SizeInput& input, const SizeTimes& times)
{
    const Series floor = SumPerRound(times.parse, times.domWalk);
    const double factor = MedianRatio(times.load, floor);
    return {Section,
            L"LoadTest, " + SizeName(input.questions),
            Milliseconds(times.load),
            L"parse + DOM calls of the walk: " + Milliseconds(floor),
            FormatFixed(factor, 2) + L" x the parse and the walk",
            L"<= " + FormatFixed(SmallFactor, 1) + L" x",
            input.failure.empty() ? Verdict(factor <= SmallFactor) : L"FAILED: " + input.failure};
}

// Where the loader's time goes: the reader's share, without the model.
BenchRow ReaderRow(const SizeInput& input, const SizeTimes& times)
{
    return {Section,
            L"reader alone, " + SizeName(input.questions),
            Milliseconds(times.reader),
            ParseReference(times),
            FormatFixed(MedianRatio(times.reader, times.parse), 2) + L" x the parse",
            L"",
            L""};
}

BenchRow DomWalkRow(const SizeInput& input, const SizeTimes& times)
{
    return {Section,
            L"DOM calls of the walk alone, " + SizeName(input.questions),
            Milliseconds(times.domWalk),
            ParseReference(times),
            FormatFixed(MedianRatio(times.domWalk, times.parse), 2) + L" x the parse",
            L"",
            L""};
}

}  // namespace

std::vector<BenchRow> BenchLoader()
{
    const TempFolder folder;
    std::deque<SizeInput> inputs;
    for (const int questions : QuestionCounts) {
        inputs.emplace_back(folder, L"load-" + IntToText(questions, 10) + L".tst",
                            TestFileText(questions, AnswersPerQuestion), questions);
    }
    // Every size's every side in each round: the growths are per-round ratios too.
    std::vector<TimedRun> sides;
    for (SizeInput& input : inputs) {
        for (TimedRun& side : SidesOf(input))
            sides.push_back(std::move(side));
    }
    const std::vector<Series> times = RunRounds(RoundCount, sides);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure load{L"LoadTest", {}, true};
    GrowthMeasure parse{L"loadXML", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        const SizeTimes sizeTimes = TimesOf(times, size);
        rows.push_back(SizeRow(inputs[size], sizeTimes));
        rows.push_back(ReaderRow(inputs[size], sizeTimes));
        rows.push_back(DomWalkRow(inputs[size], sizeTimes));
        sizes.push_back({static_cast<double>(inputs[size].questions), SizeName(inputs[size].questions)});
        load.bySize.push_back(sizeTimes.load);
        load.measured = load.measured && inputs[size].failure.empty();
        parse.bySize.push_back(sizeTimes.parse);
    }
    for (BenchRow& row : GrowthRows(Section, sizes, {load, parse}))
        rows.push_back(std::move(row));
    return rows;
}

std::vector<BenchRow> BenchProlog()
{
    const TempFolder folder;
    std::deque<SizeInput> inputs;
    for (const int comments : CommentCounts) {
        inputs.emplace_back(folder, L"prolog-" + IntToText(comments, 10) + L".tst",
                            WithCommentedProlog(TestFileText(1, AnswersPerQuestion), comments), 1);
    }
    std::vector<TimedRun> sides;
    for (SizeInput& input : inputs) {
        std::vector<TimedRun> sizeSides = SidesOf(input);
        sides.push_back(std::move(sizeSides[Load]));
        sides.push_back(std::move(sizeSides[Parse]));
    }
    const std::vector<Series> times = RunRounds(RoundCount, sides);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure load{L"LoadTest", {}, true};
    GrowthMeasure parse{L"loadXML", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        const std::wstring name = L"prolog of " + FormatCount(CommentCounts[size]) + L" comments";
        const Series& loadTimes = times[2 * size];
        const Series& parseTimes = times[2 * size + 1];
        rows.push_back({PrologSection,
                        L"LoadTest, " + name,
                        Milliseconds(loadTimes),
                        L"loadXML alone: " + Milliseconds(parseTimes),
                        FormatFixed(MedianRatio(loadTimes, parseTimes), 2) + L" x the parse",
                        L"",
                        inputs[size].failure.empty() ? L"" : L"FAILED: " + inputs[size].failure});
        sizes.push_back({static_cast<double>(CommentCounts[size]), name});
        load.bySize.push_back(loadTimes);
        load.measured = load.measured && inputs[size].failure.empty();
        parse.bySize.push_back(parseTimes);
    }
    for (BenchRow& row : GrowthRows(PrologSection, sizes, {load, parse}))
        rows.push_back(std::move(row));
    return rows;
}
