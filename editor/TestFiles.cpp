/*
 * Moves a test between disk and the editor's tree. Opening chooses the reader by extension and
 * keeps the text beside the tree read from it; saving compares the edited tree with that one to
 * decide whether the old text still serves. SaveTest takes finished text, so TextToSave comes
 * before it, and LayoutChangeNote needs the OpenedTest as it was before the save.
 */
#include "editor/TestFiles.h"

#include "common/Cipher.h"
#include "common/Error.h"
#include "common/Files.h"
#include "common/WholeFile.h"
#include "model/TestFileRules.h"
#include "packer/PackCommands.h"
#include "packer/SourceText.h"
#include "packer/XmlMistakes.h"

namespace {

std::uint64_t Whole(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

std::wstring ReadText(const std::wstring& path, TestFormat format)
{
    if (format == TestFormat::Source)
        return DecodeSourceText(ReadFileBytes(path));
    return ReadEncipheredFile(path);
}

}  // namespace

std::optional<DiskStamp> StampOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return DiskStamp{Whole(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime),
                     Whole(data.nFileSizeHigh, data.nFileSizeLow)};
}

TestFormat FormatOfPath(const std::wstring& path)
{
    return HasExtension(path, L".xml") ? TestFormat::Source : TestFormat::Packed;
}

bool IsBankPath(const std::wstring& path) { return HasExtension(path, L".txt"); }

OpenedTest OpenTest(const std::wstring& path)
{
    OpenedTest opened;
    if (IsBankPath(path)) {
        // A bank leaves the path and the stamp unset, so there is no file for a later save to fall
        // back on.
        opened.text = BankTestText(path, std::nullopt, [&](const std::wstring& note) { opened.notes.push_back(note); });
    } else {
        opened.format = FormatOfPath(path);
        // The stamp is taken before the reading: a save by someone else in between leaves an older
        // stamp here, and a later comparison shows the change.
        opened.stamp = StampOf(path);
        opened.text = ReadText(path, opened.format);
        opened.path = path;
    }
    try {
        opened.tree = ReadTestTree(opened.text);
    } catch (const CError&) {
        // The check's own words say where the text stops being a test.
        CheckTestSource(opened.text, path);
        // Reached only when the check lets the text through; the reader's own error then goes on
        // to the caller.
        throw;
    }
    return opened;
}

std::wstring TextToSave(const TestNode& test, const OpenedTest& opened)
{
    // The trees are compared by value, so an edit made and then undone by hand also gives back the
    // text as opened.
    return test == opened.tree ? opened.text : ComposeTestText(test);
}

std::optional<std::wstring> LayoutChangeNote(const OpenedTest& opened)
{
    const SourceScan scan = ScanSource(opened.text);
    std::wstring note;
    // Comments are taken out before comparing, so that they alone do not count as a changed
    // layout; they get their own words below.
    if (ComposeTestText(opened.tree) != WithoutComments(opened.text, scan))
        note = L"файл записан заново, по строке на элемент: отступы и порядок атрибутов в нём теперь другие, "
               L"содержание теста то же";
    if (!scan.comments.empty())
        note += std::wstring(note.empty() ? L"" : L"; ") + L"комментарии XML из файла удалены";
    if (note.empty())
        return std::nullopt;
    return note;
}

void SaveTest(const std::wstring& text, const std::wstring& path, TestFormat format)
{
    if (format == TestFormat::Packed) {
        PackText(text, path, path, SourcePlaces::Shown, QuestionPlace);
        return;
    }
    // The check comes first, so a refused source leaves the file on disk untouched.
    CheckTestSource(text, path);
    WriteSourceText(text, path);
}
