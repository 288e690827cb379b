#include "bench/LoaderBench.h"

#include <windows.h>
#include <msxml2.h>

#include <array>
#include <cstring>
#include <deque>
#include <functional>

#include "bench/DomWalk.h"
#include "bench/Inputs.h"
#include "bench/Stopwatch.h"
#include "common/Cipher.h"
#include "common/ComHolders.h"
#include "common/Numbers.h"
#include "common/Error.h"
#include "model/TestFileRules.h"
#include "model/TestLoader.h"
#include "tests/support/DataFiles.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/TempFolder.h"
#include "xml/XmlEnumerator.h"

namespace {

constexpr int kAnswersPerQuestion = 4;
constexpr std::array<int, 3> kQuestionCounts = {1000, 10000, 50000};
// Few enough that a scan of the prolog that grew with the square of its length would
// still end within seconds at the larger count.
constexpr std::array<int, 2> kCommentCounts = {1000, 10000};
// The loader beside the least any reader of this format must spend: the SAX reader's
// walk of the same text, its visits doing nothing. The loader walks a sound file with
// that reader, and reads a file the walk does not take through the DOM reader.
constexpr double kSmallFactor = 1.1;

// A size's test file, the same text for the bare parse, the document the bare walk
// asks, and the first failure of the loader on it.
struct SizeInput {
    SizeInput(const TempFolder& folder, const std::wstring& fileName, const std::wstring& fileText, int questionCount);

    int questions = 0;
    std::wstring path;
    ComPtr<IClassFactory> documentFactory = DocumentClassFactory();
    CBstr text;
    ComPtr<IXMLDOMElement> root;
    SaxWalker walker;
    // The sizes of the heap blocks the loaded test holds.
    std::vector<std::size_t> heldBlocks;
    std::wstring failure;
    std::wstring leastLoaderFailure;
    std::wstring domReadingFailure;
    std::wstring leastSaxLoaderFailure;
};

// A size's series, one for each of its sides.
struct SizeTimes {
    Series load;
    Series reader;
    Series parse;
    Series domWalk;
    Series saxWalk;
    Series heldBlocks;
    Series classFactory;
    Series fileRead;
    Series leastLoader;
    Series domReading;
    Series leastSaxLoader;
};

// The blocks a loaded test holds on the heap: its list of questions, each question's
// list of answers and text, each answer's text and picture path (a string short enough
// for the room inside it takes none).
std::vector<std::size_t> HeldBlockSizes(const Test& test)
{
    std::vector<std::size_t> sizes{test.Questions.capacity() * sizeof(Question)};
    const std::size_t inPlace = std::wstring().capacity();
    const auto addText = [&](const std::wstring& text) {
        if (text.capacity() > inPlace)
            sizes.push_back((text.capacity() + 1) * sizeof(wchar_t));
    };
    for (const Question& question : test.Questions) {
        sizes.push_back(question.Answers.capacity() * sizeof(Answer));
        addText(question.Text);
        for (const Answer& answer : question.Answers) {
            addText(answer.Text);
            addText(answer.ImagePath);
        }
    }
    return sizes;
}

// Those blocks taken from the heap, each of its size, and filled: what the test's own
// memory costs at least, before any question is read into it. They go back with the
// clock stopped, as the loaded test does.
double TimeHeldBlocks(const SizeInput& input)
{
    std::vector<void*> blocks;
    blocks.reserve(input.heldBlocks.size());
    const double milliseconds = TimeMilliseconds([&] {
        for (const std::size_t size : input.heldBlocks)
            blocks.push_back(std::memset(::operator new(size), ' ', size));
    });
    for (void* block : blocks)
        ::operator delete(block);
    return milliseconds;
}

ComPtr<IXMLDOMElement> ParsedRoot(IClassFactory* documentFactory, const CBstr& text)
{
    const ComPtr<IXMLDOMDocument> document = ParseText(documentFactory, text);
    ComPtr<IXMLDOMElement> root;
    CheckHResult(document->get_documentElement(root.Put()));
    return root;
}

// What the DOM reader does for the loader (the file read, deciphered, parsed and walked to
// the answers, as the loader walks), without the model.
void ReadAlone(const std::wstring& path)
{
    XmlEnumerator enumerator;
    enumerator.Load(path);
    XmlElement root;
    CheckState(enumerator.GetRoot(root));
    ForEachChild(enumerator, root, [&](const XmlElement& question) {
        ForEachChild(enumerator, question, [](const XmlElement&) {});
    });
}

// Fills the test's model from what the walk asks the DOM: a question for each element
// of the first level, an answer of the last question for each of the second, their
// texts and the right answer's number from the attributes.
class ModelFiller {
public:
    explicit ModelFiller(Test& filled) : test(filled) {}

