// TEMPORARY until the shared names land in model/TestFileRules.h.
#pragma once

#include <optional>
#include <string>

#include "model/QuestionKinds.h"

inline constexpr wchar_t kKindAttribute[] = L"Kind";
inline constexpr wchar_t kPointsAttribute[] = L"Points";
inline constexpr wchar_t kSectionAttribute[] = L"Section";
inline constexpr wchar_t kRightAttribute[] = L"Right";
inline constexpr wchar_t kWeightAttribute[] = L"Weight";
inline constexpr wchar_t kValueAttribute[] = L"Value";
inline constexpr wchar_t kToleranceAttribute[] = L"Tolerance";
inline constexpr wchar_t kMinAttribute[] = L"Min";
inline constexpr wchar_t kMaxAttribute[] = L"Max";
inline constexpr wchar_t kMatchAttribute[] = L"Match";
inline constexpr wchar_t kSectionElement[] = L"Section";
inline constexpr wchar_t kCountAttribute[] = L"Count";

// Single's name is the empty string, so a caller cannot tell it from an unknown kind by the name
// alone. KindNamed compares against these names, which keeps writing and reading in step.
inline const wchar_t* KindName(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Single: return L"";
    case QuestionKind::Multiple: return L"Multiple";
    case QuestionKind::Text: return L"Text";
    case QuestionKind::Number: return L"Number";
    case QuestionKind::Matching: return L"Matching";
    case QuestionKind::Order: return L"Order";
    }
    // Reached only by a value that matches no case above; it then reads like Single.
    return L"";
}

// The match is exact and case-sensitive: L"Text" gives Text, L"text" gives nothing. An empty name
// gives nothing too, since Single is left out of the list.
inline std::optional<QuestionKind> KindNamed(const std::wstring& name)
{
    // A new kind needs a place in this list as well as a case in KindName, or its name is not
    // recognised.
    for (const QuestionKind kind : {QuestionKind::Multiple, QuestionKind::Text, QuestionKind::Number,
                                    QuestionKind::Matching, QuestionKind::Order}) {
        if (name == KindName(kind))
            return kind;
    }
    return std::nullopt;
}
