// The attributes of the kinds of question, as the editor writes them.
#pragma once

inline constexpr wchar_t kKindAttribute[] = L"Kind";
inline constexpr wchar_t kPointsAttribute[] = L"Points";
inline constexpr wchar_t kRightAttribute[] = L"Right";
inline constexpr wchar_t kMatchAttribute[] = L"Match";
inline constexpr wchar_t kValueAttribute[] = L"Value";
inline constexpr wchar_t kToleranceAttribute[] = L"Tolerance";
inline constexpr wchar_t kMinAttribute[] = L"Min";
inline constexpr wchar_t kMaxAttribute[] = L"Max";
inline constexpr wchar_t kWeightAttribute[] = L"Weight";
