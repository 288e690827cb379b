#include "model/TestLoader.h"

#include <windows.h>

#include <optional>
#include <string_view>
#include <utility>

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/ErrorBox.h"
#include "common/Folders.h"
#include "model/TestFileRules.h"
#include "xml/SaxWalk.h"
#include "xml/XmlDocument.h"

namespace {

void ShowLoadFailure(const std::wstring& path, const CError& error)
{
    ShowErrorBox(ComposeFileFailureText(L"Не удается загрузить конфигурационные данные из файла", path, error));
}

// What either reading takes from an element into the model. A question's and an
// answer's rules are checked here, the test element's where a reading meets the root;
// the value of an attribute the element lacks is null. The texts are moved, not copied.
void ReadTestHeading(const XmlElement& root, Test& test)
{
    test.SetName(root.GetAttribute(kNameAttribute));
    test.Options = ReadTestOptions(root.attributes);
    test.CountsPoints = test.Options.partCredit;
}

void FillQuestion(const AttributeFinder& attributes, std::wstring* text, QuestionReading& reading, Question& question)
{
    RaiseIfBroken(reading.ReadQuestion(attributes));
    question.SetText(std::move(*text));
    question.Kind = reading.kind;
    question.Points = reading.points;
    question.Section = reading.section;
    if (reading.kind == QuestionKind::Single)
        question.RightAnswer = reading.right.answers.front();
}

void FillAnswer(const AttributeFinder& attributes, std::wstring* text, const std::wstring* image,
                QuestionReading& reading, Answer& answer)
{
    RaiseIfBroken(reading.ReadAnswer(attributes));
    if (text && !text->empty())
        answer.SetText(std::move(*text));
    if (image && !image->empty())
        answer.SetImage(GetTestsFolder() + *image);
}

// After its last answer the question is whole, and says whether its test counts points.
void FinishQuestion(QuestionReading& reading, Question& question, Test& test)
{
    RaiseIfBroken(reading.Finish());
    test.CountsPoints = test.CountsPoints || QuestionCountsPoints(reading.pointsGiven, reading.right);
    question.Right = std::move(reading.right);
}

void ReadSectionInto(const AttributeFinder& attributes, Test& test)
{
    TestSection section;
    RaiseIfBroken(ReadSection(attributes, section));
    test.Sections.push_back(std::move(section));
}

// Once every element is read: the rules of the test's sections.
void FinishTest(const Test& test)
{
    const std::optional<SectionFinding> finding = CheckSections(test.Sections, test.QuestionSections(), test.Options);
    RaiseIfBroken(finding ? std::optional(finding->rule) : std::nullopt);
}

AttributeFinder SaxFinder(const SaxAttributes& attributes)
{
    return [&attributes](std::wstring_view name) { return attributes.Find(name); };
}

// The attribute's value copied into `into`, or null when the element lacks it.
std::wstring* ValueInto(const SaxAttributes& attributes, std::wstring_view name, std::wstring& into)
{
    const std::optional<std::wstring_view> value = attributes.Find(name);
    if (!value)
        return nullptr;
    into.assign(*value);
    return &into;
}

// The reading over the SAX walk: the root, its "Question" children and their "Answer"
// children, as the DOM reader walks them. Text among the elements, anything but white
// space, ends the walk: where the DOM reader's walk meets it, it refuses it.
class TestVisitor final : public SaxVisitor {
public:
    explicit TestVisitor(Test& test) : m_test(test) {}

    void Start(std::wstring_view name, const SaxAttributes& attributes) override
    {
        if (m_depth == kRootDepth)
            StartTest(name, attributes);
        else if (m_depth == kQuestionDepth)
            StartQuestion(name, attributes);
        else if (m_depth == kAnswerDepth && m_inQuestion && name == kAnswerElement)
            ReadAnswer(attributes);
        ++m_depth;
    }
    void End() override
    {
        if (--m_depth == kQuestionDepth && m_inQuestion)
            EndQuestion();
        else if (m_depth == kRootDepth)
            FinishTest(m_test);
    }
    void Text(std::wstring_view text) override
    {
        CheckState{IsXmlWhiteSpace(text)};
    }

private:
    // How many elements are open when an element of each kind starts.
    static constexpr int kRootDepth = 0;
    static constexpr int kQuestionDepth = 1;
    static constexpr int kAnswerDepth = 2;

