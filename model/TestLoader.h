// Reads one test file into the current test; reports its own failures to the user.
#pragma once

#include <string>
#include <vector>

#include "model/Test.h"
#include "xml/XmlEnumerator.h"

class TestLoader {
public:
    // Resets the test and fills it from the file; a failure shows a message box, and
    // the name and the questions read completely before it stay.
    static void LoadTest(const std::wstring& path, Test& test);

private:
    static void ReadTestElement(XmlEnumerator& enumerator, const XmlElement& root, Test& test);
    static void ReadQuestions(XmlEnumerator& enumerator, const XmlElement& root, Test& test);
    // answers: a list that the questions share, for the answers of each in turn.
    static bool ReadQuestion(XmlEnumerator& enumerator, const XmlElement& element, std::vector<Answer>& answers,
                             Question& question);
    static void ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, std::vector<Answer>& answers,
                            Question& question);
    static bool ReadAnswer(const XmlElement& element, Answer& answer);
};
