/*
 * Checks that the owners of search handles, file handles and GDI objects release what they hold
 * exactly once. Each test notes LiveCount, creates the owners in an inner block and compares again
 * after it, when their destructors have run. Counts are compared with the earlier value, not with
 * zero, so other live owners do not disturb the result.
 */
#include <gtest/gtest.h>

#include "common/Handles.h"
#include "common/LiveCounts.h"
#include "tests/support/TempFolder.h"

TEST(FindFileWrap, FailedSearchOwnsNothing)
{
    const long before = LiveCount(Owned::KernelHandle);
    {
        CFindFileWrap search(INVALID_HANDLE_VALUE);
        EXPECT_EQ(search.Get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(LiveCount(Owned::KernelHandle), before);
    }
    EXPECT_EQ(LiveCount(Owned::KernelHandle), before);
}

TEST(FindFileWrap, ClosesARealSearchOnceEvenAfterClose)
{
    TempFolder folder;
    WIN32_FIND_DATAW entry = {};
    const long before = LiveCount(Owned::KernelHandle);
    {
        // Even an empty folder below the root gives its "." entry for the pattern *, so this
        // search succeeds without any file being made.
        CFindFileWrap search(FindFirstFileW((folder.Path() + L"*").c_str(), &entry));
        ASSERT_NE(search.Get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(LiveCount(Owned::KernelHandle), before + 1);
        search.Close();
        EXPECT_EQ(search.Get(), nullptr);
        // The second Close finds a null handle and must not count down again, or the count would
        // end at before - 1.
        search.Close();
        EXPECT_EQ(LiveCount(Owned::KernelHandle), before);
    }
    EXPECT_EQ(LiveCount(Owned::KernelHandle), before);
}

TEST(FileHandle, FailedOpenIsDestroyedWithoutClosing)
{
    const long before = LiveCount(Owned::KernelHandle);
    {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null, so a plain null test
        // would take this handle for an open one.
        CFileHandle file(CreateFileW(L"Z:\\no\\such\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(file.IsValid());
    }
    EXPECT_EQ(LiveCount(Owned::KernelHandle), before);
}

TEST(FileHandle, ClosesAnOpenFileWhenDestroyed)
{
    TempFolder folder;
    const std::wstring path = folder / L"f.bin";
    const long before = LiveCount(Owned::KernelHandle);
    {
        CFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        EXPECT_EQ(LiveCount(Owned::KernelHandle), before + 1);
    }
    EXPECT_EQ(LiveCount(Owned::KernelHandle), before);
    // Opened without sharing: a second open succeeds only when the first was closed.
    CFileHandle again(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(again.IsValid());
}

TEST(GdiOwners, ReleaseWhatTheyHold)
{
    const long before = LiveCount(Owned::GdiObject);
    {
        CMemoryDC dc(nullptr);
        CGdiObject bitmap(CreateCompatibleBitmap(dc.Get(), 4, 4));
        ASSERT_NE(bitmap.Get(), nullptr);
        // Locals are destroyed in reverse order: the selection ends first, then the bitmap and the
        // DC go. The order matters because GDI does not delete a bitmap still selected into a DC.
        CSelection selection(dc.Get(), bitmap.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap.Get());
        // The two are the DC and the bitmap; a selection owns no object and is not counted.
        EXPECT_EQ(LiveCount(Owned::GdiObject), before + 2);
    }
    EXPECT_EQ(LiveCount(Owned::GdiObject), before);
}
