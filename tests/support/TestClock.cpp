/*
 * Replaces the two functions of g_clock with ones that read this object's counter, and puts the
 * system clock back on destruction. The functions hold a pointer to the object, so it must outlive
 * their use.
 */
#include "tests/support/TestClock.h"

#include "model/ProcessObjects.h"

namespace {

// The local time that many milliseconds after start, through the file-time scale.
SYSTEMTIME Later(const SYSTEMTIME& start, ULONGLONG milliseconds)
{
    FILETIME file = {};
    SystemTimeToFileTime(&start, &file);
    ULARGE_INTEGER value = {};
    value.LowPart = file.dwLowDateTime;
    value.HighPart = file.dwHighDateTime;
    // File time counts units of 100 nanoseconds, 10000 to a millisecond; the 64-bit sum carries
    // from the low half into the high one.
    value.QuadPart += milliseconds * 10000;
    file.dwLowDateTime = value.LowPart;
    file.dwHighDateTime = value.HighPart;
    SYSTEMTIME later = {};
    FileTimeToSystemTime(&file, &later);
    return later;
}

}  // namespace

TestClock::TestClock(SYSTEMTIME start) : m_start(start)
{
    g_clock.milliseconds = [this] { return m_milliseconds; };
    // Only the time advanced counts: after Advance(1500) the difference is 1500, so the local time
    // is 1.5 seconds past the start.
    g_clock.localTime = [this] { return Later(m_start, m_milliseconds - m_started); };
}

TestClock::~TestClock() { g_clock = SystemClock(); }

void TestClock::Advance(ULONGLONG milliseconds) { m_milliseconds += milliseconds; }

SYSTEMTIME LocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}
