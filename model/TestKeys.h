// What a report needs of a test file to judge the answers a class gave: the questions'
// texts, their right answers and their answers' texts, and the teacher's options, among
// them the marks. Read from the test files of a folder by the rules and the vocabulary
// the program's loader reads them by; a test without its file is reported without them.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "model/QuestionKinds.h"
#include "model/TestOptions.h"

struct AnswerKey {
    std::wstring text;
    // Its "Image" value, empty when it has none.
    std::wstring image;
    // The picture file's bytes, for the page to show the picture itself; empty when the
    // file could not be read or is no bitmap small enough to carry in a page.
    std::string picture = {};
};

struct QuestionKey {
    std::wstring text;
    // From 1 among the question's answers, as the test file numbers them; 0 for a
    // question of another kind than single choice.
    std::int32_t rightAnswer = 0;
    std::vector<AnswerKey> answers;
    QuestionKind kind = QuestionKind::Single;
    std::int32_t points = 1;
    RightResponse right = {};
    // Its "Section", empty for a question every run asks.
    std::wstring section = {};
};

struct TestKey {
    // In the order of the file: a run's answers name the questions by these positions.
    std::vector<QuestionKey> questions;
    TestOptions options;
    // Its runs are judged by points (QuestionCountsPoints), not only by right answers.
    bool countsPoints = false;
    std::vector<TestSection> sections = {};
};

// What the draw of a run (ArrangeRun) needs of the test's questions.
std::vector<QuestionShape> QuestionShapes(const TestKey& test);

// Every test file (*.tst) of the folder that the program's loader would take, by test
// name; of two files with one name, the first by file name. Elements the loader passes
// over are passed over here too. A file that cannot be read, or that breaks a rule of
// the loader, is passed over: the report then shows that test without its questions'
// texts. Options the program refuses read as none.
std::map<std::wstring, TestKey> ReadTestKeys(const std::wstring& testsFolder);

// The test of a plain XML text that the program's loader would take, under its "Name",
// its pictures read from testsFolder, those too large for a journal's page as well (a
// printed test carries them all in its page). Raises
// CError for a text that is no test or that breaks a rule of the loader; Testpack's
// check says why.
std::pair<std::wstring, TestKey> ReadTestKeyOfText(const std::wstring& text, const std::wstring& testsFolder);
