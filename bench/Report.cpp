/*
 * Turns measured series into rows and rows into an aligned text table. GrowthRows sets each size
 * against the one before it, and the limit it judges by and the goal it prints both come from
 * LinearAllowance. ComposeTable goes through the rows twice, first to find the column widths and
 * then to write the lines.
 */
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
    // Cells are matched to titles by position alone, so this order must stay that of HeaderCells.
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
        // The subtraction is unsigned: a width below the cell's size would wrap to a huge count,
        // so the widths must already cover every line written. The last column needs no padding.
        if (column + 1 < ColumnCount)
            line.append(widths[column] - cells[column].size() + ColumnGap, L' ');
    }
    // Empty closing cells, such as a missing verdict, leave only padding, which is cut here. On a
    // line of nothing but spaces the search gives npos, and npos + 1 is 0, so the whole line is
    // erased.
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
    // Working from the right keeps the places still to come unshifted: 1234567 becomes 1234,567 at
    // position 7 and 1,234,567 at position 4.
    for (std::size_t position = digits.size(); position > 3; position -= 3)
        digits.insert(position - 3, 1, L',');
    // The sign goes on last, or -123 would be grouped as four characters.
    return value < 0 ? L"-" + digits : digits;
}

std::wstring Verdict(bool met) { return met ? L"met" : L"MISSED"; }

bool GrowthIsLinear(double growth, double workFactor) { return growth <= workFactor * LinearAllowance; }

std::wstring LinearGoal(double workFactor)
{
    return L"linear: <= " + FormatFixed(workFactor * LinearAllowance, 1) + L" x";
}

std::vector<BenchRow> GrowthRows(const std::wstring& section, const std::vector<GrowthSize>& sizes,
                                 const std::vector<GrowthMeasure>& measures)
{
    std::vector<BenchRow> rows;
    // The first size has no predecessor, so fewer than two sizes give no rows. Each measure needs
    // a series for every size, as bySize is indexed unchecked.
    for (std::size_t size = 1; size < sizes.size(); ++size) {
        const double workFactor = sizes[size].work / sizes[size - 1].work;
        for (const GrowthMeasure& measure : measures) {
            const Series& smaller = measure.bySize[size - 1];
            const Series& larger = measure.bySize[size];
            // This need not equal the quotient of the two medians printed in the same row.
            const double growth = MedianRatio(larger, smaller);
            rows.push_back({section,
                            measure.measure + L" " + sizes[size].name + L" growth",
                            FormatFixed(Median(larger), 1) + L" ms",
                            sizes[size - 1].name + L": " + FormatFixed(Median(smaller), 1) + L" ms",
                            FormatFixed(growth, 2) + L" x for " + FormatFixed(workFactor, 0) + L" x the work",
                            LinearGoal(workFactor),
                            measure.measured ? Verdict(GrowthIsLinear(growth, workFactor))
                                             : L"FAILED: a run of some size failed"});
        }
    }
    return rows;
}

std::wstring ComposeTable(const std::vector<BenchRow>& rows)
{
    std::array<std::size_t, ColumnCount> widths = {};
    auto widen = [&widths](const Cells& cells) {
        for (std::size_t column = 0; column < ColumnCount; ++column)
            widths[column] = std::max(widths[column], cells[column].size());
    };
    // The titles count towards the widths too, so a column of short cells still fits its heading.
    widen(HeaderCells());
    for (const BenchRow& row : rows)
        widen(CellsOf(row));

    std::wstring table = ComposeLine(HeaderCells(), widths);
    for (const BenchRow& row : rows)
        table += ComposeLine(CellsOf(row), widths);
    return table;
}
