#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "gradebook/ReportFiles.h"
#include "tests/support/DataFiles.h"
#include "tests/support/TempFolder.h"

namespace {

std::wstring PageName(int page) { return L"page-" + std::to_wstring(page) + L".html"; }

// The names in the folder, the pages' and any temporary file left.
std::size_t FilesIn(const TempFolder& folder) { return FilesInFolder(folder.Path(), L"*").size(); }

}  // namespace

// Many files, each of several pieces, replace the files there and hold their own pieces
// in order, however the threads took them.
TEST(ReportFiles, PutsEveryFileGivenInPlaceWithItsPiecesInOrder)
{
    TempFolder folder;
    constexpr int kPages = 40;
    for (int page = 0; page < kPages; page += 2)
        WriteBytes(folder / PageName(page), "old");
    ReportFiles files;
    for (int page = 0; page < kPages; ++page) {
        files.Begin(folder / PageName(page));
        for (int piece = 0; piece < 5; ++piece)
            files.Write(std::to_string(page) + "." + std::to_string(piece) + std::string(1000 * piece, ' ') + ";");
        files.Commit();
    }
    files.Wait();
    for (int page = 0; page < kPages; ++page) {
        std::string expected;
        for (int piece = 0; piece < 5; ++piece)
            expected += std::to_string(page) + "." + std::to_string(piece) + std::string(1000 * piece, ' ') + ";";
        EXPECT_EQ(ReadBytes(folder / PageName(page)), expected) << page;
    }
    EXPECT_EQ(FilesIn(folder), static_cast<std::size_t>(kPages));
}

// A file that cannot be made fails the writing: the failure is raised by the calls that
// follow and by Wait, and the files given after it are never replaced.
TEST(ReportFiles, AFailureIsRaisedAndTheFilesAfterItStayAsTheyWere)
{
    TempFolder folder;
    WriteBytes(folder / PageName(2), "old");
    ReportFiles files;
    files.Begin(folder / PageName(1));
    files.Write("first");
    files.Commit();
    files.Wait();
    bool raised = false;
    try {
        files.Begin(folder / L"no such folder\\page.html");
        files.Write("lost");
        files.Commit();
        for (int piece = 0; piece < 100; ++piece) {
            files.Begin(folder / PageName(2));
            files.Write("new");
            files.Commit();
        }
        files.Wait();
    } catch (const CError&) {
        raised = true;
    }
    EXPECT_TRUE(raised);
    EXPECT_THROW(files.Wait(), CError);
    EXPECT_EQ(ReadBytes(folder / PageName(1)), "first");
    EXPECT_EQ(ReadBytes(folder / PageName(2)), "old");
}

// A writing given up without Wait, as when composing a report fails, still replaces the
// files given whole and leaves no temporary file of the one it was composing.
TEST(ReportFiles, EndsWithTheFilesGivenWholeInPlaceAndNoTemporaryFileLeft)
{
    TempFolder folder;
    {
        ReportFiles files;
        for (int page = 0; page < 10; ++page) {
            files.Begin(folder / PageName(page));
            files.Write("whole");
            files.Commit();
        }
        files.Begin(folder / PageName(10));
        files.Write("half");
    }
    for (int page = 0; page < 10; ++page)
        EXPECT_EQ(ReadBytes(folder / PageName(page)), "whole") << page;
    EXPECT_FALSE(FileExists(folder / PageName(10)));
    EXPECT_EQ(FilesIn(folder), 10u);
}

// The file that names the others goes in place after them, and what must be done first
// is done once they are in place: here the first page is held open a while, as a browser
// might hold it, so its move waits.
TEST(ReportFiles, CommitsAFileAfterTheOthersAreInPlace)
{
    TempFolder folder;
    constexpr int kPages = 10;
    WriteBytes(folder / PageName(0), "old");
    std::optional<CFileHandle> held(std::in_place, CreateFileW((folder / PageName(0)).c_str(), GENERIC_READ, 0,
                                                               nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held->IsValid());
    ReportFiles files;
    for (int page = 0; page < kPages; ++page) {
        files.Begin(folder / PageName(page));
        files.Write("new");
        files.Commit();
    }
    int inPlaceBefore = 0;
    files.Begin(folder / L"journal.html");
    files.Write("links");
    files.CommitAfterTheOthers([&] {
        for (int page = 0; page < kPages; ++page)
            inPlaceBefore += ReadBytes(folder / PageName(page)) == "new" ? 1 : 0;
    });
    Sleep(300);
    held.reset();
    files.Wait();
    EXPECT_EQ(inPlaceBefore, kPages);
    EXPECT_EQ(ReadBytes(folder / L"journal.html"), "links");
}
