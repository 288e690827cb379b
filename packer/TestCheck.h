// The checks of a plain XML test before it is packed: what the program's test loader
// would refuse is refused here, and what it would take without a word but show wrongly
// is warned about.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "xml/XmlEnumerator.h"

// One "Question" as the check found it.
struct QuestionOutline {
    std::wstring rightAnswer;
    // One entry per "Answer", in order: its "Image" value, empty when it has none.
    std::vector<std::wstring> answerImages;
};

struct TestOutline {
    std::vector<QuestionOutline> questions;
    // Warnings the walk itself found (skipped elements, blank answers), in document order.
    std::vector<std::wstring> notes;
};

// Walks the parsed test as the loader does. Raises CError, with a message naming the
// element, for what the loader would refuse.
TestOutline ReadTestOutline(XmlEnumerator& enumerator);

// The walk's notes, then for each question a "RightAnswer" that is not the number of
// one of its answers and each picture that fileExists does not find in imageFolder.
std::vector<std::wstring> FindWarnings(const TestOutline& outline, const std::wstring& imageFolder,
                                       const std::function<bool(const std::wstring&)>& fileExists);

// The path of name inside folder, with a separator between them when the folder does
// not end in one.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
