// The benchmark's table: one row per figure, each beside its reference from the same
// run, with the goal it is held to and whether it met it.
#pragma once

#include <string>
#include <vector>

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

// The growth row of a measure from one size to the next; `measured` is false when a
// run of either size failed, and the growth then means nothing.
BenchRow GrowthRow(const std::wstring& section, const std::wstring& measure, double smallerMs, double largerMs,
                   const std::wstring& smallerSize, double workFactor, bool measured);

// Columns padded to their widest cell, under a header line.
std::wstring ComposeTable(const std::vector<BenchRow>& rows);
