/*
 * Draws a report's charts on one page added to a PDF, through libHaru. addChartPage writes the
 * title, divides the height below it into panels and has drawChart fill them from the top down.
 * drawChart takes its values and labels from the chart data functions, its scale from axisSteps
 * and its value labels from axisLabel. Grey levels, line width, dash and font belong to the page
 * and last until changed, so each drawing step sets what it needs first. Lengths are in points, 72
 * to the inch, and y grows upwards.
 */
#include "pdfwriter/chartpage.h"
#include "pdfwriter/chart.h"
#include "pdfwriter/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace pw {

namespace {

constexpr double kMargin = 54;  // three quarters of an inch all round
constexpr double kTitleSize = 13, kChartTitleSize = 11, kLabelSize = 8, kAxisTitleSize = 9;
constexpr double kGap = 24;               // between two charts
constexpr double kMostChartHeight = 330;  // a lone chart stays chart-shaped

// How each series is told apart without colour: black, a dashed mid grey,
// a dotted light grey; bars filled dark and light.
struct Style {
    // Grey runs from 0, black, to 1, white; this one is for lines, fill is for bars.
    double gray;
    double width;
    std::array<HPDF_UINT16, 2> dash;  // none when 0
    double fill;
};
constexpr std::array<Style, 3> kStyles{{{0, 1.8, {0, 0}, 0.15}, {0.45, 1.8, {5, 3}, 0.62}, {0.6, 1.4, {1, 2}, 0.85}}};

// A fourth or later series shares the last style instead of reading past the table.
const Style& styleOf(size_t k) { return kStyles[std::min(k, kStyles.size() - 1)]; }

// A solid line has to be set explicitly, or the dash of the series before would carry over.
void useStyle(HPDF_Page page, const Style& s) {
    HPDF_Page_SetGrayStroke(page, static_cast<HPDF_REAL>(s.gray));
    HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(s.width));
    if (s.dash[0] != 0) HPDF_Page_SetDash(page, s.dash.data(), 2, 0);
    else HPDF_Page_SetDash(page, nullptr, 0, 0);
}

// libHaru measures with the page's current font, so the font is set here and stays set afterwards.
double textWidth(HPDF_Page page, HPDF_Font font, double size, const std::string& s) {
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    return HPDF_Page_TextWidth(page, s.c_str());
}

// `s` is in the fonts' own set already.
void textAt(HPDF_Page page, HPDF_Font font, double size, double x, double y, const std::string& s) {
    // Text takes the current fill grey, which the caller must have set; y is the baseline.
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), s.c_str());
    HPDF_Page_EndText(page);
}

void centred(HPDF_Page page, HPDF_Font font, double size, double x, double y, const std::string& s) {
    textAt(page, font, size, x - textWidth(page, font, size, s) / 2, y, s);
}

// Upwards, centred on (x, y).
void upright(HPDF_Page page, HPDF_Font font, double size, double x, double y, const std::string& s) {
    // The matrix turns the text a quarter turn anticlockwise, so its length runs along y: a width
    // of 60 centred on 300 starts at 270 and ends at 330.
    const double w = textWidth(page, font, size, s);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    HPDF_Page_SetTextMatrix(page, 0, 1, -1, 0, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y - w / 2));
    HPDF_Page_ShowText(page, s.c_str());
    HPDF_Page_EndText(page);
}

void segment(HPDF_Page page, double x1, double y1, double x2, double y2) {
    HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1));
    HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2));
    HPDF_Page_Stroke(page);
}

// The fill grey stays as set here, so text drawn next needs its black set again.
void box(HPDF_Page page, double x, double y, double w, double h, double gray) {
    HPDF_Page_SetGrayFill(page, static_cast<HPDF_REAL>(gray));
    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), static_cast<HPDF_REAL>(w),
                        static_cast<HPDF_REAL>(h));
    HPDF_Page_Fill(page);
}

