#pragma once
// A PDF page of one report's charts, drawn as lines and fills in black and
// greys so that it prints as well on a black-and-white printer.
#include <hpdf.h>

#include <string>
#include <vector>

#include "platform/printing/document.h"

namespace pw {

struct PdfFonts {
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
};

// A report that has a table and a chart of it gets a chart page.
bool hasChartPage(const doc::Report& r);

// Adds the page: the report's heading as its title, then each chart with
// its title, titled axes (money or percent on the values), grid and legend.
void addChartPage(HPDF_Doc pdf, Paper paper, const doc::Report& r, const PdfFonts& fonts);

// Steps of a value axis from `low` to `high`: round numbers, about five of
// them, taking in 0.
std::vector<double> axisSteps(double low, double high);

// A value axis label: "$50,000", "-$1,250", "12.5%".
std::string axisLabel(double v, double step, bool percent);

}  // namespace pw
