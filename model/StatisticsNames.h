// The names of the statistics file: the elements and attributes of its text, and the
// names of the file, of the file set aside when it cannot be read, and of the lock its
// saves take. One function composes each file name and one recognises it, for Examdesk
// that writes them and for the gradebook that reads them.
#pragma once

#include <string>

// The root holds one element per test; a test's runs are its children.
inline constexpr wchar_t kStatisticsElement[] = L"Statistics";
inline constexpr wchar_t kStatisticsTestElement[] = L"Test";
inline constexpr wchar_t kRunElement[] = L"Try";
// Of a test.
inline constexpr wchar_t kTestNameAttribute[] = L"Name";
inline constexpr wchar_t kQuestionNumberAttribute[] = L"QuestionNumber";
// Of a run.
inline constexpr wchar_t kRightAnswersAttribute[] = L"RightAnswers";
inline constexpr wchar_t kDateAttribute[] = L"Date";
inline constexpr wchar_t kSecondsAttribute[] = L"Seconds";
inline constexpr wchar_t kAnswersAttribute[] = L"Answers";
inline constexpr wchar_t kLeftAttribute[] = L"Left";
// Of a run with a question of another kind than single choice: what was given to each
// question, one entry per pair of its answers.
inline constexpr wchar_t kResponsesAttribute[] = L"Responses";
// Of a run of a test that counts points: the points earned and the asked questions' total.
inline constexpr wchar_t kEarnedPointsAttribute[] = L"Points";
inline constexpr wchar_t kMaxPointsAttribute[] = L"MaxPoints";

// The file name of the user's statistics: the name with ".res".
std::wstring StatisticsFileName(const std::wstring& userName);
// True for a file name that ends in ".res" in any letter case, after a name.
bool IsStatisticsFileName(const std::wstring& fileName);
// The pattern a folder search finds the statistics files by, before IsStatisticsFileName
// picks them.
std::wstring StatisticsFilePattern();
// The learner a statistics file belongs to: its name without ".res".
std::wstring LearnerNameOf(const std::wstring& fileName);

// The name under which an unreadable statistics file is set aside: attempt 1 gives
// "<path>.unreadable", later attempts "<path>.unreadable-<attempt>".
std::wstring UnreadableFileName(const std::wstring& path, int attempt);
// True for the name Examdesk gives a statistics file it set aside: "<name>.res.unreadable",
// or "<name>.res.unreadable-<number>" for a later one, in any letter case.
bool IsSetAsideFileName(const std::wstring& fileName);
// The pattern a folder search finds the set-aside files by, before IsSetAsideFileName
// picks them.
std::wstring SetAsideFilePattern();

// The lock the saves of a statistics file take: its path with ".lck" in place of
// ".res", as long as the path itself, so that it can be made wherever the file can.
std::wstring StatisticsLockName(const std::wstring& path);