// The heading line with its runs of blanks shortened.
std::string titleOf(const std::string& heading) {
    // Blanks are only counted until the next other character, which drops them at both ends. A
    // single blank stays one, and a longer run becomes three.
    std::string out;
    size_t blanks = 0;
    for (char c : heading) {
        if (c == ' ') {
            ++blanks;
            continue;
        }
        if (!out.empty() && blanks > 0) out += blanks > 1 ? "   " : " ";
        blanks = 0;
        out += c;
    }
    return out;
}

struct Panel {
    double left, bottom, right, top;
};

void drawChart(HPDF_Page page, const doc::Report& r, const doc::Chart& c, const Panel& at, const PdfFonts& f) {
    const bool percent = percentAxis(r, c);
    std::vector<std::vector<std::optional<double>>> series;
    // Starting both at 0 keeps zero on the scale even when all values lie on one side of it, and
    // gives a chart without values a range to pass on.
    double low = 0, high = 0;
    for (int s : c.series) {
        series.push_back(seriesValues(r, s));
        for (const auto& v : series.back())
            if (v) {
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
    }
    const std::vector<double> steps = axisSteps(low, high);
    const double step = steps.size() > 1 ? steps[1] - steps[0] : 1;

    // The plot inside the panel: the chart's title above it, the value
    // labels and axis title to its left, the category labels, axis title
    // and legend below it.
    double labelWidth = 0;
    // The widest value label decides where the plot's left edge can be, so the labels are measured
    // before the plot is laid out.
    for (double v : steps)
        labelWidth = std::max(labelWidth, textWidth(page, f.regular, kLabelSize, axisLabel(v, step, percent)));
    // The plot's bottom lies 57 above the panel's: 3 * 8 + 9 + 24. Seen from the panel's bottom,
    // the legend then sits at 4, the axis title at 31 and the category labels at 45.
    const Panel plot{at.left + kAxisTitleSize + 10 + labelWidth, at.bottom + 3 * kLabelSize + kAxisTitleSize + 24,
                     at.right - 8, at.top - kChartTitleSize - 12};
    centred(page, f.bold, kChartTitleSize, (at.left + at.right) / 2, at.top - kChartTitleSize, winAnsi(c.title));
    const double height = plot.top - plot.bottom, width = plot.right - plot.left;
    // The first and last steps are the plot's edges. axisSteps gives at least two different steps,
    // so the divisor is not zero. With steps from 0 to 1000 and a height of 200, 250 lies 50 above
    // the bottom.
    auto yOf = [&](double v) { return plot.bottom + (v - steps.front()) / (steps.back() - steps.front()) * height; };

    // Grid and value labels.
    HPDF_Page_SetDash(page, nullptr, 0, 0);
    for (double v : steps) {
        const double y = yOf(v);
        HPDF_Page_SetGrayStroke(page, 0.82f);
        HPDF_Page_SetLineWidth(page, 0.5f);
        segment(page, plot.left, y, plot.right, y);
        const std::string label = axisLabel(v, step, percent);
        HPDF_Page_SetGrayFill(page, 0);
        // Right-aligned, ending 4 short of the axis; a third of the label size down brings the
        // digits about level with the grid line.
        textAt(page, f.regular, kLabelSize, plot.left - 4 - textWidth(page, f.regular, kLabelSize, label),
               y - kLabelSize / 3, label);
    }
    upright(page, f.bold, kAxisTitleSize, at.left + kAxisTitleSize, (plot.bottom + plot.top) / 2,
            winAnsi(axisTitle(r, c)));

    // Category labels, as many as fit: every n-th row, n a whole number of
    // the chart's label step (a year of months).
    const size_t n = r.rows.size();
    // Each row gets an equal band of the width; a table without rows counts as one to avoid
    // dividing by zero.
    const double band = width / static_cast<double>(std::max<size_t>(n, 1));
    const size_t unit = static_cast<size_t>(std::max(c.labelEvery, 1));
    double widest = 0;
    for (size_t i = 0; i < n; i += unit)
        widest = std::max(widest, textWidth(page, f.regular, kLabelSize, winAnsi(categoryLabel(r, r.rows[i]))));
    // Growing by whole units keeps the labels on the same month of the year. With a unit of 12, a
    // band of 1.5 and a widest label of 34, 12 and 24 rows give 18 and 36, under the 40 needed, so
    // every 36th row is labelled.
    size_t every = unit;
    while (static_cast<double>(every) * band < widest + 6) every += unit;
    HPDF_Page_SetGrayFill(page, 0);
    HPDF_Page_SetGrayStroke(page, 0);
    HPDF_Page_SetLineWidth(page, 0.6f);
    for (size_t i = 0; i < n; i += every) {
        const double x = plot.left + (static_cast<double>(i) + 0.5) * band;
        segment(page, x, plot.bottom, x, plot.bottom - 3);
        centred(page, f.regular, kLabelSize, x, plot.bottom - 4 - kLabelSize, winAnsi(categoryLabel(r, r.rows[i])));
    }
    const std::string xTitle = monthlyTable(r) ? "MONTH" : r.heads.empty() ? "" : r.heads[0];
    centred(page, f.bold, kAxisTitleSize, (plot.left + plot.right) / 2, plot.bottom - 2 * kLabelSize - 10,
            winAnsi(xTitle));

    // The series.
    for (size_t k = 0; k < series.size(); ++k) {
        const Style& s = styleOf(k);
        if (c.bars) {
            // The bars of a row share the middle 80% of its band. With a band of 50 and two
            // series, each bar is 20 wide and they start at 5 and 25.
            const double w = band * 0.8 / static_cast<double>(series.size());
            for (size_t i = 0; i < n; ++i) {
                if (!series[k][i]) continue;
                const double x = plot.left + static_cast<double>(i) * band + band * 0.1 + static_cast<double>(k) * w;
                // Bars grow from the zero line, not the plot's bottom, so a negative value hangs
                // below it; the minimum and the absolute difference keep the box's height
                // positive.
                const double y0 = yOf(0), y1 = yOf(*series[k][i]);
                box(page, x, std::min(y0, y1), w, std::fabs(y1 - y0), s.fill);
            }
            continue;
        }
        useStyle(page, s);
        // True while a path is open. A missing value strokes and ends the path, so the line shows
        // a gap instead of bridging it.
        bool drawing = false;
        for (size_t i = 0; i < n; ++i) {
            if (!series[k][i]) {
                if (drawing) HPDF_Page_Stroke(page);
                drawing = false;
                continue;
            }
            const auto x = static_cast<HPDF_REAL>(plot.left + (static_cast<double>(i) + 0.5) * band);
            const auto y = static_cast<HPDF_REAL>(yOf(*series[k][i]));
            if (drawing) HPDF_Page_LineTo(page, x, y);
            else HPDF_Page_MoveTo(page, x, y);
            drawing = true;
        }
        // A path that reaches the last row is still open and must be painted before the page's
        // settings change again.
        if (drawing) HPDF_Page_Stroke(page);
    }

    // Axes over the series.
    HPDF_Page_SetDash(page, nullptr, 0, 0);
    HPDF_Page_SetGrayStroke(page, 0);
    HPDF_Page_SetLineWidth(page, 0.8f);
    segment(page, plot.left, plot.bottom, plot.left, plot.top);
    // The category axis runs at zero. When the scale goes below zero, a second line closes the
    // plot at the bottom, where the category ticks are.
    segment(page, plot.left, yOf(0), plot.right, yOf(0));
    if (steps.front() < 0) segment(page, plot.left, plot.bottom, plot.right, plot.bottom);

    // The legend, centred on one line.
    std::vector<std::string> names;
    double legend = 0;
    for (int s : c.series) {
        // A column without a head still adds an empty name, so index k keeps picking the style its
        // series was drawn with.
        names.push_back(winAnsi(static_cast<size_t>(s) < r.heads.size() ? r.heads[static_cast<size_t>(s)] : ""));
        legend += 24 + textWidth(page, f.regular, kLabelSize, names.back()) + 14;
    }
    double x = (at.left + at.right - legend) / 2;
    const double y = at.bottom + 4;
    for (size_t k = 0; k < names.size(); ++k) {
        const Style& s = styleOf(k);
        if (c.bars) {
            box(page, x + 6, y - 1, 10, kLabelSize, s.fill);
        } else {
            useStyle(page, s);
            segment(page, x, y + kLabelSize / 3, x + 20, y + kLabelSize / 3);
        }
        HPDF_Page_SetGrayFill(page, 0);
        textAt(page, f.regular, kLabelSize, x + 24, y, names[k]);
        x += 24 + textWidth(page, f.regular, kLabelSize, names[k]) + 14;
    }
    HPDF_Page_SetDash(page, nullptr, 0, 0);
}

}  // namespace

