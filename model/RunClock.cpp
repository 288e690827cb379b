/*
 * Times runs by the tick count, which a change of the system's date leaves alone, and dates them
 * by local time.
 */
#include "model/RunClock.h"

RunClock SystemClock()
{
    return {GetTickCount64, [] {
                SYSTEMTIME now = {};
                GetLocalTime(&now);
                return now;
            }};
}
