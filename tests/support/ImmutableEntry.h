// A real obstacle to writing that holds even for a process with every right, as Wine run
// as root is (it ignores read-only attributes and folder modes): the Linux file systems'
// immutable attribute, set and taken away with chattr. A folder so kept refuses new
// files and a file refuses to be opened for writing, as a read-only share would.
#pragma once

#include <string>

class ImmutableEntry {
public:
    // Sets the attribute on the file or folder and waits until it holds.
    explicit ImmutableEntry(const std::wstring& path);
    // Takes it away again and waits until the entry can be written.
    ~ImmutableEntry();
    ImmutableEntry(const ImmutableEntry&) = delete;
    ImmutableEntry& operator=(const ImmutableEntry&) = delete;

    // False when the attribute could not be set here (chattr missing, or the system
    // refused it): the entry is then as it was.
    bool Holds() const { return m_holds; }

private:
    std::wstring m_path;
    bool m_holds = false;
};
