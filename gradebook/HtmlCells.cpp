/*
 * Turns single values into the page's UTF-8: escaped text, numbers, shares with a bar, and the
 * tags that begin a row or end a table. The functions build on each other, counts ending in
 * AppendNumber and bars in AppendShareBar, so a change to one of these shows in the tables of
 * several sections.
 */
#include "gradebook/HtmlParts.h"

#include <algorithm>

#include "gradebook/Report.h"
#include "model/ResponseTexts.h"

namespace {

const char kTableEnd[] = "</tbody>\n</table>\n";

}  // namespace

const char kNoValue[] = "—";

void AppendEscaped(Utf8Out& page, const std::wstring& text) { page.Bytes(EscapeHtml(text)); }

void AppendNumber(Utf8Out& page, std::int64_t value) { page.Number(value); }

void AppendCount(Utf8Out& page, std::size_t value) { AppendNumber(page, static_cast<std::int64_t>(value)); }

void AppendRightOf(Utf8Out& page, std::int64_t right, std::int64_t questions)
{
    AppendNumber(page, right);
    page.Bytes(" из ");
    AppendNumber(page, questions);
}

void AppendPointsOf(Utf8Out& page, double points, std::int32_t maxPoints)
{
    page.Text(PointsNumberText(points));
    page.Bytes(" из ");
    AppendNumber(page, maxPoints);
}

void AppendPercent(Utf8Out& page, std::int64_t percent)
{
    AppendNumber(page, percent);
    // The no-break space keeps the number and its sign on one line in narrow cells.
    page.Bytes("\u00A0%");
}

void AppendPercentOrNone(Utf8Out& page, std::optional<std::int64_t> percent)
{
    if (percent)
        AppendPercent(page, *percent);
    else
        page.Bytes(kNoValue);
}

void AppendShare(Utf8Out& page, std::int64_t right, std::int64_t questions)
{
    AppendShareBar(page, PercentOfRight(right, questions));
}

void AppendShareBar(Utf8Out& page, std::optional<std::int64_t> percent)
{
    if (!percent) {
        page.Bytes(kNoValue);
        return;
    }
    page.Bytes("<span class=\"bar\"><span style=\"width: ");
    // Clamping affects the bar's width alone; the number after it is printed as it is, so 120
    // draws a full bar and reads 120 %.
    AppendNumber(page, std::clamp<std::int64_t>(*percent, 0, 100));
    page.Bytes("%\"></span></span>");
    AppendPercent(page, *percent);
}

void AppendCountOf(Utf8Out& page, std::size_t part, std::size_t whole)
{
    AppendRightOf(page, static_cast<std::int64_t>(part), static_cast<std::int64_t>(whole));
}

// Leaves the second cell open: the caller writes its content and closes the cell and the row.
void AppendLearnerCell(Utf8Out& page, const std::string& escapedLearner)
{
    page.Bytes("<tr><td>");
    page.Bytes(escapedLearner);
    page.Bytes("</td><td>");
}

void AppendTextOrNone(Utf8Out& page, const std::string& text)
{
    page.Bytes(text.empty() ? std::string_view(kNoValue) : std::string_view(text));
}

void AppendTableEnd(Utf8Out& page) { page.Bytes(kTableEnd); }
