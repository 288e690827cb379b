/*
 * Writes report files in the background while the caller goes on composing. Begin, Write and
 * Commit, called in that order for each file, queue works on one of the writings, taken in
 * rotation; the finished file then passes to a second queue that commits it. A full queue makes
 * its giver wait. The first failure is kept in one shared place, after which remaining works are
 * dropped and waiting callers get the exception.
 */
#include "gradebook/ReportFiles.h"

#include <utility>

namespace {

// Files written at once.
constexpr std::size_t kWritingThreads = 2;
// Files flushed and moved into place at once, and waiting for it at most.
constexpr std::size_t kReplacingThreads = 4;
constexpr std::size_t kReplacementsAhead = 8;

}  // namespace

void SharedFailure::Keep(std::exception_ptr failure)
{
    const std::lock_guard lock(m_lock);
    if (!m_failure)
        m_failure = std::move(failure);
}

bool SharedFailure::Failed() const
{
    const std::lock_guard lock(m_lock);
    return static_cast<bool>(m_failure);
}

void SharedFailure::RaiseIfFailed() const
{
    std::exception_ptr failure;
    {
        const std::lock_guard lock(m_lock);
        // Copied rather than moved, so the failure stays kept and later calls raise it again.
        failure = m_failure;
    }
    if (failure)
        std::rethrow_exception(failure);
}

WorkQueue::WorkQueue(std::size_t threads, std::size_t ahead, SharedFailure& failure)
    : m_ahead(ahead), m_failure(failure)
{
    for (std::size_t thread = 0; thread < threads; ++thread)
        m_threads.emplace_back([this] { Run(); });
}

WorkQueue::~WorkQueue()
{
    {
        const std::lock_guard lock(m_lock);
        m_closing = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkQueue::Give(std::function<void()> work)
{
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_work.size() < m_ahead; });
        // Checked after the wait, as a work may fail meanwhile. The wait still ends after a
        // failure, because Run goes on removing works without running them.
        m_failure.RaiseIfFailed();
        m_work.push_back(std::move(work));
    }
    m_changed.notify_all();
}

void WorkQueue::Wait()
{
    Idle();
    m_failure.RaiseIfFailed();
}

void WorkQueue::Idle()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return m_work.empty() && m_working == 0; });
}

// No exception may end a thread: the first failure is kept for the composing thread.
void WorkQueue::Run() noexcept
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [&] { return m_closing || !m_work.empty(); });
        // Closing alone does not end the thread: works still queued are taken first.
        if (m_work.empty())
            return;
        std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        // Raised under the same lock as the removal, so Idle cannot find the queue empty and
        // nobody working while this work is pending.
        ++m_working;
        lock.unlock();
        m_changed.notify_all();
        // Works after a failure are skipped, among them writes to a file whose opening threw.
        if (!m_failure.Failed()) {
            try {
                work();
            } catch (...) {
                m_failure.Keep(std::current_exception());
            }
        }
        // The work's own objects go before the wait is over.
        work = nullptr;
        lock.lock();
        --m_working;
        m_changed.notify_all();
    }
}

ReportFiles::ReportFiles() : m_replacing(kReplacingThreads, kReplacementsAhead, m_failure)
{
    for (std::size_t writing = 0; writing < kWritingThreads; ++writing)
        m_writings.push_back(std::make_unique<Writing>(m_failure));
}

ReportFiles::~ReportFiles()
{
    // Idle is used because Wait could throw out of the destructor. The writings come first, as
    // their works still give files to m_replacing.
    for (const std::unique_ptr<Writing>& writing : m_writings)
        writing->queue.Idle();
    m_replacing.Idle();
}

void ReportFiles::Begin(const std::wstring& path)
{
    m_current = (m_current + 1) % m_writings.size();
    Writing& writing = Current();
    writing.queue.Give([&writing, path] { writing.file = std::make_shared<FileReplacement>(path); });
}

void ReportFiles::Write(std::string_view bytes)
{
    std::shared_ptr<std::string> buffer = SpareBuffer();
    // Copied because the work may run after this call has returned, when the caller's bytes may
    // have changed.
    buffer->assign(bytes);
    Writing& writing = Current();
    writing.queue.Give([this, &writing, buffer] {
        writing.file->Write(buffer->data(), static_cast<DWORD>(buffer->size()));
        const std::lock_guard lock(m_buffersLock);
        m_spareBuffers.push_back(buffer);
    });
}

void ReportFiles::Commit()
{
    Writing& writing = Current();
    writing.queue.Give([this, &writing] { GiveToReplacing(writing); });
}

// The others' files are all given to the replacing once their writings are done; this
// writing's own are, as they come in turn before this.
void ReportFiles::CommitAfterTheOthers(std::function<void()> before)
{
    Writing& writing = Current();
    writing.queue.Give([this, &writing, before = std::move(before)] {
        // Waits on the writing's own thread, not the caller's. No other writing may be doing the
        // same, since each would wait for the other to become idle. A kept failure makes Wait
        // throw, so before() and the commit are skipped.
        for (const std::unique_ptr<Writing>& other : m_writings) {
            if (other.get() != &writing)
                other->queue.Wait();
        }
        m_replacing.Wait();
        before();
        GiveToReplacing(writing);
    });
}

void ReportFiles::GiveToReplacing(Writing& writing)
{
    // Moving the pointer out frees the writing for its next Begin. It is a shared pointer because
    // std::function needs a copyable callable.
    m_replacing.Give([file = std::move(writing.file)] { file->Commit(); });
}

void ReportFiles::Wait()
{
    // The writings must finish first, since their works feed m_replacing.
    for (const std::unique_ptr<Writing>& writing : m_writings)
        writing->queue.Wait();
    m_replacing.Wait();
}

std::shared_ptr<std::string> ReportFiles::SpareBuffer()
{
    const std::lock_guard lock(m_buffersLock);
    if (m_spareBuffers.empty())
        return std::make_shared<std::string>();
    std::shared_ptr<std::string> buffer = std::move(m_spareBuffers.back());
    m_spareBuffers.pop_back();
    return buffer;
}
