/*
 * Checks how TestsManager turns the entries of a real tests folder into names and paths. The
 * fixture empties that folder before each test and removes it afterwards. A test then makes its
 * entries on disk and calls Refresh, which reads them into Names and Paths. Names, Paths, the
 * lookups and the GetFirst/GetNext cursor show what the last Refresh found, so the entries have to
 * exist before it is called. Expected orders come from a search of the same folder, not from fixed
 * lists.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Folders.h"
#include "common/Handles.h"
#include "model/TestsManager.h"
#include "tests/support/FolderListing.h"
#include "tests/support/TempFolder.h"

namespace {

// The entries of the tests folder in the order the platform's search returns them.
std::vector<std::wstring> SearchOrder() { return FilesInSearchOrder(GetTestsFolder(), L"*.tst"); }

// Searches from the end, so "x.tst.tst" loses the four units at position 5 and gives "x.tst". The
// name must hold ".tst" in small letters: with "A.TST" rfind finds nothing and erase throws.
std::wstring WithoutLastExtension(std::wstring fileName)
{
    return fileName.erase(fileName.rfind(L".tst"), 4);
}

// A fresh tests folder beside this program, removed again after each test.
class Catalogue : public testing::Test {
protected:
    void SetUp() override { MakeEmptyFolder(); }

    void TearDown() override { RemoveTree(Folder()); }

    static std::wstring Folder() { return GetTestsFolder(); }

    // The old folder goes first because CreateDirectoryW fails on one that exists. Tests that loop
    // over cases call this again, so that no case sees the entries of the one before.
    static void MakeEmptyFolder()
    {
        RemoveTree(Folder());
        ASSERT_TRUE(CreateDirectoryW(Folder().c_str(), nullptr));
    }

    // CREATE_NEW makes a name used twice in one case fail instead of passing unnoticed. The file
    // shares nothing while it is open, so deleting it later relies on the local handle closing on
    // return. A failed assertion leaves only this helper, and the calling test goes on.
    static void AddFile(const std::wstring& name)
    {
        CFileHandle file(CreateFileW((Folder() + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(file.IsValid()) << testing::PrintToString(name);
    }

    static void AddFolder(const std::wstring& name)
    {
        ASSERT_TRUE(CreateDirectoryW((Folder() + name).c_str(), nullptr)) << testing::PrintToString(name);
    }

    // Walks the cursor from the first name until a call returns false, so it leaves the cursor at
    // the end.
    static std::vector<std::wstring> AllNames(TestsManager& catalogue)
    {
        std::vector<std::wstring> names;
        std::wstring name;
        for (bool more = catalogue.GetFirst(name); more; more = catalogue.GetNext(name))
            names.push_back(name);
        return names;
    }

    // Every test has its own, but the cases looped over within a test share it, so each Refresh
    // there must also drop the names of the previous case.
    TestsManager catalogue;
};

TEST_F(Catalogue, MissingOrEmptyFolderGivesNoTests)
{
    struct Case {
        const char* what;
        bool removeFolder;
        std::vector<std::wstring> otherFiles;
    };
    const Case cases[] = {
        {"no tests folder", true, {}},
        {"folder without test files", false, {L"readme.txt", L"a.tsx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeEmptyFolder();
        if (c.removeFolder)
            RemoveTree(Folder());
        for (const std::wstring& file : c.otherFiles)
            AddFile(file);

        EXPECT_NO_THROW(catalogue.Refresh());

        // A preset value shows that a GetFirst with nothing to give does not touch its output.
        std::wstring name = L"unchanged";
        EXPECT_FALSE(catalogue.GetFirst(name));
        EXPECT_EQ(name, L"unchanged");
        EXPECT_TRUE(catalogue.Names.empty());
        EXPECT_TRUE(catalogue.Paths.empty());
    }
}

TEST_F(Catalogue, NamesFollowTheSearchOrderUnsorted)
{
    // Made in the reverse of alphabetical order. Which one the search returns first is up to the
    // file system, so the expected names are built from what it really returned.
    AddFile(L"b.tst");
    AddFile(L"a.tst");
    const std::vector<std::wstring> found = SearchOrder();
    ASSERT_EQ(found.size(), 2u);

    catalogue.Refresh();

    const std::vector<std::wstring> expected = {WithoutLastExtension(found[0]), WithoutLastExtension(found[1])};
    EXPECT_EQ(catalogue.Names, expected);
    EXPECT_EQ(AllNames(catalogue), expected);
    EXPECT_EQ(catalogue.GetName(0), expected[0]);
    EXPECT_EQ(catalogue.GetName(1), expected[1]);
    EXPECT_EQ(catalogue.GetPath(L"a"), Folder() + L"a.tst");
    EXPECT_EQ(catalogue.GetPath(L"b"), Folder() + L"b.tst");
}

// Each case puts one entry in the folder. A folder called "old.tst" counts like a file, and an
// earlier ".tst" stays in the name: "qx.TST.tst" gives "qx.TST".
TEST_F(Catalogue, NameIsTheEntryWithoutItsLastExtensionInAnyCase)
{
    struct Case {
        const wchar_t* entry;
        bool isFolder;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"a.tst", false, L"a"},
        {L"x.tst.tst", false, L"x.tst"},
        {L"Физика 9.tst", false, L"Физика 9"},
        {L"old.tst", true, L"old"},
        // The search is case-blind, and so is the look for the extension.
        {L"A.TST", false, L"A"},
        {L"b.Tst", false, L"b"},
        {L"q.tstx.TST", false, L"q.tstx"},
        {L"qx.TST.tst", false, L"qx.TST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.entry)));
        MakeEmptyFolder();
        if (c.isFolder)
            AddFolder(c.entry);
        else
            AddFile(c.entry);

        catalogue.Refresh();

        EXPECT_EQ(catalogue.Names, std::vector<std::wstring>{c.name});
        // The key is the shortened name, while the value keeps the entry's own spelling, as in "A"
        // for a path ending in "A.TST".
        const std::map<std::wstring, std::wstring> paths = {{c.name, Folder() + c.entry}};
        EXPECT_EQ(catalogue.Paths, paths);
    }
}

TEST_F(Catalogue, CapitalExtensionsAreListedAmongTheOthersInSearchOrder)
{
    AddFile(L"b.tst");
    AddFile(L"A.TST");
    AddFile(L"c.tst");
    const std::vector<std::wstring> found = SearchOrder();
    ASSERT_EQ(found.size(), 3u);
    std::vector<std::wstring> names;
    // Cut by length, since WithoutLastExtension finds small letters only: "A.TST" has five units
    // and keeps one.
    for (const std::wstring& entry : found)
        names.push_back(entry.substr(0, entry.size() - 4));

    catalogue.Refresh();

    EXPECT_EQ(catalogue.Names, names);
    EXPECT_EQ(AllNames(catalogue), names);
    EXPECT_EQ(catalogue.GetPath(L"A"), Folder() + L"A.TST");
    EXPECT_EQ(catalogue.GetPath(L"b"), Folder() + L"b.tst");
}

TEST_F(Catalogue, RefreshReplacesWhatAnEarlierOneFound)
{
    AddFile(L"a.tst");
    catalogue.Refresh();
    // With the file gone from the disk, an "a" in the lists could only be left from the first
    // refresh.
    ASSERT_TRUE(DeleteFileW((Folder() + L"a.tst").c_str()));
    AddFile(L"b.tst");

    catalogue.Refresh();

    EXPECT_EQ(catalogue.Names, std::vector<std::wstring>{L"b"});
    EXPECT_EQ(catalogue.Paths.count(L"a"), 0u);
    std::wstring name;
    EXPECT_TRUE(catalogue.GetNext(name)) << "a refresh puts the cursor on the first name";
    EXPECT_EQ(name, L"b");
}

TEST_F(Catalogue, IterationHandsOutEachNameOnceThenLeavesTheOutputAlone)
{
    AddFile(L"a.tst");
    AddFile(L"b.tst");
    catalogue.Refresh();
    std::wstring name;
    ASSERT_TRUE(catalogue.GetFirst(name));
    ASSERT_TRUE(catalogue.GetNext(name));
    const std::wstring last = name;

    // Asked twice, because the cursor has to stay at the end and not wrap round to the first name.
    EXPECT_FALSE(catalogue.GetNext(name));
    EXPECT_EQ(name, last);
    EXPECT_FALSE(catalogue.GetNext(name));
    EXPECT_EQ(name, last);
    EXPECT_EQ(catalogue.GetName(1), last) << "lookups are independent of the cursor";

    ASSERT_TRUE(catalogue.GetFirst(name)) << "GetFirst starts over";
    EXPECT_EQ(name, catalogue.Names[0]);
}

TEST_F(Catalogue, LookupsOfWhatIsNotHeldFail)
{
    AddFile(L"a.tst");
    catalogue.Refresh();

    struct Case {
        const char* what;
        std::function<void()> lookup;
        HRESULT code;
    };
    // With one file held, index 1 is the first invalid one. The largest size_t would wrap to 0 if
    // one were added to it before comparing. Names are matched exactly, although the search for
    // files ignores case.
    const Case cases[] = {
        {"index equal to the count", [&] { catalogue.GetName(1); }, E_INVALIDARG},
        {"index far beyond", [&] { catalogue.GetName(static_cast<std::size_t>(-1)); }, E_INVALIDARG},
        {"unknown name", [&] { catalogue.GetPath(L"b"); }, E_FAIL},
        {"name in another case", [&] { catalogue.GetPath(L"A"); }, E_FAIL},
        {"file name instead of name", [&] { catalogue.GetPath(L"a.tst"); }, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.lookup();
            ADD_FAILURE() << "no error";
        } catch (const CError& e) {
            // HRESULT is signed and Code() is compared as unsigned, hence the cast.
            EXPECT_EQ(e.Code(), static_cast<std::uint32_t>(c.code));
            EXPECT_TRUE(e.Source().empty());
        }
    }
}

}  // namespace
