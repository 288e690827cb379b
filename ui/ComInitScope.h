// COM in a single-threaded apartment for the life of the scope.
#pragma once

class ComInitScope {
public:
    // A failure is not reported: without COM only the loading of test files fails, and
    // that reports itself.
    ComInitScope();
    ~ComInitScope();
    ComInitScope(const ComInitScope&) = delete;
    ComInitScope& operator=(const ComInitScope&) = delete;
};
