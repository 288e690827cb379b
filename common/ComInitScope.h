// COM in a single-threaded apartment for the life of the scope.
#pragma once

class ComInitScope {
public:
    // A failure is not reported: without COM only the reading of XML files fails, and
    // that reports itself with the file it was for.
    ComInitScope();
    // Uninitialises only what the constructor initialised: S_FALSE (COM was already
    // initialised on this thread) counts as success and is balanced too.
    ~ComInitScope();
    ComInitScope(const ComInitScope&) = delete;
    ComInitScope& operator=(const ComInitScope&) = delete;

private:
    bool m_initialised;
};
