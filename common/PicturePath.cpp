#include "common/PicturePath.h"

#include <algorithm>

namespace {

// Windows drops trailing dots and spaces from a path part, so a part of dots and spaces
// alone is not what it looks like: with two dots in it, it is taken as a parent step.
bool IsParentReference(const std::wstring& part)
{
    return part.find_first_not_of(L". ") == std::wstring::npos && std::count(part.begin(), part.end(), L'.') >= 2;
}

}  // namespace

bool IsPathInsideTestsFolder(const std::wstring& relativePath)
{
    // A colon names a drive or a file stream; both lead away from the plain file.
    if (relativePath.find(L':') != std::wstring::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = relativePath.find_first_of(L"\\/", start);
        if (IsParentReference(relativePath.substr(start, end - start)))
            return false;
        if (end == std::wstring::npos)
            return true;
        start = end + 1;
    }
}
