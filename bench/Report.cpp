#include "bench/Report.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace {

constexpr double LinearAllowance = 1.1;
constexpr std::size_t ColumnCount = 7;
constexpr std::size_t ColumnGap = 2;

using Cells = std::array<std::wstring, ColumnCount>;

Cells CellsOf(const BenchRow& row)
{
    return {row.section, row.measure, row.figure, row.reference, row.relation, row.goal, row.verdict};
}

const Cells& HeaderCells()
{
    static const Cells header = {L"Section", L"Measure", L"Figure", L"Reference", L"Relation", L"Goal", L"Verdict"};
    return header;
}

std::wstring ComposeLine(const Cells& cells, const std::array<std::size_t, ColumnCount>& widths)
{
    std::wstring line;
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        line += cells[column];
        if (column + 1 < ColumnCount)
            line.append(widths[column] - cells[column].size() + ColumnGap, L' ');
    }
    line.erase(line.find_last_not_of(L' ') + 1);
    return line + L"\n";
}

}  // namespace

std::wstring FormatFixed(double value, int decimals)
{
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"%.*f", decimals, value);
    return text;
}

std::wstring FormatCount(long long value)
{
    std::wstring digits = std::to_wstring(value < 0 ? -value : value);
    for (std::size_t position = digits.size(); position > 3; position -= 3)
        digits.insert(position - 3, 1, L',');
    return value < 0 ? L"-" + digits : digits;
}

std::wstring Verdict(bool met) { return met ? L"met" : L"MISSED"; }

bool GrowthIsLinear(double growth, double workFactor) { return growth <= workFactor * LinearAllowance; }

std::wstring LinearGoal(double workFactor)
{
    return L"linear: <= " + FormatFixed(workFactor * LinearAllowance, 1) + L" x";
}

BenchRow GrowthRow(const std::wstring& section, const std::wstring& measure, double smallerMs, double largerMs,
                   const std::wstring& smallerSize, double workFactor, bool measured)
{
    const double growth = smallerMs > 0.0 ? largerMs / smallerMs : 0.0;
    return {section,
            measure + L" growth",
            FormatFixed(largerMs, 1) + L" ms",
            smallerSize + L": " + FormatFixed(smallerMs, 1) + L" ms",
            FormatFixed(growth, 2) + L" x for " + FormatFixed(workFactor, 0) + L" x the work",
            LinearGoal(workFactor),
            measured ? Verdict(GrowthIsLinear(growth, workFactor)) : L"FAILED: a run of either size failed"};
}

std::wstring ComposeTable(const std::vector<BenchRow>& rows)
{
    std::array<std::size_t, ColumnCount> widths = {};
    auto widen = [&widths](const Cells& cells) {
        for (std::size_t column = 0; column < ColumnCount; ++column)
            widths[column] = std::max(widths[column], cells[column].size());
    };
    widen(HeaderCells());
    for (const BenchRow& row : rows)
        widen(CellsOf(row));

    std::wstring table = ComposeLine(HeaderCells(), widths);
    for (const BenchRow& row : rows)
        table += ComposeLine(CellsOf(row), widths);
    return table;
}
