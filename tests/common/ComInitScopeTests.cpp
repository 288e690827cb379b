#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include "common/ComInitScope.h"
#include "tests/support/TestThread.h"

namespace {

// Whether COM is initialised on the calling thread, asked without changing it: a second
// initialise answers S_FALSE when it was, and is undone at once either way.
bool IsComInitialised(DWORD model)
{
    const HRESULT result = CoInitializeEx(nullptr, model);
    if (SUCCEEDED(result))
        CoUninitialize();
    return result == S_FALSE;
}

template <class Body>
void OnNewThread(Body body)
{
    TestThread thread(body);
    thread.Join();
}

}  // namespace

TEST(ComInitScope, InitialisesForItsLifeAndUndoesIt)
{
    OnNewThread([] {
        {
            const ComInitScope com;
            EXPECT_TRUE(IsComInitialised(COINIT_APARTMENTTHREADED));
        }
        EXPECT_FALSE(IsComInitialised(COINIT_APARTMENTTHREADED));
    });
}

TEST(ComInitScope, LeavesAnotherApartmentAsItFoundIt)
{
    OnNewThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            // A single-threaded apartment cannot be entered here: the initialise fails.
            const ComInitScope com;
        }
        EXPECT_TRUE(IsComInitialised(COINIT_MULTITHREADED)) << "the failed scope uninitialised the thread's own COM";
        CoUninitialize();
    });
}
