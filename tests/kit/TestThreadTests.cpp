#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/Error.h"
#include "tests/support/TestThread.h"

namespace {

// What a thread of a test throws is a failure of the test with its message, and the
// test program goes on.
TEST(TestThread, TurnsAnExceptionIntoAFailureWithItsMessage)
{
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        TestThread([] { throw std::runtime_error("a console program did not start"); }).Join(),
        "a console program did not start");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(TestThread([] { throw CError(L"Ключ не найден", L"Registry"); }).Join(),
                                           "Ключ не найден");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(TestThread([] { throw 42; }).Join(), "unknown type");
}

}  // namespace
