// What the gradebook needs of a test file to judge the answers a class gave: the
// questions' texts, their right answers and their answers' texts, and the teacher's
// options, among them the marks. Read from the test files beside the program; a test without its file is
// reported without them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/TestOptions.h"
#include "xml/XmlEnumerator.h"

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
    // From 1 among the question's answers, as the test file numbers them.
    std::int32_t rightAnswer = 0;
    std::vector<AnswerKey> answers;
};

struct TestKey {
    // In the order of the file: a run's answers name the questions by these positions.
    std::vector<QuestionKey> questions;
    TestOptions options;
};

// The test in the loaded document, under its "Name"; none for a document that is no
// test. Elements the program's loader passes over are passed over here too.
std::optional<std::pair<std::wstring, TestKey>> ReadTestKey(XmlEnumerator& reader);

// Every test file (*.tst) of the folder that can be read, by test name; of two files
// with one name, the first by file name. A file that cannot be read is passed over:
// the report then shows that test without its questions' texts.
std::map<std::wstring, TestKey> ReadTestKeys(const std::wstring& testsFolder);
