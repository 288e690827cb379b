/*
 * Replaces files in temporary folders and checks what is left on disk, whether the replace
 * succeeds, fails or is given up. The tests go through Replace, or through CodeOfReplace when the
 * outcome matters as a number, then read the bytes back and list the folder, where a leftover
 * temporary file would show as one name too many. FileReplacement is driven directly for content
 * that comes in pieces. The last two tests check the neighbours of the replace: the error of a
 * failed write and the limit on the size of a file to read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/WholeFile.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestThread.h"

namespace {

void Replace(const std::wstring& path, const std::string& bytes)
{
    ReplaceFileContent(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Turns the outcome into a number: 0 when nothing was thrown, otherwise the code of the CError. An
// exception of another type passes through and fails the test.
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
    // A null earlier means that no file exists before the replace, which is not the same as an
    // empty one.
    struct Case { const char* earlier; std::string bytes; };
    // The second case shrinks the file from 46 bytes to 5: writing over the old bytes without
    // cutting the file would leave 41 of them behind the new content.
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
    // The target is a folder with a file in it, so the new file cannot take its place and the
    // replace has to fail at the target itself, not for want of a place to write.
    ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
    WriteBytes(target + L"\\inside", "kept");

    EXPECT_NE(CodeOfReplace(target, "new content"), 0u);
    EXPECT_EQ(ReadBytes(target + L"\\inside"), "kept");
    // The one name expected here is the folder's own, so anything beside it is a leftover.
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::wstring>{L"data.res"});
}

// A report is written piece by piece while it is composed; one whose composing fails
// half-way is never committed.
TEST(FileReplacement, TakesTheContentInPiecesAndLeavesTheFileUntilCommitted)
{
    TempFolder folder;
    const std::wstring path = folder / L"Журнал.html";
    WriteBytes(path, "earlier");
    {
        // The block ends without a Commit, so the destructor alone has to remove what was written.
        FileReplacement abandoned(path);
        abandoned.Write("half", 4);
    }
    EXPECT_EQ(ReadBytes(path), "earlier");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::wstring>{L"Журнал.html"}) << "no temporary file stays";

    // This object lives to the end of the test, so the last listing shows that Commit itself
    // leaves no temporary file, without help from the destructor.
    FileReplacement replacement(path);
    replacement.Write("first, ", 7);
    EXPECT_EQ(ReadBytes(path), "earlier") << "the file is as it was until the commit";
    replacement.Write("second", 6);
    replacement.Commit();
    EXPECT_EQ(ReadBytes(path), "first, second");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::wstring>{L"Журнал.html"});
}

TEST(ReplaceFileContent, MissingFolderRaisesAndCreatesNothing)
{
    TempFolder folder;
    EXPECT_NE(CodeOfReplace(folder / L"missing\\data.res", "content"), 0u);
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

// The system's own temporary names need a folder of at most about 246 characters; the
// file itself can be made in any folder where the statistics file can.
TEST(ReplaceFileContent, WorksInAFolderOfThreeHundredCharacters)
{
    TempFolder folder;
    std::wstring deep = folder / (std::wstring(150, L'd') + L"\\");
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    // Fills the path up to exactly 300 characters, the closing backslash included: if deep has 200
    // by now, 99 letters and the backslash are added. The temporary folder's path must be short
    // enough to leave room, or the unsigned subtraction wraps round.
    deep += std::wstring(300 - deep.size() - 1, L'e') + L"\\";
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr));
    ASSERT_EQ(deep.size(), 300u);
    const std::wstring path = deep + L"Иванов Иван.res";

    // The first save creates the file and the second replaces it, so both ways are tried in the
    // long folder.
    EXPECT_EQ(CodeOfReplace(path, "first"), 0u);
    EXPECT_EQ(CodeOfReplace(path, "second"), 0u);
    EXPECT_EQ(ReadBytes(path), "second");
    EXPECT_EQ(FilesIn(deep), std::vector<std::wstring>{L"Иванов Иван.res"});
}

TEST(ReplaceFileContent, SavesAtOnceInOneFolderDoNotMeet)
{
    TempFolder folder;
    constexpr int kSaves = 200;
    // Stops at the first failed save. The number in the content runs from 0 to 199, so a file
    // ending in "-199" holds the last save, and the tag shows whose save it was.
    const auto saveMany = [&](const std::wstring& name, const std::string& tag) {
        for (int save = 0; save < kSaves; ++save)
            if (CodeOfReplace(folder / name, tag + "-" + std::to_string(save)) != 0)
                return false;
        return true;
    };
    bool firstSaved = false;
    TestThread other([&] { firstSaved = saveMany(L"a.res", "a.res"); });
    const bool secondSaved = saveMany(L"b.res", "b.res");
    // firstSaved is written by the other thread without a lock, so it may be read only after the
    // join.
    other.Join();
    EXPECT_TRUE(firstSaved);
    EXPECT_TRUE(secondSaved);
    EXPECT_EQ(ReadBytes(folder / L"a.res"), "a.res-199");
    EXPECT_EQ(ReadBytes(folder / L"b.res"), "b.res-199");
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::wstring>{L"a.res", L"b.res"}));
}

TEST(WriteAllBytes, ReportsAFailedWrite)
{
    TempFolder folder;
    const std::wstring path = folder / L"data";
    WriteBytes(path, "old");
    // The handle is valid but lacks the right to write, so the failure comes from the write and
    // not from the opening.
    CFileHandle readOnly(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(readOnly.IsValid());
    try {
        WriteAllBytes(readOnly.Get(), "new", 3);
        ADD_FAILURE() << "a write through a read-only handle passed";
    } catch (const CError& error) {
        EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_ACCESS_DENIED));
    }
}

TEST(SizeToRead, TakesSizesUpToTheLargestAndRefusesTheRest)
{
    for (const std::uint64_t size : {0ull, 1ull, 65536ull, kLargestFileToRead})
        EXPECT_EQ(SizeToRead(size), size);
    // The sizes past 32 bits must not be cut before the comparison: 0x100000002 would turn into 2
    // and 0x100000000 into 0, and both would pass as small files.
    for (const std::uint64_t size : {kLargestFileToRead + 1, 0xFFFFFFFFull, 0x100000000ull, 0x100000002ull, ~0ull}) {
        try {
            SizeToRead(size);
            ADD_FAILURE() << size << " bytes were taken";
        } catch (const CError& error) {
            EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_FILE_TOO_LARGE)) << size;
        }
    }
}
