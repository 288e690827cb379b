// The system-side counts that every leak figure of this suite rests on: each kind of
// object made without an owner and never released must move its count by exactly one,
// and releasing it must bring the count back.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "tests/support/ParentWindow.h"
#include "tests/support/SystemCounts.h"
#include "tests/support/TestThread.h"

namespace {

struct Made {
    HBITMAP bitmaps[3] = {};
    HANDLE events[2] = {};
    HMENU menu = nullptr;
    HWND window = nullptr;
};

Made MakeWithoutOwners()
{
    Made made;
    for (HBITMAP& bitmap : made.bitmaps)
        bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    for (HANDLE& event : made.events)
        event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    made.menu = CreatePopupMenu();
    // A top-level window with one child: two windows of the thread.
    made.window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, made.window, nullptr, nullptr, nullptr);
    return made;
}

void Release(const Made& made)
{
    for (HBITMAP bitmap : made.bitmaps)
        DeleteObject(bitmap);
    for (HANDLE event : made.events)
        CloseHandle(event);
    DestroyMenu(made.menu);
    DestroyWindow(made.window);
}

TEST(SystemCounts, SeeEveryKindMadeWithoutAnOwnerAndItsRelease)
{
    // The first round brings in what the system keeps for the process after first use.
    Release(MakeWithoutOwners());
    const SystemCounts before = TakeSystemCounts();

    const Made made = MakeWithoutOwners();
    const SystemCounts held = TakeSystemCounts();
    Release(made);
    const SystemCounts after = TakeSystemCounts();

    EXPECT_EQ(held.gdiObjects, before.gdiObjects + 3);
    EXPECT_EQ(held.kernelHandles, before.kernelHandles + 2);
    EXPECT_EQ(held.menus, before.menus + 1);
    EXPECT_EQ(held.windows, before.windows + 2);
    EXPECT_EQ(after, before) << DescribeCountChanges(before, after);
}

TEST(SystemCounts, KernelHandlesAgreeWithAProbeOfEveryHandleValue)
{
    EXPECT_EQ(CountKernelHandles(), CountKernelHandlesByProbing());
    const Made made = MakeWithoutOwners();
    EXPECT_EQ(CountKernelHandles(), CountKernelHandlesByProbing());
    Release(made);
}

// Code that makes a hundred handles and keeps only the last leaves it above a run of
// free values: it is counted all the same.
TEST(SystemCounts, KernelHandleKeptAboveOnesReleasedIsCounted)
{
    const long before = CountKernelHandles();
    std::vector<HANDLE> events(101);
    for (HANDLE& event : events)
        event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        CloseHandle(events[i]);
    EXPECT_EQ(CountKernelHandles(), before + 1);
    CloseHandle(events.back());
    EXPECT_EQ(CountKernelHandles(), before);
}

TEST(SystemCounts, ChangesAreDescribedOnlyForTheCountsThatMoved)
{
    const SystemCounts before = {10, 20, 3, 4};
    EXPECT_EQ(DescribeCountChanges(before, before), "");
    EXPECT_EQ(DescribeCountChanges(before, {13, 20, 3, 2}),
              "system GDI objects 10 -> 13; windows of the thread 4 -> 2; ");
    EXPECT_EQ(DescribeCountChanges(before, {10, 21, 4, 4}), "system kernel handles 20 -> 21; system menus 3 -> 4; ");
}

TEST(SystemCounts, WindowsAreCountedForTheirOwnThreadOnly)
{
    const ParentWindow parent(WS_POPUP);
    CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 5, 5, parent.Get(), nullptr, nullptr, nullptr);
    const long here = CountThreadWindows();
    const DWORD thisThread = GetCurrentThreadId();
    long there = -1;
    long hereFromThere = -1;
    TestThread([&] {
        there = CountThreadWindows();
        hereFromThere = CountThreadWindows(thisThread);
    }).Join();

    EXPECT_GE(here, 2);
    EXPECT_EQ(there, 0);
    EXPECT_EQ(hereFromThere, here);
}

}  // namespace
