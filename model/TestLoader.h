// Reads one test file into the current test; reports its own failures to the user.
#pragma once

#include <string>

#include "model/Test.h"
#include "xml/XmlEnumerator.h"

// True when a picture name from a test file, appended to the tests folder, stays inside
// it: no part climbs to a parent folder and no colon names a drive or a file stream.
bool IsPathInsideTestsFolder(const std::wstring& relativePath);

// True when a part of a picture name is a name the system keeps for a device (COM1,
// pics\nul.bmp, LPT1.bmp, in any case): opening it would open the device, not a file.
bool NamesDevice(const std::wstring& relativePath);

class TestLoader {
public:
    // Resets the test and fills it from the file; a failure shows a message box, and
    // the name and the questions read completely before it stay.
    static void LoadTest(const std::wstring& path, Test& test);

private:
    static void ReadTestElement(XmlEnumerator& enumerator, const XmlElement& root, Test& test);
    static void ReadQuestions(XmlEnumerator& enumerator, const XmlElement& root, Test& test);
    static bool ReadQuestion(XmlEnumerator& enumerator, const XmlElement& element, Question& question);
    static void ReadAnswers(XmlEnumerator& enumerator, const XmlElement& element, Question& question);
    static bool ReadAnswer(const XmlElement& element, Answer& answer);
};
