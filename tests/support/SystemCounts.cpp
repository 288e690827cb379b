#include "tests/support/SystemCounts.h"

#include <ostream>

namespace {

bool RunsUnderWine()
{
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// The probes fail by the thousand; the code under test may still look at its own error.
template <class Held>
long CountValues(ULONG_PTR first, ULONG_PTR last, ULONG_PTR step, Held held)
{
    const DWORD error = GetLastError();
    long count = 0;
    for (ULONG_PTR value = first; value <= last; value += step)
        count += held(value) ? 1 : 0;
    SetLastError(error);
    return count;
}

// Wine gives a new handle the lowest free value, so a process's handles fill the values
// from the bottom: counted up to a long run of free values, every handle the code under
// test makes is seen, and one standing beyond such a run stays out of every count alike.
// The system's handle table would answer in one call, but Wine 8's server, listing it
// while other processes start and end, crashes, and every program of the prefix ends.
constexpr ULONG_PTR kFreeValuesToStop = 128 * 4;

long CountHandlesFromTheBottom()
{
    const DWORD error = GetLastError();
    long count = 0;
    for (ULONG_PTR value = 4, lastHeld = 0; value - lastHeld <= kFreeValuesToStop; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            lastHeld = value;
        }
    }
    SetLastError(error);
    return count;
}

BOOL CALLBACK CountOne(HWND, LPARAM counter)
{
    *reinterpret_cast<long*>(counter) += 1;
    return TRUE;
}

// The input method window the system makes beside a thread's first window and removes
// with its last is not the program's.
bool IsInputMethodWindow(HWND window)
{
    wchar_t name[8] = {};
    GetClassNameW(window, name, 8);
    return lstrcmpiW(name, L"IME") == 0;
}

// A top-level window and every window below it.
BOOL CALLBACK CountWithDescendants(HWND window, LPARAM counter)
{
    if (IsInputMethodWindow(window))
        return TRUE;
    CountOne(window, counter);
    EnumChildWindows(window, CountOne, counter);
    return TRUE;
}

std::string Change(const char* what, long before, long after)
{
    if (before == after)
        return std::string();
    return std::string(what) + " " + std::to_string(before) + " -> " + std::to_string(after) + "; ";
}

}  // namespace

SystemCounts TakeSystemCounts()
{
    return {CountGdiObjects(), CountKernelHandles(), CountMenus(), CountThreadWindows()};
}

long CountGdiObjects()
{
    if (!RunsUnderWine())
        return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    // Wine accepts a graphics object's low word alone.
    return CountValues(1, 0xFFFF, 1, [](ULONG_PTR value) {
        return GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0;
    });
}

long CountKernelHandles()
{
    if (!RunsUnderWine()) {
        DWORD count = 0;
        GetProcessHandleCount(GetCurrentProcess(), &count);
        return static_cast<long>(count);
    }
    return CountHandlesFromTheBottom();
}

long CountKernelHandlesByProbing()
{
    return CountValues(4, 0x20000 - 4, 4, [](ULONG_PTR value) {
        DWORD flags = 0;
        return GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
    });
}

long CountMenus()
{
    // Wine gives a USER object the low word 0x20 + 2 * its table index and accepts the
    // low word alone; elsewhere every low word is tried.
    const bool wine = RunsUnderWine();
    return CountValues(wine ? 0x20 : 1, 0xFFFF, wine ? 2 : 1, [](ULONG_PTR value) {
        return IsMenu(reinterpret_cast<HMENU>(value)) != FALSE;
    });
}

long CountThreadWindows(DWORD threadId)
{
    long count = 0;
    EnumThreadWindows(threadId, CountWithDescendants, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::string DescribeCountChanges(const SystemCounts& before, const SystemCounts& after)
{
    return Change("system GDI objects", before.gdiObjects, after.gdiObjects) +
           Change("system kernel handles", before.kernelHandles, after.kernelHandles) +
           Change("system menus", before.menus, after.menus) +
           Change("windows of the thread", before.windows, after.windows);
}

std::ostream& operator<<(std::ostream& out, const SystemCounts& counts)
{
    return out << "GDI objects " << counts.gdiObjects << ", kernel handles " << counts.kernelHandles << ", menus "
               << counts.menus << ", windows " << counts.windows;
}