// Finds round steps that cover low to high and zero, aiming at about five intervals. For 0 to 870
// the rough step is 174 and its power 100, so the step becomes 200 and the result runs from 0 to
// 1000.
std::vector<double> axisSteps(double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // An empty range would have no logarithm to take; it is widened to 1, giving steps of 0.2.
    if (high - low <= 0) high = low + 1;
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Stands when even 5 * power is too small: a rough step of 700 gives 1000.
    double step = power * 10;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    std::vector<double> out;
    // Rounding outwards puts the data inside the first and last steps: -120 to 300 with a step of
    // 100 runs from -200 to 300. Multiplying, not adding up, keeps rounding errors from building.
    for (double k = std::floor(low / step); k <= std::ceil(high / step); ++k) out.push_back(k * step);
    return out;
}

std::string axisLabel(double v, double step, bool percent) {
    int places = 0;
    // Uses the fewest decimals, up to four, that show the step exactly: 2500 needs none, 0.25
    // needs two.
    while (places < 4 && std::fabs(step * std::pow(10.0, places) - std::round(step * std::pow(10.0, places))) > 1e-6)
        ++places;
    char digits[64];
    // The sign is left off here so that grouping sees digits only and the minus can go before the
    // dollar sign.
    std::snprintf(digits, sizeof digits, "%.*f", places, std::fabs(v));
    std::string whole = digits, fraction;
    if (const size_t point = whole.find('.'); point != std::string::npos) {
        fraction = whole.substr(point);
        whole.resize(point);
    }
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 12500 becomes 12,500.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    // A value that rounds to zero loses its minus: with no decimals, -0.3 shows as $0, not -$0.
    const bool negative = v < 0 && std::fabs(v) >= 0.5 * std::pow(10.0, -places);
    if (percent) return (negative ? "-" : "") + grouped + fraction + "%";
    return (negative ? "-$" : "$") + grouped + fraction;
}

