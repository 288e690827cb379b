// The files the teacher opened or saved last, the latest first, for the "Файл" menu,
// kept for the user between runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kRecentFilesShown = 5;

// The list with the path first, once (names compared as the file system does), and no
// more than kRecentFilesShown long.
std::vector<std::wstring> WithRecentFile(const std::vector<std::wstring>& recent, const std::wstring& path);

// The menu item of the file at that place: its number as the mnemonic and its path.
std::wstring RecentFileItem(std::size_t place, const std::wstring& path);

// The list as kept for the user; empty when none was kept.
std::vector<std::wstring> ReadRecentFiles();
void WriteRecentFiles(const std::vector<std::wstring>& recent);