    void StartTest(std::wstring_view name, const SaxAttributes& attributes)
    {
        const XmlElement root{std::wstring(name), attributes.All(), {}};
        RaiseIfBroken(CheckTestElement(&root));
        ReadTestHeading(root, m_test);
    }
    // The question is read in its place in the test: a walk that does not go through
    // leaves nothing that counts.
    void StartQuestion(std::wstring_view name, const SaxAttributes& attributes)
    {
        if (name == kSectionElement)
            ReadSectionInto(SaxFinder(attributes), m_test);
        m_inQuestion = name == kQuestionElement;
        if (!m_inQuestion)
            return;
        Question& question = m_test.AddQuestion();
        FillQuestion(SaxFinder(attributes), ValueInto(attributes, kTextAttribute, m_text), m_reading, question);
        // As the DOM reading does: room for as many answers as the question before had.
        question.Answers.reserve(m_answersBefore);
    }
    void ReadAnswer(const SaxAttributes& attributes)
    {
        FillAnswer(SaxFinder(attributes), ValueInto(attributes, kTextAttribute, m_text),
                   ValueInto(attributes, kImageAttribute, m_image), m_reading, m_test.Questions.back().AddAnswer());
    }
    void EndQuestion()
    {
        FinishQuestion(m_reading, m_test.Questions.back(), m_test);
        m_answersBefore = m_test.Questions.back().Answers.size();
        m_inQuestion = false;
    }

    Test& m_test;
    int m_depth = 0;
    bool m_inQuestion = false;
    QuestionReading m_reading;
    std::size_t m_answersBefore = 0;
    // The values of the element read last, their room kept from element to element.
    std::wstring m_text;
    std::wstring m_image;
};

}  // namespace

void TestLoader::LoadTest(const std::wstring& path, Test& test)
{
    try {
        test.Reset();
        CBstr text = ReadEncipheredBstr(path);
        if (ReadBySaxWalk(text, test))
            return;
        test.Reset();
        ReadByDom(std::move(text), test);
    } catch (const CError& error) {
        ShowLoadFailure(path, error);
    }
}

bool TestLoader::ReadBySaxWalk(const CBstr& text, Test& test)
{
    const SaxWalkSurvey survey = SurveyForSaxWalk(std::wstring_view(text.Get(), text.Length()), kQuestionElement);
    if (!survey.suits)
        return false;
    // Room for every question at once, as the DOM reading makes: growing the list moves
    // all questions read so far, and holds the old list and the new at once.
    test.Questions.reserve(survey.namedStarts);
    SaxWalker walker;
    TestVisitor visitor(test);
    return walker.Walk(text, visitor);
}

void TestLoader::ReadByDom(CBstr text, Test& test)
{
    XmlEnumerator enumerator;
    enumerator.LoadText(std::move(text));
    XmlElement root;
    const bool hasRoot = enumerator.GetRoot(root);
    RaiseIfBroken(CheckTestElement(hasRoot ? &root : nullptr));
    ReadTestElement(enumerator, root, test);
}

void TestLoader::ReadTestElement(XmlEnumerator& enumerator, const XmlElement& root, Test& test)
{
    ReadTestHeading(root, test);
    ReadQuestions(enumerator, root, test);
}

void TestLoader::ReadQuestions(XmlEnumerator& enumerator, const XmlElement& root, Test& test)
{
    // Room for every question at once: growing the list moves all questions read so far.
    test.Questions.reserve(enumerator.CountChildNodes(root));
    std::size_t answersBefore = 0;
    ForEachChild(enumerator, root, [&](XmlElement& child) {
        if (child.name == kSectionElement)
            ReadSectionInto(AttributesOf(child), test);
        Question question;
        if (ReadQuestion(enumerator, child, answersBefore, question, test))
            test.AddQuestion(std::move(question));
    });
    FinishTest(test);
}

// The values are looked up once and moved into the model: the next element of the walk
// fills them again.
bool TestLoader::ReadQuestion(XmlEnumerator& enumerator, XmlElement& element, std::size_t& answersBefore,
                              Question& question, Test& test)
{
    if (element.name != kQuestionElement)
        return false;
    QuestionReading reading;
    FillQuestion(AttributesOf(element), element.FindAttribute(kTextAttribute), reading, question);
    ReadAnswers(enumerator, element, answersBefore, reading, question);
    FinishQuestion(reading, question, test);
    return true;
}

void TestLoader::ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, std::size_t& answersBefore,
                             QuestionReading& reading, Question& question)
{
    // The questions of a test mostly have as many answers as one another: room for as many
    // as the question before makes the list once, and each answer is read in its place,
    // taken back when the element is no answer.
    question.Answers.reserve(answersBefore);
    ForEachChild(enumerator, element, [&](XmlElement& child) {
        if (!ReadAnswer(child, reading, question.AddAnswer()))
            question.Answers.pop_back();
    });
    answersBefore = question.Answers.size();
}

bool TestLoader::ReadAnswer(XmlElement& element, QuestionReading& reading, Answer& answer)
{
    if (element.name != kAnswerElement)
        return false;
    FillAnswer(AttributesOf(element), element.FindAttribute(kTextAttribute), element.FindAttribute(kImageAttribute),
               reading, answer);
    return true;
}
