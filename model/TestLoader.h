// Reads one test file into the current test; reports its own failures to the user.
#pragma once

#include <cstddef>
#include <string>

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
    // answersBefore: the count of answers of the question read before, 0 for the first.
    static bool ReadQuestion(XmlEnumerator& enumerator, XmlElement& element, std::size_t& answersBefore,
                             Question& question);
    static void ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, std::size_t& answersBefore,
                            Question& question);
    static bool ReadAnswer(XmlElement& element, Answer& answer);
};
