// The reports' files replaced on threads of their own while the caller composes the
// next: each file's pieces written into its replacement in the order given, then the
// replacement flushed to the disk and moved into place (FileReplacement), several files
// at once. Composing a page and writing one cost about the same, and most of a file's
// replacing is the wait for the disk's flush, which the system serves for several files
// at once in about the time of one.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/WholeFile.h"

// The first failure of the work of several queues, which ends all of their work.
class SharedFailure {
public:
    void Keep(std::exception_ptr failure);
    bool Failed() const;
    void RaiseIfFailed() const;

private:
    mutable std::mutex m_lock;
    std::exception_ptr m_failure;
};

// Work done by threads of their own, taken in the order given (one thread does it in
// that order); at most `ahead` pieces wait at once, Give waits for room beyond. After a
// failure the work not yet begun is dropped.
class WorkQueue {
public:
    WorkQueue(std::size_t threads, std::size_t ahead, SharedFailure& failure);
    // Does the work given so far, failures unsaid, and ends the threads.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Raises the first failure of any queue sharing it instead of taking the work.
    void Give(std::function<void()> work);
    // Returns once the work given is done; raises the first failure.
    void Wait();
    // Returns once the work given is done or dropped, failure or not.
    void Idle();

private:
    void Run() noexcept;

    const std::size_t m_ahead;
    SharedFailure& m_failure;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    std::size_t m_working = 0;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

class ReportFiles {
public:
    ReportFiles();
    // Every queue idle before any goes: a writing's work may wait for the others'.
    ~ReportFiles();
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;

    // The file at path is replaced by the pieces written after this, once Commit is
    // called. A failure of a file given before is raised here, as by Write and Commit;
    // the files not yet begun after a failure are never replaced.
    void Begin(const std::wstring& path);
    void Write(std::string_view bytes);
    void Commit();
    // As Commit, once every file given before is in place and `before` is done: for a
    // file that names the others.
    void CommitAfterTheOthers(std::function<void()> before);
    // Returns once every file given is in place; raises the first failure.
    void Wait();

private:
    // A file's writing, on a thread of its own: the file whose pieces it writes.
    struct Writing {
        explicit Writing(SharedFailure& failure) : queue(1, kPiecesAhead, failure) {}
        // The composing runs ahead of the disk by about a page, so that few pieces are
        // held at once.
        static constexpr std::size_t kPiecesAhead = 1;
        std::shared_ptr<FileReplacement> file;
        WorkQueue queue;
    };

    std::shared_ptr<std::string> SpareBuffer();
    Writing& Current() { return *m_writings[m_current]; }
    // On a writing's thread: its file, whose pieces are all written, given to the replacing.
    void GiveToReplacing(Writing& writing);

    SharedFailure m_failure;
    // The byte buffers of the pieces, given back once written, for the next: a fresh one
    // for every piece would cost the system a fault for every page of its memory.
    std::mutex m_buffersLock;
    std::vector<std::shared_ptr<std::string>> m_spareBuffers;
    // The writings give the replacing each file whose pieces are all written: the
    // replacing comes first, so that it ends after them. The files are written by the
    // writings in turn, one file each, its pieces in order.
    WorkQueue m_replacing;
    std::vector<std::unique_ptr<Writing>> m_writings;
    std::size_t m_current = 0;
};
