// The files the editor opens and saves: test files packed as Testpack packs them, their
// plain XML sources, and question banks read as Testpack imports them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/TestTree.h"

// How a test is written: enciphered as Examdesk reads it, or as its plain XML source.
enum class TestFormat { Packed, Source };

// What the file on disk was when the editor last read or wrote it: another teacher's
// save changes it.
struct DiskStamp {
    std::uint64_t lastWrite = 0;
    std::uint64_t size = 0;
    bool operator==(const DiskStamp&) const = default;
};

// None when the file is not there.
std::optional<DiskStamp> StampOf(const std::wstring& path);

struct OpenedTest {
    // The text as read: saved again unchanged while the test is as it was opened.
    std::wstring text;
    TestNode tree;
    // Empty for a bank taken in: it is saved as a new test.
    std::wstring path;
    TestFormat format = TestFormat::Packed;
    std::optional<DiskStamp> stamp;
    // What reading a bank said about it, naming the bank.
    std::vector<std::wstring> notes;
};

// The format of a file by its extension: ".xml" a source, anything else a test file.
TestFormat FormatOfPath(const std::wstring& path);
bool IsBankPath(const std::wstring& path);

// A test file, a source or a bank (".txt"), by its extension. Raises CError naming the
// file.
OpenedTest OpenTest(const std::wstring& path);

// The text to save: the text as opened while the test is as it was opened, so that a
// file opened and saved untouched keeps its bytes; otherwise the tree's own text.
std::wstring TextToSave(const TestNode& test, const OpenedTest& opened);

// What saving the edited test changes of the file beyond the edits, for the teacher:
// nothing when the editor writes the file as it was laid out.
std::optional<std::wstring> LayoutChangeNote(const OpenedTest& opened);

// Writes the text to the path in the format, through a temporary file, after the same
// check as Testpack's pack: a test it refuses raises CError and nothing is written.
void SaveTest(const std::wstring& text, const std::wstring& path, TestFormat format);
