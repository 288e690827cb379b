// What the process holds, counted from the system's side: graphics objects, kernel
// handles, menus and windows. The owner types' own counters only move when an owner is
// used, so they cannot see a handle made and lost without one; these counts do.
//
// On Windows the system's own counts are taken (GetGuiResources, GetProcessHandleCount).
// Under Wine, where those answer 0, they are counted by probing the process's handle
// values: kernel handles from the lowest value up to a long run of free ones.
// Take a first count after one warm-up round of the work measured: the first use of a
// device context, a parser or a message box makes objects that stay for the process.
#pragma once

#include <windows.h>

#include <iosfwd>
#include <string>

struct SystemCounts {
    long gdiObjects = 0;
    long kernelHandles = 0;
    long menus = 0;
    // A thread's top-level windows and all their descendants, less the input method
    // window the system keeps while the thread has any.
    long windows = 0;

    bool operator==(const SystemCounts&) const = default;
};

// Every count at once, for the calling thread's windows.
SystemCounts TakeSystemCounts();

long CountGdiObjects();
long CountKernelHandles();
// The same count by asking GetHandleInformation of every handle value below 0x20000:
// far slower, for checking the count from the bottom.
long CountKernelHandlesByProbing();
long CountMenus();
long CountThreadWindows(DWORD threadId = GetCurrentThreadId());

// "GDI objects N, kernel handles N, menus N, windows N", for failure messages.
std::ostream& operator<<(std::ostream& out, const SystemCounts& counts);

// One "what before -> after; " piece per count that differs; empty when none does.
std::string DescribeCountChanges(const SystemCounts& before, const SystemCounts& after);
