// A response and a right response as text suited to the question's kind, for the review
// of mistakes, the journal and the printed page alike, and the points of a run as the
// learner reads them. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/QuestionKinds.h"

// labels: each answer's text in the file's order, or its picture's name where it has no
// text. Several answers: «Окунь; Щука»; a typed answer as typed; a matching: «Кит →
// млекопитающее; Окунь → —»; an order by the learner's places: «1. …; 2. …», an item
// given no place last, after «—.». Empty when nothing was given.
std::wstring GivenResponseText(const RightResponse& right, const GivenResponse& given,
                               const std::vector<std::wstring>& labels);
// The same forms for what the question takes as right; of a typed question its first
// accepted answer («3 ± 0,5», «от 1 до 5» for a number).
std::wstring RightResponseText(const RightResponse& right, const std::vector<std::wstring>& labels);

// Points rounded to at most one decimal, with the decimal comma: «17,5», «17».
std::wstring PointsNumberText(double points);
// «Баллы: 17,5 из 20».
std::wstring ComposePointsSentence(double earned, std::int32_t maxPoints);
