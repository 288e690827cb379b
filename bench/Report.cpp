#include "bench/Report.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace {

constexpr double kLinearAllowance = 1.1;
constexpr std::size_t kColumnGap = 2;

// Each column's header beside the cell it shows.
struct Column {
    const wchar_t* header;
    std::wstring BenchRow::*cell;
};

constexpr std::array<Column, 7> kColumns = {{
    {L"Section", &BenchRow::section},
    {L"Measure", &BenchRow::measure},
    {L"Figure", &BenchRow::figure},
    {L"Reference", &BenchRow::reference},
    {L"Relation", &BenchRow::relation},
    {L"Goal", &BenchRow::goal},
    {L"Verdict", &BenchRow::verdict},
}};

using Cells = std::array<std::wstring, kColumns.size()>;
using Widths = std::array<std::size_t, kColumns.size()>;

Cells CellsOf(const BenchRow& row)
{
    Cells cells;
    for (std::size_t column = 0; column < kColumns.size(); ++column)
        cells[column] = row.*kColumns[column].cell;
    return cells;
}

Cells HeaderCells()
{
    Cells cells;
    for (std::size_t column = 0; column < kColumns.size(); ++column)
        cells[column] = kColumns[column].header;
    return cells;
}

std::wstring ComposeLine(const Cells& cells, const Widths& widths)
{
    std::wstring line;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        line += cells[column];
        if (column + 1 < cells.size())
            line.append(widths[column] - cells[column].size() + kColumnGap, L' ');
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
    // Working from the right keeps the places still to come unshifted: 1234567 becomes 1234,567 at
    // position 7 and 1,234,567 at position 4.
    for (std::size_t position = digits.size(); position > 3; position -= 3)
        digits.insert(position - 3, 1, L',');
    // The sign goes on last, or -123 would be grouped as four characters.
    return value < 0 ? L"-" + digits : digits;
}

std::wstring Verdict(bool met) { return met ? L"met" : L"MISSED"; }

bool GrowthIsLinear(double growth, double workFactor) { return growth <= workFactor * kLinearAllowance; }

std::wstring LinearGoal(double workFactor)
{
    return L"linear: <= " + FormatFixed(workFactor * kLinearAllowance, 1) + L" x";
}

std::vector<BenchRow> GrowthRows(const std::vector<GrowthSize>& sizes, const std::vector<GrowthMeasure>& measures)
{
    std::vector<BenchRow> rows;
    for (std::size_t size = 1; size < sizes.size(); ++size) {
        const double workFactor = sizes[size].work / sizes[size - 1].work;
        for (const GrowthMeasure& measure : measures) {
            const Series& smaller = measure.bySize[size - 1];
            const Series& larger = measure.bySize[size];
            const double growth = MedianRatio(larger, smaller);
            rows.push_back({
                .measure = measure.measure + L" " + sizes[size].name + L" growth",
                .figure = FormatFixed(Median(larger), 1) + L" ms",
                .reference = sizes[size - 1].name + L": " + FormatFixed(Median(smaller), 1) + L" ms",
                .relation = FormatFixed(growth, 2) + L" x for " + FormatFixed(workFactor, 0) + L" x the work",
                .goal = LinearGoal(workFactor),
                .verdict = measure.measured ? Verdict(GrowthIsLinear(growth, workFactor))
                                            : L"FAILED: a run of some size failed",
            });
        }
    }
    return rows;
}

void Append(std::vector<BenchRow>& rows, std::vector<BenchRow> more)
{
    for (BenchRow& row : more)
        rows.push_back(std::move(row));
}

std::wstring ComposeTable(const std::vector<BenchRow>& rows)
{
    Widths widths = {};
    auto widen = [&widths](const Cells& cells) {
        for (std::size_t column = 0; column < cells.size(); ++column)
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