    void Element(int depth)
    {
        if (depth == 0)
            test.Questions.emplace_back().Answers.reserve(kAnswersPerQuestion);
        else
            test.Questions.back().AddAnswer();
    }

    void Attribute(int depth, const CBstr& name, const CVariant& value)
    {
        const std::wstring_view attribute(name.Get(), name.Length());
        const BSTR text = value.Value().bstrVal;
        if (attribute == L"Text")
            TextAt(depth).assign(text, SysStringLen(text));
        else if (attribute == L"RightAnswer")
            test.Questions.back().SetRightAnswer(std::wstring(text, SysStringLen(text)));
    }

private:
    std::wstring& TextAt(int depth)
    {
        Question& question = test.Questions.back();
        return depth == 0 ? question.Text : question.Answers.back().Text;
    }

    Test& test;
};

// The least any loader of this format and model does with a file: the parser's class
// factory asked of COM and the file read, as a reader made for the file does; the text
// parsed; the DOM asked as the reader asks it; the test's questions and answers made in
// their places from what the DOM gave. Nothing is checked and nothing else is kept.
void LoadLeast(const SizeInput& input, Test& test)
{
    const ComPtr<IClassFactory> documentFactory = DocumentClassFactory();
    const ComPtr<IXMLDOMElement> root = ParsedRoot(documentFactory.Get(), ReadEncipheredBstr(input.path));
    test.Questions.reserve(static_cast<std::size_t>(input.questions));
    ModelFiller filler(test);
    WalkDom(root.Get(), 2, filler);
}

// Fills the test's model from what the SAX walk tells: a question for each element of
// the first level, in room made for all of them beforehand, an answer of the last
// question for each of the second, their texts and the right answer's number from the
// attributes, asked by name. Nothing is checked.
class LeastSaxFiller final : public SaxVisitor {
public:
    explicit LeastSaxFiller(Test& filled) : test(filled) {}

    void Start(std::wstring_view, const SaxAttributes& attributes) override
    {
        if (depth == 1)
            StartQuestion(attributes);
        else if (depth == 2)
            TextInto(attributes, test.Questions.back().AddAnswer().Text);
        ++depth;
    }
    void End() override { --depth; }
    void Text(std::wstring_view) override {}

private:
    void StartQuestion(const SaxAttributes& attributes)
    {
        Question& question = test.Questions.emplace_back();
        question.Answers.reserve(kAnswersPerQuestion);
        TextInto(attributes, question.Text);
        if (const std::optional<std::wstring_view> right = attributes.Find(kRightAnswerAttribute))
            question.RightAnswer = ParseDigits(*right).value_or(0);
    }
    static void TextInto(const SaxAttributes& attributes, std::wstring& text)
    {
        if (const std::optional<std::wstring_view> value = attributes.Find(kTextAttribute))
            text.assign(*value);
    }

