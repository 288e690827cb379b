// A run clock that moves only when the test moves it, put in place of the system's for
// its lifetime.
#pragma once

#include <windows.h>

class TestClock {
public:
    // The local time it starts at; the millisecond count starts at a day's worth, far
    // from zero.
    explicit TestClock(SYSTEMTIME start);
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Both clocks move on by that many milliseconds.
    void Advance(ULONGLONG milliseconds);

private:
    ULONGLONG m_milliseconds = 24ull * 60 * 60 * 1000;
    ULONGLONG m_started = m_milliseconds;
    SYSTEMTIME m_start;
};

// A local time from its parts.
SYSTEMTIME LocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second);
