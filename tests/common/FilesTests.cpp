#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/LockFile.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FolderListing.h"
#include "tests/support/ImmutableEntry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestThread.h"

namespace {

// Returns 0 when the step raises nothing, so an error whose own code is 0 cannot be told from
// success. The plain function pointer accepts only lambdas without captures, which is why the path
// is passed separately.
std::uint32_t CodeOf(void (*step)(const std::wstring&), const std::wstring& path)
{
    try {
        step(path);
    } catch (const CError& error) {
        return error.Code();
    }
    return 0;
}

// A refused open comes back as an invalid handle instead of an error, so callers can test for
// either outcome. OPEN_EXISTING keeps a missing file from being created.
CFileHandle OpenToWrite(const std::wstring& path, DWORD sharing)
{
    return CFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
}

}  // namespace

TEST(Paths, AreJoinedAndSplitAtTheLastSeparator)
{
    struct Case { std::wstring path; std::wstring folder; std::wstring name; };
    // Both kinds of slash separate, and the last one of either kind decides. The folder keeps its
    // separator, so folder and name together give the path again; a bare name gets ".\\" as its
    // folder.
    const Case cases[] = {
        {L"C:\\Program\\Ivanov.res", L"C:\\Program\\", L"Ivanov.res"},
        {L"Z:/tmp/name.res", L"Z:/tmp/", L"name.res"},
        {L"C:\\a/b\\c.res", L"C:\\a/b\\", L"c.res"},
        {L"name.res", L".\\", L"name.res"},
        {L"C:\\Tests\\", L"C:\\Tests\\", L""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FolderOfPath(test.path), test.folder) << test.path;
        EXPECT_EQ(NameOfPath(test.path), test.name) << test.path;
    }
    EXPECT_EQ(JoinPath(L"C:\\Tests", L"a.tst"), L"C:\\Tests\\a.tst");
    EXPECT_EQ(JoinPath(L"C:\\Tests\\", L"a.tst"), L"C:\\Tests\\a.tst");
    EXPECT_EQ(JoinPath(L"Z:/tmp/", L"a.tst"), L"Z:/tmp/a.tst");
    // An empty folder gets no separator, as "\\a.tst" would mean the root of the drive.
    EXPECT_EQ(JoinPath(L"", L"a.tst"), L"a.tst");
    EXPECT_EQ(AsFolder(L"D:\\7Б"), L"D:\\7Б\\");
    EXPECT_EQ(AsFolder(L""), L"");
}

TEST(FilesInFolder, ListsMatchingFilesAndNoFolders)
{
    TempFolder folder;
    WriteBytes(folder / L"a.tst", "a");
    WriteBytes(folder / L"B.TST", "bb");
    WriteBytes(folder / L"c.txt", "c");
    ASSERT_TRUE(CreateDirectoryW((folder / L"d.tst").c_str(), nullptr));
    std::vector<std::wstring> found;
    for (const FolderEntry& entry : FilesInFolder(folder.Path(), L"*.tst")) {
        found.push_back(entry.name + L" " + std::to_wstring(entry.size));
        // The high half counts steps of about 429 seconds from 1601, so it is 0 only if the time
        // was never filled in.
        EXPECT_NE(entry.lastWrite.dwHighDateTime, 0u);
    }
    // The file system decides the order of the listing. Sorting by code unit puts the capital B
    // before the small a.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::wstring>{L"B.TST 2", L"a.tst 1"}));
    EXPECT_TRUE(FilesInFolder(folder.Path(), L"*.res").empty());
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(FilesInFolder(folder / L"missing", L"*.tst").empty());
    EXPECT_TRUE(IsExistingFile(folder / L"a.tst"));
    EXPECT_FALSE(IsExistingFile(folder / L"d.tst"));
    EXPECT_FALSE(IsExistingFile(folder / L"missing"));
    EXPECT_TRUE(IsExistingFolder(folder / L"d.tst"));
    EXPECT_FALSE(IsExistingFolder(folder / L"a.tst"));
}