    Test& test;
    int depth = 0;
};

// The least any loader of this format and model does with a file over the SAX walk: the
// file read and deciphered as LoadTest reads it, the text walked by the same walker, and
// the test's questions and answers made in their places from what the walk told, room for
// the questions made at once from their count, which this loader is given.
void LoadLeastBySax(SizeInput& input, Test& test)
{
    const CBstr text = ReadEncipheredBstr(input.path);
    test.Questions.reserve(static_cast<std::size_t>(input.questions));
    LeastSaxFiller filler(test);
    CheckState(input.walker.Walk(text, filler));
}

// Empty when the test holds the file's questions, each with its answers.
std::wstring CheckShape(const Test& test, int questions)
{
    if (test.Questions.size() != static_cast<std::size_t>(questions))
        return L"the test holds " + FormatCount(static_cast<long long>(test.Questions.size())) + L" questions";
    for (const Question& question : test.Questions) {
        if (question.Answers.size() != kAnswersPerQuestion)
            return L"a question holds " + FormatCount(static_cast<long long>(question.Answers.size())) + L" answers";
    }
    return L"";
}

// Empty when LoadTest takes the file through the SAX walk, as the section measures it; a
// file left to the DOM reading would be loaded all the same, and measured as another.
std::wstring CheckWalked(const SizeInput& input)
{
    Test walked;
    return TestLoader::ReadBySaxWalk(input.text, walked) ? L"" : L"the SAX walk does not take the file";
}

std::wstring CheckLoaded(const Test& test, int questions, const MessageBoxCatcher& boxes)
{
    if (!boxes.Boxes().empty())
        return boxes.Boxes().front().text;
    return CheckShape(test, questions);
}

SizeInput::SizeInput(const TempFolder& folder, const std::wstring& fileName, const std::wstring& fileText,
                     int questionCount)
    : questions(questionCount), path(folder / fileName), text(fileText)
{
    WriteEncipheredFile(path, text.Text());
    root = ParsedRoot(documentFactory.Get(), text);
    Test loaded;
    const MessageBoxCatcher boxes;
    TestLoader::LoadTest(path, loaded);
    heldBlocks = HeldBlockSizes(loaded);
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

// A new test filled each run, and its destruction after the clock stopped; a test unlike
// the file is the side's failure.
double TimeFill(const std::function<void(Test&)>& fill, int questions, std::wstring& failure)
{
    Test test;
    const double milliseconds = TimeMilliseconds([&] { fill(test); });
    if (failure.empty())
        failure = CheckShape(test, questions);
    return milliseconds;
}

TimedRun LoadSide(SizeInput& input)
{
    return [&input] { return TimeLoad(input); };
}

TimedRun FillSide(const SizeInput& input, std::wstring& failure, std::function<void(Test&)> fill)
{
    return [&input, &failure, fill = std::move(fill)] { return TimeFill(fill, input.questions, failure); };
}

TimedRun ParseSide(const SizeInput& input)
{
    return Timed([&input] { ParseText(input.documentFactory.Get(), input.text); });
}

// A size's sides, each bound to its series.
std::vector<BoundRun> SidesOf(SizeInput& input, SizeTimes& times)
{
    return {
        {&times.load, LoadSide(input)},
        {&times.reader, Timed([&input] { ReadAlone(input.path); })},
        {&times.parse, ParseSide(input)},
        {&times.domWalk, Timed([&input] { WalkDom(input.root.Get(), 2); })},
        {&times.saxWalk, Timed([&input] { WalkSaxIdly(input.walker, input.text); })},
        {&times.heldBlocks, [&input] { return TimeHeldBlocks(input); }},
        {&times.classFactory, Timed([] { DocumentClassFactory(); })},
        {&times.fileRead, Timed([&input] { ReadEncipheredBstr(input.path); })},
        {&times.leastLoader, FillSide(input, input.leastLoaderFailure, [&input](Test& test) { LoadLeast(input, test); })},
        // LoadTest's reading of a file the SAX walk does not take: the file read and
        // deciphered, and read through the DOM reader.
        {&times.domReading, FillSide(input, input.domReadingFailure,
                                     [&input](Test& test) { TestLoader::ReadByDom(ReadEncipheredBstr(input.path), test); })},
        {&times.leastSaxLoader,
         FillSide(input, input.leastSaxLoaderFailure, [&input](Test& test) { LoadLeastBySax(input, test); })},
    };
}

std::wstring SizeName(int questions) { return FormatCount(questions) + L" questions"; }

std::wstring Milliseconds(const Series& times) { return FormatFixed(Median(times), 1) + L" ms"; }

// The least a reader of this format over the DOM spends in a round.
Series FloorOf(const SizeTimes& times) { return SumPerRound(times.parse, times.domWalk); }

std::wstring FloorReference(const SizeTimes& times)
{
    return L"parse + DOM calls of the walk: " + Milliseconds(FloorOf(times));
}

std::wstring AgainstFloor(const Series& figure, const SizeTimes& times)
{
    return FormatFixed(MedianRatio(figure, FloorOf(times)), 2) + L" x the parse and the walk";
}

// Marks a row FAILED with the fault its side met, if any: a box shown, a test unlike the
// file, or a file the SAX walk does not take.
BenchRow Checked(BenchRow row, const std::wstring& failure)
{
    if (!failure.empty())
        row.verdict = L"FAILED: " + failure;
    return row;
}

BenchRow SizeRow(const SizeInput& input, const SizeTimes& times)
{
    const double factor = MedianRatio(times.load, times.saxWalk);
    return Checked({.measure = L"LoadTest, " + SizeName(input.questions),
                    .figure = Milliseconds(times.load),
                    .reference = L"SAX walk alone, visits doing nothing: " + Milliseconds(times.saxWalk),
                    .relation = FormatFixed(factor, 2) + L" x the walk",
                    .goal = L"<= " + FormatFixed(kSmallFactor, 1) + L" x",
                    .verdict = Verdict(factor <= kSmallFactor)},
                   input.failure);
}

// A row that shows where the loader's time goes, with no goal: a part measured alone
// against the least the reader must spend.
BenchRow PartRow(const std::wstring& measure, const Series& part, const SizeTimes& times)
{
    return {.measure = measure,
            .figure = Milliseconds(part),
            .reference = FloorReference(times),
            .relation = AgainstFloor(part, times)};
}

// A figure against another of the same rounds, with no goal.
BenchRow AgainstRow(const std::wstring& measure, const Series& figure, const std::wstring& otherName,
                    const Series& other)
{
    return {.measure = measure,
            .figure = Milliseconds(figure),
            .reference = otherName + L": " + Milliseconds(other),
            .relation = FormatFixed(MedianRatio(figure, other), 2) + L" x " + otherName};
}

// The SAX reader's own part of LoadTest, its visits doing nothing, and LoadTest, against
// what the DOM reading must spend at least; the least loader over the SAX walk against
// the walk alone, and LoadTest against that least loader: what the file's rules and the
// loader's own steps cost beyond what any loader of the model over the walk spends.
std::vector<BenchRow> SaxWalkRows(const SizeInput& input, const SizeTimes& times)
{
    const std::wstring size = SizeName(input.questions);
    const std::wstring least = L"the least loader over the walk";
    return {PartRow(L"SAX walk alone (the loader's parser, visits doing nothing), " + size, times.saxWalk, times),
            PartRow(L"LoadTest against the DOM's least, " + size, times.load, times),
            Checked(AgainstRow(L"the least loader of the test's model over the SAX walk, " + size,
                               times.leastSaxLoader, L"the walk alone", times.saxWalk),
                    input.leastSaxLoaderFailure),
            AgainstRow(L"LoadTest against the least loader over the walk, " + size, times.load, least,
                       times.leastSaxLoader)};
}

// The parts of a size: the reader without the model; the DOM calls of the walk, part of
// the least; the heap's blocks for what the loaded test holds, which no loader of this
// model can spare; the parser's class factory, which a reader asks COM for at each file;
// the file read and deciphered into the string the parser takes; and those last three
// together, in each round: what any loader of this model adds to the least.
std::vector<BenchRow> PartRows(const SizeInput& input, const SizeTimes& times)
{
    const std::wstring size = SizeName(input.questions);
    const std::wstring blocks = FormatCount(static_cast<long long>(input.heldBlocks.size())) + L" blocks";
    const Series beyondLeast = SumPerRound(SumPerRound(times.heldBlocks, times.classFactory), times.fileRead);
    return {PartRow(L"DOM reader alone, " + size, times.reader, times),
            PartRow(L"DOM calls of the walk alone, " + size, times.domWalk, times),
            PartRow(L"the loaded test's heap blocks alone, " + size + L" (" + blocks + L")", times.heldBlocks, times),
            PartRow(L"the parser's class factory asked of COM, " + size, times.classFactory, times),
            PartRow(L"the file read and deciphered alone, " + size, times.fileRead, times),
            PartRow(L"heap blocks + class factory + file read, " + size, beyondLeast, times)};
}

// The least loader over the DOM against the least, LoadTest's DOM reading against both:
// what the DOM reader's elements, the file's rules and the loader's own steps cost beyond
// the least loader, for a file the SAX walk does not take.
std::vector<BenchRow> DomReadingRows(const SizeInput& input, const SizeTimes& times)
{
    const std::wstring size = SizeName(input.questions);
    const std::wstring least = L"the least loader";
    return {Checked(PartRow(L"the least loader of the test's model over the DOM, " + size, times.leastLoader, times),
                    input.leastLoaderFailure),
            Checked(PartRow(L"LoadTest's DOM reading alone (a file the SAX walk does not take), " + size,
                            times.domReading, times),
                    input.domReadingFailure),
            AgainstRow(L"LoadTest's DOM reading against the least loader, " + size, times.domReading, least,
                       times.leastLoader)};
}

}  // namespace

std::vector<BenchRow> BenchLoader()
{
    const TempFolder folder;
    std::deque<SizeInput> inputs;
    for (const int questions : kQuestionCounts) {
        inputs.emplace_back(folder, L"load-" + IntToText(questions, 10) + L".tst",
                            TestFileText(questions, kAnswersPerQuestion), questions);
        inputs.back().failure = CheckWalked(inputs.back());
    }
    // Every size's every side in each round: the growths are per-round ratios too.
    std::vector<SizeTimes> times(inputs.size());
    std::vector<BoundRun> sides;
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        for (BoundRun& side : SidesOf(inputs[size], times[size]))
            sides.push_back(std::move(side));
    }
    RunRoundsInto(kRoundCount, sides);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure load{L"LoadTest", {}, true};
    GrowthMeasure parse{L"loadXML", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        const SizeTimes& sizeTimes = times[size];
        rows.push_back(SizeRow(inputs[size], sizeTimes));
        Append(rows, SaxWalkRows(inputs[size], sizeTimes));
        Append(rows, PartRows(inputs[size], sizeTimes));
        Append(rows, DomReadingRows(inputs[size], sizeTimes));
        sizes.push_back({static_cast<double>(inputs[size].questions), SizeName(inputs[size].questions)});
        load.bySize.push_back(sizeTimes.load);
        load.measured = load.measured && inputs[size].failure.empty();
        parse.bySize.push_back(sizeTimes.parse);
    }
    Append(rows, GrowthRows(sizes, {load, parse}));
    return rows;
}

