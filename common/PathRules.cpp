#include "common/PathRules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/Files.h"

namespace {

// Windows drops trailing dots and spaces from a path part, so a part of dots and spaces
// alone is not what it looks like: with two dots in it, it is taken as a parent step.
bool IsParentReference(const std::wstring& part)
{
    return part.find_first_not_of(L". ") == std::wstring::npos && std::count(part.begin(), part.end(), L'.') >= 2;
}

const std::array<std::wstring_view, 33> kDeviceNames = {
    L"CON",    L"PRN",     L"AUX",    L"NUL",    L"CONIN$", L"CONOUT$", L"CLOCK$", L"COM0",   L"COM1",
    L"COM2",   L"COM3",    L"COM4",   L"COM5",   L"COM6",   L"COM7",    L"COM8",   L"COM9",   L"COM\u00B9",
    L"COM\u00B2", L"COM\u00B3", L"LPT0",   L"LPT1",   L"LPT2",   L"LPT3",    L"LPT4",   L"LPT5",   L"LPT6",
    L"LPT7",   L"LPT8",    L"LPT9",   L"LPT\u00B9", L"LPT\u00B2", L"LPT\u00B3",
};

// The part Windows takes for a device: up to the first dot, trailing spaces dropped.
std::wstring DeviceNamePart(const std::wstring& name)
{
    std::wstring part = name.substr(0, name.find(L'.'));
    part.erase(part.find_last_not_of(L' ') + 1);
    return part;
}

// True when `test` holds for a part of the path between its separators.
template <class Test>
bool AnyPart(const std::wstring& path, Test test)
{
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find_first_of(L"\\/", start);
        if (test(path.substr(start, end - start)))
            return true;
        if (end == std::wstring::npos)
            return false;
        start = end + 1;
    }
}

}  // namespace

bool IsPathInsideTestsFolder(const std::wstring& relativePath)
{
    // A colon names a drive or a file stream; both lead away from the plain file.
    return relativePath.find(L':') == std::wstring::npos && !AnyPart(relativePath, IsParentReference);
}

bool IsReservedDeviceName(const std::wstring& name)
{
    const std::wstring part = CaseFolded(DeviceNamePart(name));
    return std::find(kDeviceNames.begin(), kDeviceNames.end(), part) != kDeviceNames.end();
}

bool NamesDevice(const std::wstring& relativePath) { return AnyPart(relativePath, IsReservedDeviceName); }
