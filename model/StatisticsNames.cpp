/*
 * Composes and recognises the names from the same suffixes, so that both sides change together.
 * Recognising a set-aside file first drops its attempt number, then compares the double extension.
 */
#include "model/StatisticsNames.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Numbers.h"

namespace {

const std::wstring kStatisticsExtension = L".res";
const std::wstring kUnreadableTail = L".unreadable";
const std::wstring kLockExtension = L".lck";

// The number of a later set-aside file cut off: "-<digits>" at the end.
std::wstring WithoutAttempt(const std::wstring& fileName)
{
    // Only the last dash counts: "a-b.res.unreadable-2" loses just "-2".
    const std::size_t dash = fileName.rfind(L'-');
    // With nothing after the dash, the digit test below would pass on an empty range and the dash
    // would be cut off.
    if (dash == std::wstring::npos || dash + 1 == fileName.size())
        return fileName;
    const bool digits = std::all_of(fileName.begin() + static_cast<std::ptrdiff_t>(dash) + 1, fileName.end(),
                                    [](wchar_t unit) { return unit >= L'0' && unit <= L'9'; });
    return digits ? fileName.substr(0, dash) : fileName;
}

}  // namespace

std::wstring StatisticsFileName(const std::wstring& userName) { return userName + kStatisticsExtension; }

bool IsStatisticsFileName(const std::wstring& fileName) { return HasExtension(fileName, kStatisticsExtension); }

std::wstring StatisticsFilePattern() { return L"*" + kStatisticsExtension; }

std::wstring LearnerNameOf(const std::wstring& fileName)
{
    // A name without the extension comes back whole.
    return IsStatisticsFileName(fileName) ? fileName.substr(0, fileName.size() - kStatisticsExtension.size())
                                          : fileName;
}

std::wstring UnreadableFileName(const std::wstring& path, int attempt)
{
    const std::wstring aside = path + kUnreadableTail;
    return attempt == 1 ? aside : aside + L"-" + IntToText(attempt, 10);
}

bool IsSetAsideFileName(const std::wstring& fileName)
{
    return HasExtension(WithoutAttempt(fileName), kStatisticsExtension + kUnreadableTail);
}

std::wstring SetAsideFilePattern() { return L"*" + kStatisticsExtension + kUnreadableTail + L"*"; }

std::wstring StatisticsLockName(const std::wstring& path)
{
    // The last four characters are replaced without a check, so the path must be a statistics
    // file's. For a shorter path the unsigned subtraction would wrap, hence the zero.
    const std::size_t extension = kStatisticsExtension.size();
    return path.substr(0, path.size() >= extension ? path.size() - extension : 0) + kLockExtension;
}
