/*
 * Reads a report's table as chart data: a label for each row, a number or a gap for each value,
 * and the unit of the value axis. The functions keep no state and work from the cells' text.
 * categoryLabel relies on monthlyTable to choose the kind of label, and axisTitle on percentAxis
 * to choose the unit.
 */
#include "pdfwriter/chart.h"
#include "common/decimal.h"

namespace pw {

using doc::trimmed;

bool monthlyTable(const doc::Report& r) { return r.heads.size() > 1 && r.heads[0] == "YEAR" && r.heads[1] == "MONTH"; }

std::string monthLabel(const doc::Cell& year, const doc::Cell& month) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    double m = 0;
    // The range is tested before the cast, and only a whole 1 to 12 becomes an index: 3 gives
    // kMonths[2], "Mar". Other text is returned without the year.
    if (!month.number || !decimalValue(month.text, m) || m < 1 || m > 12 || m != static_cast<int>(m))
        return trimmed(month.text);
    return std::string(kMonths[static_cast<int>(m) - 1]) + " " + trimmed(year.text);
}

bool percentAxis(const doc::Report& r, const doc::Chart& c) {
    // The first numeric cell found decides for the whole chart.
    for (const auto& cells : r.rows)
        for (int s : c.series)
            if (s >= 0 && static_cast<size_t>(s) < cells.size() && cells[static_cast<size_t>(s)].number)
                return cells[static_cast<size_t>(s)].format.find('%') != std::string::npos;
    return false;
}

std::string axisTitle(const doc::Report& r, const doc::Chart& c) {
    const bool percent = percentAxis(r, c);
    const std::string unit = percent ? " (%)" : " ($)";
    if (c.series.size() == 1 && c.series[0] >= 0 && static_cast<size_t>(c.series[0]) < r.heads.size())
        return r.heads[static_cast<size_t>(c.series[0])] + unit;
    return (percent ? "RATE" : "AMOUNT") + unit;
}

std::string categoryLabel(const doc::Report& r, const std::vector<doc::Cell>& row) {
    if (monthlyTable(r) && row.size() > 1) return monthLabel(row[0], row[1]);
    return row.empty() ? std::string() : trimmed(row[0].text);
}

std::vector<std::optional<double>> seriesValues(const doc::Report& r, int column) {
    std::vector<std::optional<double>> out;
    out.reserve(r.rows.size());
    // Every row adds one entry, so index i stays row i.
    for (const auto& cells : r.rows) {
        double v = 0;
        if (column >= 0 && static_cast<size_t>(column) < cells.size() && cells[static_cast<size_t>(column)].number &&
            decimalValue(cells[static_cast<size_t>(column)].text, v))
            out.emplace_back(v);
        else
            out.emplace_back();
    }
    return out;
}

}  // namespace pw
