// Reads one test file into the current test; reports its own failures to the user.
#pragma once

#include <cstddef>
#include <string>

#include "common/ComHolders.h"
#include "model/Test.h"
#include "model/TestFileRules.h"
#include "xml/XmlEnumerator.h"

class TestLoader {
public:
    // Resets the test and fills it from the file; a failure shows a message box, and
    // the name and the questions read completely before it stay.
    static void LoadTest(const std::wstring& path, Test& test);

    // The two readings of a file's deciphered text that LoadTest makes, each into a test
    // reset beforehand, with the same vocabulary and rules. The SAX walk is the quicker:
    // it gives false where it did not take the text whole (text it would read otherwise
    // than the DOM reader, a parse error, a broken rule), and what it left in the test
    // then counts for nothing.
    static bool ReadBySaxWalk(const CBstr& text, Test& test);
    // The DOM reader's reading, whose verdict and message stand: raises CError at the
    // first fault, and the name and the questions read completely before it stay.
    static void ReadByDom(CBstr text, Test& test);

private:
    static void ReadTestElement(XmlEnumerator& enumerator, const XmlElement& root, Test& test);
    static void ReadQuestions(XmlEnumerator& enumerator, const XmlElement& root, Test& test);
    // answersBefore: the count of answers of the question read before, 0 for the first.
    static bool ReadQuestion(XmlEnumerator& enumerator, XmlElement& element, std::size_t& answersBefore,
                             Question& question, Test& test);
    static void ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, std::size_t& answersBefore,
                            QuestionReading& reading, Question& question);
    static bool ReadAnswer(XmlElement& element, QuestionReading& reading, Answer& answer);
};
