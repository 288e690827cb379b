// The checks of a plain XML test before it is packed: what the program's test loader
// would refuse, or would take but show uselessly, is refused here, and what it would
// take without a word but show wrongly is warned about.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/TestFileRules.h"
#include "xml/XmlEnumerator.h"

// An element the loader passes over, with the number of elements of the expected kind
// counted before it among its siblings.
struct SkippedElement {
    std::wstring name;
    std::size_t countedBefore;
};

struct AnswerOutline {
    std::wstring text;
    // Its "Image" value, empty when it has none.
    std::wstring image;
};

// One "Question" as the check found it.
struct QuestionOutline {
    std::wstring rightAnswer;
    std::vector<AnswerOutline> answers;
    // Elements among the answers that are not "Answer".
    std::vector<SkippedElement> skipped;
    std::wstring text;
};

struct TestOutline {
    std::wstring name;
    std::vector<QuestionOutline> questions;
    // Elements among the questions that are not "Question".
    std::vector<SkippedElement> skipped;
    // What the options of "Test" chose, checked against the program's rules.
    TestOptions options;
};

// Walks the parsed test as the loader does. Raises CError, with a message naming the
// element, for what the loader would refuse and for a test that it would show empty:
// no questions, an empty "Name", an empty question "Text".
TestOutline ReadTestOutline(XmlEnumerator& enumerator);

// What the check learns of a picture file.
struct PictureFacts {
    enum class Kind { Missing, NotABitmap, Bitmap } kind;
    // The picture's height, for a bitmap.
    int height = 0;
    // Why it is no bitmap the program can draw.
    std::wstring reason;
};

using PictureProbe = std::function<PictureFacts(const std::wstring& path)>;

// The screen height a question must fit in, and the question's height on the test
// screen from the heights of its answers' pictures (0 for a text answer).
constexpr int kSmallestScreenHeight = 768;
using QuestionHeightRule = std::function<int(const std::vector<int>& pictureHeights)>;

// The warnings about a walked test, in order: skipped elements (each name once, with
// the element it probably stands for), a pool of more questions than the test holds,
// then per question its "RightAnswer", answers
// with both text and picture, missing pictures and the question's height. A picture
// that is there but no bitmap raises CError naming question, answer and file. Pictures
// are looked for in imageFolder.
std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const PictureProbe& probe, const QuestionHeightRule& questionHeight);

// The expected element name that a skipped one most probably stands for: the same name
// in other letter case, or one or two letters off; none when nothing is that close.
std::optional<std::wstring> ProbableElementName(const std::wstring& name);

// The number of answers that carry a picture.
std::size_t CountPictures(const TestOutline& outline);

// How every message about a question begins: "Вопрос N", N from 1.
std::wstring QuestionPlace(std::size_t number);

// Pieces of Testpack's messages: a count in decimal, and a name in double quotes.
std::wstring CountText(std::size_t value);
std::wstring Quoted(const std::wstring& text);
