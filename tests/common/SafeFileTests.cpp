/*
 * Checks that replacing a file's content either succeeds whole or leaves the folder as it was,
 * that a failed write is raised as a CError, and that a path is cut to its folder. The replace
 * tests work on real files in a TempFolder of their own and compare the full folder listing
 * afterwards, which also reveals a leftover temporary file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/SafeFile.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

void Replace(const std::wstring& path, const std::string& bytes)
{
    ReplaceFileContent(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Turns a raised CError into its code, with 0 for success, so that a test can compare outcomes.
// Other exceptions pass through.
std::uint32_t CodeOfReplace(const std::wstring& path, const std::string& bytes)
{
    try {
        Replace(path, bytes);
    } catch (const CError& error) {
        return error.Code();
    }
    return 0;
}

}  // namespace

TEST(ReplaceFileContent, WritesNewAndReplacesExistingFilesWhole)
{
    struct Case { const char* earlier; std::string bytes; };
    // A null earlier content means that no file exists yet. The long earlier content before
    // "short" would show a tail left by overwriting in place, and the empty content shows that
    // nothing to write still empties the file.
    const Case cases[] = {
        {nullptr, "first content"},
        {"a much longer earlier content than the new one", "short"},
        {"old", ""},
        {"old", std::string(200000, 'x')},
    };
    for (const Case& test : cases) {
        TempFolder folder;
        const std::wstring path = folder / L"data.res";
        if (test.earlier)
            WriteBytes(path, test.earlier);
        Replace(path, test.bytes);
        EXPECT_EQ(ReadBytes(path), test.bytes);
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::wstring>{L"data.res"}) << "no temporary file stays";
    }
}

TEST(ReplaceFileContent, FailedReplaceLeavesTheTargetAndNoTemporaryFile)
{
    TempFolder folder;
    const std::wstring target = folder / L"data.res";
    // A folder with a file in it stands under the target name, so no file can take its place and
    // the replace has to fail after its input was accepted.
    ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
    WriteBytes(target + L"\\inside", "kept");

    EXPECT_NE(CodeOfReplace(target, "new content"), 0u);
    EXPECT_EQ(ReadBytes(target + L"\\inside"), "kept");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::wstring>{L"data.res"});
}

TEST(ReplaceFileContent, MissingFolderRaisesAndCreatesNothing)
{
    TempFolder folder;
    EXPECT_NE(CodeOfReplace(folder / L"missing\\data.res", "content"), 0u);
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST(WriteAllBytes, ReportsAFailedWrite)
{
    TempFolder folder;
    const std::wstring path = folder / L"data";
    WriteBytes(path, "old");
    // The open itself succeeds; only the write is refused, because the handle has no write access.
    // The error checked below therefore comes from WriteAllBytes.
    CFileHandle readOnly(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(readOnly.IsValid());
    try {
        WriteAllBytes(readOnly.Get(), "new", 3);
        // Reached only when nothing was raised; without it a silent success would pass the test.
        ADD_FAILURE() << "a write through a read-only handle passed";
    } catch (const CError& error) {
        EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_ACCESS_DENIED));
    }
}

TEST(FolderOfPath, KeepsTheFolderWithItsSeparator)
{
    struct Case { std::wstring path; std::wstring folder; };
    // The last separator of either kind makes the cut, and it stays in the result. A bare name
    // gives "." without a separator, which stands for the current folder.
    const Case cases[] = {
        {L"C:\\Program\\Ivanov.res", L"C:\\Program\\"},
        {L"Z:/tmp/name.res", L"Z:/tmp/"},
        {L"C:\\a/b\\c.res", L"C:\\a/b\\"},
        {L"name.res", L"."},
    };
    for (const Case& test : cases)
        EXPECT_EQ(FolderOfPath(test.path), test.folder) << test.path;
}
