/*
 * Runs a test's body on its own thread inside a wrapper with three handlers, so each failure
 * reports as much as the exception's type can tell.
 */
#include "tests/support/TestThread.h"

#include <gtest/gtest.h>

#include <exception>

#include "common/Error.h"
#include "common/TextEncoding.h"

namespace {

void RunReportingExceptions(const std::function<void()>& body)
{
    try {
        body();
    } catch (const CError& error) {
        ADD_FAILURE() << "a thread of the test raised: " << TextToUtf8(error.Message(), false);
    } catch (const std::exception& exception) {
        ADD_FAILURE() << "a thread of the test threw: " << exception.what();
    } catch (...) {
        ADD_FAILURE() << "a thread of the test threw an exception of an unknown type";
    }
}

}  // namespace

TestThread::TestThread(std::function<void()> body) : m_thread(RunReportingExceptions, std::move(body)) {}

TestThread::~TestThread() { Join(); }

void TestThread::Join()
{
    // False after an earlier Join or a move, when joining again would throw.
    if (m_thread.joinable())
        m_thread.join();
}