// The rule is the system's invariant one, not the locale's: Cyrillic and Latin letters
// of either case are one name, other characters are not.
TEST(IsSameName, IgnoresLetterCaseOnly)
{
    struct Case { std::wstring first; std::wstring second; bool same; };
    const Case cases[] = {
        {L"Иванова Анна.res", L"ИВАНОВА АННА.RES", true},
        {L"ёж.tst", L"ЁЖ.TST", true},
        {L"Test.html", L"test.HTML", true},
        {L"a.tst", L"a.tst ", false},
        {L"е.tst", L"ё.tst", false},
        {L"i", L"İ", false},
        {L"", L"", true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(IsSameName(test.first, test.second), test.same) << test.first << L" / " << test.second;
    EXPECT_EQ(CaseFolded(L"ёж lpt1.bmp"), L"ЁЖ LPT1.BMP");
}

// A data file read with its writers shared stays open to an editor's write and can be
// set aside under its reader; a picture shares reading only.
TEST(OpenToRead, SharesWhatTheReaderAllows)
{
    TempFolder folder;
    const std::wstring path = folder / L"data.res";
    WriteBytes(path, "data");
    {
        const CFileHandle reader = OpenToRead(path, kShareWithWriters);
        // The writing handle is a temporary that closes at the end of the statement, so it cannot
        // block the move that follows.
        EXPECT_TRUE(OpenToWrite(path, kShareWithWriters).IsValid());
        // Windows renames an open file only if its handles share deletion, so kShareWithWriters
        // has to include that too. The reader stays on the moved file, and the path is free for
        // the new one.
        EXPECT_TRUE(MoveFileExW(path.c_str(), (folder / L"aside").c_str(), 0)) << GetLastError();
        WriteBytes(folder / L"new", "new");
        EXPECT_TRUE(MoveFileExW((folder / L"new").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) << GetLastError();
    }
    {
        const CFileHandle reader = OpenToRead(path, kShareWithReaders);
        EXPECT_TRUE(OpenToRead(path, kShareWithWriters).IsValid());
        // The writer would share everything needed; it is the reader's own sharing that turns it
        // away.
        EXPECT_FALSE(OpenToWrite(path, kShareWithWriters).IsValid());
    }
    EXPECT_EQ(CodeOf([](const std::wstring& missing) { OpenToRead(missing, kShareWithWriters); }, folder / L"x"),
              static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
}

TEST(RetryWhileInUse, TriesAgainWhileTheFileIsInUseOnly)
{
    int tries = 0;
    // The first two tries fail and the third returns 7, which is passed on as the result. The 5000
    // is a limit in milliseconds, not a fixed wait.
    const int result = RetryWhileInUse(5000, [&] {
        if (++tries < 3)
            throw CError(static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(tries, 3);

    tries = 0;
    EXPECT_THROW(RetryWhileInUse(5000, [&] {
                     ++tries;
                     throw CError(static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
                 }),
                 CError);
    EXPECT_EQ(tries, 1) << "another failure is raised at once";

    const ULONGLONG start = GetTickCount64();
    // Access denied counts as in use as well. The step never succeeds, so its error comes out once
    // the 300 milliseconds are over.
    EXPECT_THROW(RetryWhileInUse(300, [] { throw CError(static_cast<std::uint32_t>(ERROR_ACCESS_DENIED)); }), CError);
    EXPECT_GE(GetTickCount64() - start, 300u) << "a file in use is waited for";
}

TEST(CLockFile, IsHeldByOneAtATimeAndLeavesNoFile)
{
    TempFolder folder;
    const std::wstring path = folder / L"user.lck";
    {
        const CLockFile first(path, 1000);
        try {
            // Waits its 200 milliseconds in vain, then raises the sharing violation it kept
            // meeting.
            const CLockFile second(path, 200);
            ADD_FAILURE() << "a second lock was taken while the first was held";
        } catch (const CError& error) {
            EXPECT_EQ(error.Code(), static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
        }
    }
    EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "the lock goes with its handle";

    // The lock is the open handle, not the presence of the file, so one left by a program that
    // ended early must not keep others out.
    WriteBytes(path, "left over");
    { const CLockFile taken(path, 200); }
    EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "a file left over locks nothing";
}

// The obstacles to a lock that no wait mends, each made for real: a folder at the lock's
// path, a read-only lock file that cannot be opened to write, and a folder that refuses
// new files. (Wine run as root ignores read-only attributes and folder modes, so the
// last two are kept from writing by the immutable attribute as well.)
struct LockObstacleCase {
    const char* what;
    std::uint32_t code;
};

void PrintTo(const LockObstacleCase& obstacle, std::ostream* out) { *out << obstacle.what; }

class LockObstacles : public testing::TestWithParam<LockObstacleCase> {
protected:
    // Sets the obstacle up in the folder for the lock's path; false when it cannot be made.
    bool MakeObstacle()
    {
        const std::string what = GetParam().what;
        if (what == "folder at the lock's path")
            return CreateDirectoryW(lock.c_str(), nullptr) != FALSE;
        if (what == "read-only lock file") {
            WriteBytes(lock, "left over");
            SetFileAttributesW(lock.c_str(), FILE_ATTRIBUTE_READONLY);
            protection = std::make_unique<ImmutableEntry>(lock);
        } else {
            protection = std::make_unique<ImmutableEntry>(folder.Path());
        }
        return protection->Holds();
    }
    void RemoveObstacle()
    {
        protection.reset();
        SetFileAttributesW(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(lock.c_str());
        RemoveDirectoryW(lock.c_str());
    }

    TempFolder folder;
    const std::wstring lock = folder / L"user.lck";
    std::unique_ptr<ImmutableEntry> protection;
};

// Such a lock fails at once with the code of its obstacle, where a lock held by another
// is waited for; the probe of sign-in names the same obstacle, and once it is gone the
// lock is taken.
TEST_P(LockObstacles, FailAtOnceWithTheirCode)
{
    ASSERT_TRUE(MakeObstacle()) << "the obstacle cannot be made here";
    EXPECT_EQ(LockObstacleAt(lock), GetParam().code);
    const ULONGLONG start = GetTickCount64();
    try {
        const CLockFile taken(lock, 120000);
        ADD_FAILURE() << "the lock was taken";
    } catch (const CError& error) {
        EXPECT_EQ(error.Code(), GetParam().code);
    }
    EXPECT_LT(GetTickCount64() - start, 60000u) << "the lock was waited for";
    RemoveObstacle();
    EXPECT_EQ(LockObstacleAt(lock), 0u);
    EXPECT_NO_THROW(CLockFile(lock, 1000));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockObstacles,
    testing::Values(LockObstacleCase{"folder at the lock's path", ERROR_DIRECTORY_NOT_SUPPORTED},
                    LockObstacleCase{"read-only lock file", ERROR_FILE_READ_ONLY},
                    LockObstacleCase{"folder that refuses new files", ERROR_CANNOT_MAKE}),
    [](const testing::TestParamInfo<LockObstacleCase>& info) {
        std::string name = info.param.what;
        for (char& character : name)
            if (!std::isalnum(static_cast<unsigned char>(character)))
                character = '_';
        return name;
    });

TEST(LockObstacleAt, IsNoneForAFreeLockOrOneInUse)
{
    TempFolder folder;
    const std::wstring path = folder / L"user.lck";
    EXPECT_EQ(LockObstacleAt(path), 0u);
    const CLockFile held(path, 1000);
    EXPECT_EQ(LockObstacleAt(path), 0u) << "a lock in use is waited for, not in the way";
}

// A second taker waits for the first and gets the lock once it is released.
TEST(CLockFile, WaitsForTheHolder)
{
    TempFolder folder;
    const std::wstring path = folder / L"user.lck";
    auto first = std::make_unique<CLockFile>(path, 1000);
    TestThread releaser([&] {
        Sleep(300);
        first.reset();
    });
    const ULONGLONG start = GetTickCount64();
    EXPECT_NO_THROW(CLockFile(path, 5000));
    EXPECT_GE(GetTickCount64() - start, 250u);
    releaser.Join();
}
