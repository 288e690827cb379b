// The catalogue of tests: the test files of the tests folder, in the order the
// directory search returns them, and each test's path by name.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class TestsManager {
public:
    // Searches the tests folder anew; raises a CError with source "TestsManager".
    void Refresh();
    bool GetFirst(std::wstring& name);
    bool GetNext(std::wstring& name);
    // Both references stay valid until the next Refresh.
    const std::wstring& GetName(std::size_t index) const;
    const std::wstring& GetPath(const std::wstring& name) const;

    std::vector<std::wstring> Names;
    std::map<std::wstring, std::wstring> Paths;
    // Index of the next name to hand out; Names.size() is the end.
    std::size_t Cursor = 0;

private:
    void Scan();
};
