#pragma once
// What a chart of a report shows, for the workbook's charts and the PDF's
// chart pages alike.
#include <optional>
#include <string>
#include <vector>

#include "platform/printing/document.h"

namespace pw {

// A table of months under their year (YEAR, MONTH, ...).
bool monthlyTable(const doc::Report& r);
// A month of such a table as a label: "Mar 1992".
std::string monthLabel(const doc::Cell& year, const doc::Cell& month);
// The series are rates, not amounts: the table shows them with "%".
bool percentAxis(const doc::Report& r, const doc::Chart& c);
// The value axis's title: the one series' head, or what they all are, and
// the unit: "BALANCE DUE ($)".
std::string axisTitle(const doc::Report& r, const doc::Chart& c);
// A row's label on the category axis: the month and year of a monthly
// table, else its first cell as the text shows it.
std::string categoryLabel(const doc::Report& r, const std::vector<doc::Cell>& row);
// A series' values down the table; no value where a row shows none.
std::vector<std::optional<double>> seriesValues(const doc::Report& r, int column);

}  // namespace pw
