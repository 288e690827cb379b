// The benchmark's leak figures come from these counts: each must see what is made and
// lost without any of the program's owner types.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "bench/SystemCounts.h"

TEST(CountSystemObjects, SeesBitmapsMadeAndDeleted)
{
    CountSystemObjects();
    const long before = CountSystemObjects().gdiObjects;
    std::vector<HBITMAP> bitmaps;
    for (int count = 0; count < 12; ++count)
        bitmaps.push_back(CreateBitmap(4, 4, 1, 32, nullptr));
    EXPECT_EQ(CountSystemObjects().gdiObjects, before + 12);
    for (HBITMAP bitmap : bitmaps)
        DeleteObject(bitmap);
    EXPECT_EQ(CountSystemObjects().gdiObjects, before);
}

TEST(CountSystemObjects, SeesKernelHandlesOpenedAndClosed)
{
    const long before = CountSystemObjects().kernelHandles;
    std::vector<HANDLE> events;
    for (int count = 0; count < 7; ++count)
        events.push_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_EQ(CountSystemObjects().kernelHandles, before + 7);
    for (HANDLE event : events)
        CloseHandle(event);
    EXPECT_EQ(CountSystemObjects().kernelHandles, before);
}

HWND MakeHiddenWindow()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// Never shown, so that it does not cover the windows of test programs running beside.
TEST(CountSystemObjects, SeesTheThreadsWindowsAndTheirChildren)
{
    // The system keeps a window of its own beside the thread's windows while there are any.
    const HWND first = MakeHiddenWindow();
    const long before = CountSystemObjects().windows;
    const HWND parent = MakeHiddenWindow();
    ASSERT_NE(parent, nullptr);
    CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(CountSystemObjects().windows, before + 2);
    DestroyWindow(parent);
    EXPECT_EQ(CountSystemObjects().windows, before);
    DestroyWindow(first);
}