std::vector<BenchRow> BenchProlog()
{
    const TempFolder folder;
    std::deque<SizeInput> inputs;
    for (const int comments : kCommentCounts) {
        inputs.emplace_back(folder, L"prolog-" + IntToText(comments, 10) + L".tst",
                            WithCommentedProlog(TestFileText(1, kAnswersPerQuestion), comments), 1);
    }
    std::vector<SizeTimes> times(inputs.size());
    std::vector<BoundRun> sides;
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        sides.push_back({&times[size].load, LoadSide(inputs[size])});
        sides.push_back({&times[size].parse, ParseSide(inputs[size])});
    }
    RunRoundsInto(kRoundCount, sides);

    std::vector<BenchRow> rows;
    std::vector<GrowthSize> sizes;
    GrowthMeasure load{L"LoadTest", {}, true};
    GrowthMeasure parse{L"loadXML", {}, true};
    for (std::size_t size = 0; size < inputs.size(); ++size) {
        const std::wstring name = L"prolog of " + FormatCount(kCommentCounts[size]) + L" comments";
        const Series& loadTimes = times[size].load;
        const Series& parseTimes = times[size].parse;
        rows.push_back(Checked({.measure = L"LoadTest, " + name,
                                .figure = Milliseconds(loadTimes),
                                .reference = L"loadXML alone: " + Milliseconds(parseTimes),
                                .relation = FormatFixed(MedianRatio(loadTimes, parseTimes), 2) + L" x the parse"},
                               inputs[size].failure));
        sizes.push_back({static_cast<double>(kCommentCounts[size]), name});
        load.bySize.push_back(loadTimes);
        load.measured = load.measured && inputs[size].failure.empty();
        parse.bySize.push_back(parseTimes);
    }
    Append(rows, GrowthRows(sizes, {load, parse}));
    return rows;
}
