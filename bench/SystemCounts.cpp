/*
 * Takes a snapshot of three counts that can be compared with a later one. The graphics and kernel
 * counts ask the system first and try out handle values only when that gives 0. Windows are
 * enumerated for the calling thread, so snapshots to be compared must come from the same thread.
 */
#include "bench/SystemCounts.h"

#include <windows.h>

namespace {

constexpr ULONG_PTR HighestGdiHandle = 0xFFFF;
constexpr ULONG_PTR KernelHandleLimit = 0x20000;
constexpr ULONG_PTR KernelHandleStep = 4;

long ProbeGdiObjects()
{
    long count = 0;
    for (ULONG_PTR value = 1; value <= HighestGdiHandle; ++value) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0)
            ++count;
    }
    return count;
}

long ProbeKernelHandles()
{
    long count = 0;
    for (ULONG_PTR value = KernelHandleStep; value < KernelHandleLimit; value += KernelHandleStep) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

long GdiObjects()
{
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return counted != 0 ? static_cast<long>(counted) : ProbeGdiObjects();
}

long KernelHandles()
{
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted != 0)
        return static_cast<long>(counted);
    return ProbeKernelHandles();
}

BOOL CALLBACK CountChild(HWND, LPARAM counter)
{
    // The LPARAM carries the address of the count in ThreadWindows, shared by both callbacks.
    ++*reinterpret_cast<long*>(counter);
    return TRUE;
}

BOOL CALLBACK CountWithChildren(HWND window, LPARAM counter)
{
    ++*reinterpret_cast<long*>(counter);
    // EnumChildWindows already reaches descendants at every depth, so CountChild must not
    // enumerate again, or grandchildren would be counted twice.
    EnumChildWindows(window, CountChild, counter);
    return TRUE;
}

long ThreadWindows()
{
    long count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWithChildren, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace

SystemCounts CountSystemObjects() { return {GdiObjects(), KernelHandles(), ThreadWindows()}; }