bool hasChartPage(const doc::Report& r) { return !r.charts.empty() && !r.rows.empty(); }

void addChartPage(HPDF_Doc pdf, Paper paper, const doc::Report& r, const PdfFonts& fonts) {
    HPDF_Page page = HPDF_AddPage(pdf);
    // The size comes before the width and height are read, since they follow from it.
    HPDF_Page_SetSize(page, paper == Paper::A4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
    const double width = HPDF_Page_GetWidth(page), height = HPDF_Page_GetHeight(page);
    HPDF_Page_SetGrayFill(page, 0);
    const std::string title = winAnsi(titleOf(r.heading.empty() ? r.name : r.heading));
    centred(page, fonts.bold, kTitleSize, width / 2, height - kMargin - kTitleSize, title);

    const double top = height - kMargin - kTitleSize - 20, bottom = kMargin;
    const auto count = static_cast<double>(r.charts.size());
    // On Letter paper, 792 high, 651 is left below the title: two charts get (651 - 24) / 2 =
    // 313.5 each, while a single one is held to 330.
    const double each = std::min(kMostChartHeight, (top - bottom - kGap * (count - 1)) / count);
    double at = top;
    for (const doc::Chart& c : r.charts) {
        drawChart(page, r, c, {kMargin, at - each, width - kMargin, at}, fonts);
        at -= each + kGap;
    }
}

}  // namespace pw
