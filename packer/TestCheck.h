// A plain XML test walked as the program's loader walks it, before it is packed: what
// the loader would refuse, or would take but show uselessly, is refused here.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "model/QuestionKinds.h"

#include "model/TestFileRules.h"
#include "packer/CheckMessages.h"
#include "packer/XmlMistakes.h"
#include "xml/XmlEnumerator.h"

// An element the loader passes over, with the number of elements of the expected kind
// counted before it among its siblings.
struct SkippedElement {
    std::wstring name;
    std::size_t countedBefore;
    SourcePosition at;
};

// An element's attributes by name, as the document holds them.
using ElementAttributes = std::map<std::wstring, std::wstring>;

struct AnswerOutline {
    std::wstring text;
    // Its "Image" value, empty when it has none.
    std::wstring image;
    SourcePosition at;
    ElementAttributes attributes = {};
};

// One "Question" as the check found it.
struct QuestionOutline {
    std::wstring rightAnswer;
    std::vector<AnswerOutline> answers;
    // Elements among the answers that are not "Answer".
    std::vector<SkippedElement> skipped;
    // Its "Text".
    std::wstring text;
    SourcePosition at;
    QuestionKind kind = QuestionKind::Single;
    ElementAttributes attributes = {};
};

// One "Section" of the test.
struct SectionOutline {
    ElementAttributes attributes;
    SourcePosition at;
    TestSection section = {};
};

struct TestOutline {
    std::wstring name;
    std::vector<QuestionOutline> questions;
    // Elements among the questions that are neither "Question" nor "Section".
    std::vector<SkippedElement> skipped;
    // What the options of "Test" chose, checked against the program's rules.
    TestOptions options;
    SourcePosition at;
    ElementAttributes attributes = {};
    std::vector<SectionOutline> sections = {};
};

// Walks the parsed test as the loader does; the scan of the source it was parsed from
// gives each element's line and column. Raises CError, with a message naming the element
// and where it stands, for what the loader would refuse (the sections' rules too) and for
// a test that it would show empty: no questions, an empty "Name", an empty question
// "Text". The messages name the questions by naming.
TestOutline ReadTestOutline(XmlEnumerator& enumerator, const SourceScan& source,
                            const QuestionNaming& naming = QuestionPlace);

// Raises CError for the first question no learner can answer right: one without answers,
// or whose "RightAnswer" is not the number of one of them; an element among its answers
// that was skipped and probably stood for "Answer" is named first.
void RefuseUnanswerableQuestions(const TestOutline& outline, const QuestionNaming& naming = QuestionPlace);

// The number of answers that carry a picture.
std::size_t CountPictures(const TestOutline& outline);
