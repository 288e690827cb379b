// The benchmark's table: one row per figure, each beside its reference from the same
// run, with the goal it is held to and whether it met it.
#pragma once

#include <string>
#include <vector>

#include "bench/Rounds.h"

// A row's cells by name; a bench function leaves `section` empty, and the program fills
// it in from the section that made the row.
struct BenchRow {
    std::wstring section;
    std::wstring measure;
    std::wstring figure;
    std::wstring reference;
    // The figure against its reference: a ratio or a growth.
    std::wstring relation;
    std::wstring goal;
    // "met", "MISSED", "FAILED: <why>", or empty for a row without a goal.
    std::wstring verdict;
};

std::wstring FormatFixed(double value, int decimals);
std::wstring FormatCount(long long value);

std::wstring Verdict(bool met);

// Ten times the work may cost at most about eleven times the time.
bool GrowthIsLinear(double growth, double workFactor);
std::wstring LinearGoal(double workFactor);

// One size of a growth series: the work it holds, and its name in the table.
struct GrowthSize {
    double work = 0.0;
    std::wstring name;
};

// A measure's times at every size of a growth series, in the sizes' order, all from the
// same rounds; `measured` is false when a run of any size failed, and a growth then
// means nothing.
struct GrowthMeasure {
    std::wstring measure;
    std::vector<Series> bySize;
    bool measured = true;
};

// For each step from one size to the next, a row per measure. The growth is the median
// of the per-round ratios of the two sizes' times, so that a round slowed by the machine
// moves both sizes and one slow round does not decide the verdict.
std::vector<BenchRow> GrowthRows(const std::vector<GrowthSize>& sizes, const std::vector<GrowthMeasure>& measures);

// The rows appended to the table's.
void Append(std::vector<BenchRow>& rows, std::vector<BenchRow> more);

// Columns padded to their widest cell, under a header line.
std::wstring ComposeTable(const std::vector<BenchRow>& rows);
