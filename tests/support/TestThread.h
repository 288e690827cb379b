// A thread of a test. An exception that would leave its body is caught there and becomes
// a failure of the running test, with its message, and the thread ends: an exception
// leaving a thread would end the whole test program through std::terminate, its results
// unwritten.
#pragma once

#include <functional>
#include <thread>

class TestThread {
public:
    explicit TestThread(std::function<void()> body);
    // Joins the thread when it was not joined.
    ~TestThread();
    TestThread(TestThread&&) = default;
    TestThread& operator=(TestThread&&) = delete;

    void Join();

private:
    std::thread m_thread;
};
