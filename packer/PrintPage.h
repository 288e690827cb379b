// A test on paper: variants drawn as Examdesk draws a run, each with a line for the
// learner's name, class and date and room to answer every question, and the key of each
// variant on a sheet of its own. One web page in UTF-8 that needs no file beside it and
// holds no script, laid out for A4: each variant and each key begin a sheet, and no
// question is split between two.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/TestKeys.h"
#include "model/TestOptions.h"

// The questions a variant asks, in its order, each with its answers' order.
using PrintedVariant = std::vector<AskedQuestion>;

// count variants of the test, one after another from the engine, each drawn by the test's
// options as a run of Examdesk is.
std::vector<PrintedVariant> DrawVariants(const TestKey& test, std::size_t count, std::mt19937& engine);

// What the teacher is told when several variants came out all alike, none otherwise: a
// test that neither draws nor shuffles its questions and answers gives the same variant
// every time.
std::optional<std::wstring> AlikeVariantsWarning(const std::vector<PrintedVariant>& variants);

// The page of the variants, numbered from 1 in their order, then their keys.
std::string ComposePrintPage(const std::wstring& testName, const TestKey& test,
                             const std::vector<PrintedVariant>& variants);

// The lowest numbers of right answers, out of the questions a variant asks, that earn
// the marks 5, 4 and 3 by the test's marks, as Examdesk gives them at the end of a run.
// All answers right earn every mark.
std::array<std::int32_t, 3> LowestRightForMarks(const TestOptions::Marks& marks, std::int32_t questions);
// The same in whole points, out of the points of the questions a variant asks, by the
// share of points.
std::array<std::int32_t, 3> LowestPointsForMarks(const TestOptions::Marks& marks, std::int32_t maxPoints);
// Every run earns whole points: the test gives no part credit, and every accepted answer
// earns all of its question's points.
bool EarnsWholePoints(const TestKey& test);
