#include "pdfwriter/workbook.h"
#include "pdfwriter/fileio.h"
#include "pdfwriter/keptbook.h"
#include "pdfwriter/properties.h"
#include "pdfwriter/chart.h"
#include "common/decimal.h"

#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <xlsxwriter/shared_strings.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

namespace pw {

namespace {

// Excel's own limit for the length of a sheet name.
constexpr size_t kSheetNameMost = 31;

using doc::trimmed;

void check(lxw_error e, const char* what) {
    if (e != LXW_NO_ERROR) throw std::runtime_error(std::string("workbook: ") + what + ": " + lxw_strerror(e));
}

// The width a cell's text takes, in characters.
size_t shownWidth(const doc::Cell& c) {
    // Counts UTF-8 bytes, so a letter outside ASCII counts as two or more and its column comes out
    // a little wide.
    if (!c.number) return doc::toUtf8(c.text).size();
    // Thousands separators, and a "$" where the format has one.
    const size_t digits = c.text.find('.') == std::string::npos ? c.text.size() : c.text.find('.');
    // For "12345.67" with a "$" format: 8 characters, (5 - 1) / 3 = 1 separator and 1 sign make
    // 10, the length of "$12,345.67".
    return c.text.size() + (digits > 3 ? (digits - 1) / 3 : 0) + (c.format.find('$') != std::string::npos ? 1 : 0) +
           (c.format.find('%') != std::string::npos ? 1 : 0);
}

// The workbook's formats, each made when first used, under a key that
// says how to make it again: "head", "b:" or "n:" and a number format.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}
    lxw_format* get(const std::string& key) {
        auto it = made_.find(key);
        if (it != made_.end()) return it->second;
        lxw_format* f = workbook_add_format(book_);
        if (!f) throw std::runtime_error("workbook: format: out of memory");
        if (key == "head") {
            // A column head: bold, wrapped, at the foot of its row.
            format_set_bold(f);
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
        } else {
            const std::string number = key.substr(2);
            if (!number.empty()) format_set_num_format(f, number.c_str());
            if (key[0] == 'b') format_set_bold(f);
        }
        order_.push_back(key);
        return made_[key] = f;
    }
    // In the order they were made, which is the order of their numbers.
    const std::vector<std::string>& order() const { return order_; }

private:
    lxw_workbook* book_;
    std::map<std::string, lxw_format*> made_;
    std::vector<std::string> order_;
};

class Sheet {
public:
    Sheet(lxw_workbook* book, lxw_worksheet* sheet, std::string name, Formats& formats, Paper paper)
        : book_(book), ws_(sheet), name_(std::move(name)), formats_(formats), paper_(paper) {}

    void write(const doc::Report& r);
    const SheetOutline& outline() const { return outline_; }

private:
    lxw_format* format(const std::string& numberFormat, bool bold = false) {
        return formats_.get((bold ? "b:" : "n:") + numberFormat);
    }
    lxw_format* headFormat() { return formats_.get("head"); }
    void cell(lxw_row_t row, lxw_col_t col, const doc::Cell& c, bool bold = false) {
        if (c.number) {
            double v = 0;
            if (!decimalValue(c.text, v)) throw std::runtime_error("workbook: number out of range: " + c.text);
            check(worksheet_write_number(ws_, row, col, v, format(c.format, bold)), "number");
        } else if (!c.text.empty()) {
            check(worksheet_write_string(ws_, row, col, doc::toUtf8(c.text).c_str(), bold ? format("", true) : nullptr),
                  "text");
        }
    }
    // A label over the columns before `valueCol`, its value and unit after.
    void labelled(lxw_row_t row, const doc::Labelled& v, lxw_col_t valueCol, lxw_col_t lastCol) {
        const std::string label = doc::toUtf8(trimmed(v.label));
        const bool message = !v.value.number && v.value.text.empty() && v.unit.empty();
        const lxw_col_t labelEnd = message ? lastCol : valueCol - 1;
        if (labelEnd > 0) {
            check(worksheet_merge_range(ws_, row, 0, row, labelEnd, label.c_str(), nullptr), "label");
        } else {
            check(worksheet_write_string(ws_, row, 0, label.c_str(), nullptr), "label");
        }
        if (message) return;
        cell(row, valueCol, v.value);
        if (!v.unit.empty()) cell(row, valueCol + 1, {false, trimmed(v.unit), {}});
    }

    lxw_workbook* book_;
    lxw_worksheet* ws_;
    std::string name_;
    Formats& formats_;
    Paper paper_;
    SheetOutline outline_;
};

// Column widths in characters as pixels, as the spreadsheets measure them
// (the default font's digit is 7 pixels), and the printable width of a
// page inside the default margins of 0.7 inches, at 96 pixels an inch.
double pixels(double chars) { return std::floor(chars * 7 + 0.5) + 5; }
double printableWidth(Paper paper, bool landscape) {
    const double inches = paper == Paper::A4 ? (landscape ? 11.69 : 8.27) : (landscape ? 11 : 8.5);
    return (inches - 1.4) * 96;
}
constexpr double kRowPixels = 20;  // a row of the default height
constexpr double kChartWidth = 480, kChartHeight = 288;

// The heads wrap: a long one takes two lines at most rather than a column
// as wide as its text.
size_t headWidth(const std::string& head) {
    size_t word = 0, longest = 0;
    for (char ch : head) {
        word = ch == ' ' ? 0 : word + 1;
        longest = std::max(longest, word);
    }
    return std::max(longest, (head.size() + 1) / 2);
}

// The lines a text takes wrapped at its blanks into `columns`.
size_t wrappedLines(const std::string& text, size_t columns) {
    size_t lines = 1, used = 0, at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        const size_t word = end - at;
        if (used > 0 && used + 1 + word > columns) {
            ++lines;
            used = word;
        } else {
            used += (used > 0 ? 1 : 0) + word;
        }
        at = end + 1;
    }
    return lines;
}

void Sheet::write(const doc::Report& r) {
    size_t columns = r.heads.size();
    for (const auto& cells : r.rows) columns = std::max(columns, cells.size());
    columns = std::max<size_t>(columns, 2);
    // Wide enough for its head and every value, and a little more.
    std::vector<double> width(columns, 6);
    size_t headLines = 1;
    for (size_t c = 0; c < r.heads.size(); ++c)
        width[c] = std::max(width[c], double(headWidth(doc::toUtf8(r.heads[c]))));
    for (const auto& cells : r.rows)
        for (size_t c = 0; c < cells.size(); ++c) width[c] = std::max(width[c], double(shownWidth(cells[c])));
    for (double& w : width) w += 2;
    for (size_t c = 0; c < r.heads.size(); ++c)
        headLines = std::max(headLines, wrappedLines(doc::toUtf8(r.heads[c]), size_t(width[c]) - 1));

    // The labels take as many columns as they need and leave one for the value.
    size_t longest = 0;
    for (const auto& v : r.inputs) longest = std::max(longest, doc::toUtf8(trimmed(v.label)).size());
    for (const auto& v : r.after)
        if (v.value.number || !v.value.text.empty()) longest = std::max(longest, doc::toUtf8(trimmed(v.label)).size());
    lxw_col_t valueCol = 1;
    double span = width[0];
    while (span < double(longest) + 1 && size_t(valueCol) + 1 < columns) span += width[valueCol++];
    if (span < double(longest) + 1) width[valueCol - 1] += double(longest) + 1 - span;
    for (const auto& v : r.inputs)
        if (v.value.number || !v.value.text.empty())
            width[valueCol] = std::max(width[valueCol], double(shownWidth(v.value)) + 2);
    for (size_t c = 0; c < columns; ++c) check(worksheet_set_column(ws_, c, c, width[c], nullptr), "column");

    const lxw_col_t lastCol = static_cast<lxw_col_t>(columns - 1);
    lxw_row_t row = 0;
    if (!r.heading.empty()) cell(row++, 0, {false, trimmed(r.heading), {}}, true);
    if (!r.inputs.empty()) {
        ++row;
        for (const auto& v : r.inputs) labelled(row++, v, valueCol, lastCol);
    }
    ++row;
    const lxw_row_t head = row;
    if (headLines > 1) check(worksheet_set_row(ws_, head, 15.0 * double(headLines), nullptr), "head row");
    for (size_t c = 0; c < r.heads.size(); ++c)
        check(worksheet_write_string(ws_, head, static_cast<lxw_col_t>(c), doc::toUtf8(r.heads[c]).c_str(),
                                     headFormat()),
              "head");
    worksheet_freeze_panes(ws_, head + 1, 0);
    row = head + 1;
    for (const auto& cells : r.rows) {
        for (size_t c = 0; c < cells.size(); ++c) cell(row, static_cast<lxw_col_t>(c), cells[c]);
        ++row;
    }
    const lxw_row_t last = row - 1;
    if (!r.heads.empty()) {
        check(worksheet_autofilter(ws_, head, 0, std::max(last, head), lastCol), "autofilter");
    }
    if (!r.after.empty()) {
        ++row;
        for (const auto& v : r.after) labelled(row++, v, valueCol, lastCol);
    }

    // How it prints: one page wide, across the page when the table is too
    // wide to stand, the heads on every page.
    double tableWidth = 0;
    for (double w : width) tableWidth += pixels(w);
    const bool landscape = tableWidth > printableWidth(paper_, false);
    if (landscape) worksheet_set_landscape(ws_);
    worksheet_set_paper(ws_, paper_ == Paper::A4 ? 9 : 1);
    worksheet_fit_to_pages(ws_, 1, 0);
    if (!r.heads.empty()) {
        check(worksheet_repeat_rows(ws_, head, head), "heads on every page");
    }
    std::string name = trimmed(r.name.substr(0, r.name.find("$PENNYWIT")));
    std::string header = "&C&\"-,Bold\"";
    for (char ch : doc::toUtf8(name)) header += ch == '&' ? std::string("&&") : std::string(1, ch);
    check(worksheet_set_header(ws_, header.c_str()), "header");
    check(worksheet_set_footer(ws_, "&CPage &P of &N"), "footer");

    // The charts below the table, on a page of their own, as wide as the
    // table; the print area ends with them.
    lxw_col_t printLast = lastCol;
    lxw_row_t printEnd = row > 0 ? row - 1 : 0;
    if (r.rows.empty() || r.charts.empty()) {
        check(worksheet_print_area(ws_, 0, 0, printEnd, printLast), "print area");
        return;
    }
    const double chartWidth = std::max(tableWidth, 400.0);
    lxw_col_t under = 0;  // the columns the charts cover
    for (double px = 0; px + 1 < chartWidth; ++under) px += pixels(under < columns ? width[under] : 8.43);
    printLast = std::max<lxw_col_t>(printLast, under - 1);
    // A monthly table's charts are labelled by month and year, from a
    // column of their own outside what prints.
    lxw_col_t labels = 0;
    if (monthlyTable(r)) {
        labels = printLast + 2;
        check(worksheet_write_string(ws_, head, labels, "MONTH OF", headFormat()), "label head");
        for (size_t k = 0; k < r.rows.size(); ++k)
            if (r.rows[k].size() > 1)
                check(worksheet_write_string(ws_, head + 1 + lxw_row_t(k), labels,
                                             monthLabel(r.rows[k][0], r.rows[k][1]).c_str(), nullptr),
                      "label");
        check(worksheet_set_column(ws_, labels, labels, 10, nullptr), "label column");
    }
    lxw_row_t at = row + 1;
    lxw_row_t breaks[] = {at, 0};
    check(worksheet_set_h_pagebreaks(ws_, breaks), "page break");
    const lxw_row_t chartRows = static_cast<lxw_row_t>(std::ceil(kChartHeight / kRowPixels)) + 1;
    for (const doc::Chart& c : r.charts) {
        lxw_chart* chart = workbook_add_chart(book_, c.bars ? LXW_CHART_COLUMN : LXW_CHART_LINE);
        if (!chart) throw std::runtime_error("workbook: chart: out of memory");
        for (int s : c.series) {
            if (s < 0 || static_cast<size_t>(s) >= columns || c.categories < 1)
                throw std::runtime_error("workbook: bad chart");
            lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
            if (!series) throw std::runtime_error("workbook: chart series: out of memory");
            if (labels)
                chart_series_set_categories(series, name_.c_str(), head + 1, labels, last, labels);
            else
                chart_series_set_categories(series, name_.c_str(), head + 1, 0, last,
                                            static_cast<lxw_col_t>(c.categories - 1));
            chart_series_set_values(series, name_.c_str(), head + 1, static_cast<lxw_col_t>(s), last,
                                    static_cast<lxw_col_t>(s));
            chart_series_set_name_range(series, name_.c_str(), head, static_cast<lxw_col_t>(s));
        }
        chart_title_set_name(chart, doc::toUtf8(c.title).c_str());
        if (!r.heads.empty()) chart_axis_set_name(chart->x_axis, labels ? "MONTH" : doc::toUtf8(r.heads[0]).c_str());
        chart_axis_set_name(chart->y_axis, doc::toUtf8(axisTitle(r, c)).c_str());
        chart_axis_set_num_format(chart->y_axis, percentAxis(r, c) ? "0\"%\"" : "\"$\"#,##0");
        chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
        if (c.labelEvery > 1) {
            chart_axis_set_interval_unit(chart->x_axis, static_cast<uint16_t>(c.labelEvery));
            chart_axis_set_interval_tick(chart->x_axis, static_cast<uint16_t>(c.labelEvery));
        }
        lxw_chart_options place{};
        place.x_scale = chartWidth / kChartWidth;
        place.y_scale = 1;
        place.y_offset = 4;  // its frame clear of the page break
        check(worksheet_insert_chart_opt(ws_, at, 0, chart, &place), "chart");
        ++outline_.charts;
        at += chartRows;
    }
    printEnd = at - 1;
    check(worksheet_print_area(ws_, 0, 0, printEnd, printLast), "print area");
}

// Closes the descriptor on every way out, exceptions included. It must not be copied, or the same
// descriptor would be closed twice.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

// Takes what stands before "$PENNYWIT", or the whole name without it, and records the result in
// `taken`. "LOAN SCHEDULE   $PENNYWIT" gives "LOAN SCHEDULE", and a second one "LOAN SCHEDULE
// (2)".
std::string sheetName(const std::string& reportName, std::vector<std::string>& taken) {
    std::string base = trimmed(reportName.substr(0, reportName.find("$PENNYWIT")));
    // Characters a sheet name may not hold.
    for (char& ch : base)
        if (std::strchr("[]:*?/\\", ch) || static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x80) ch = ' ';
    // Replaced characters may have left blanks at either end.
    base = trimmed(base);
    if (base.empty()) base = "REPORT";
    auto isTaken = [&taken](const std::string& n) {
        auto lower = [](std::string s) {
            for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return s;
        };
        // Excel treats names that differ only in case as the same.
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return lower(t) == lower(n); });
    };
    std::string name = base.substr(0, kSheetNameMost);
    for (int k = 2; isTaken(name); ++k) {
        const std::string number = " (" + std::to_string(k) + ")";
        // The base is shortened, not the number: " (2)" takes 4 characters, so 27 of the base
        // remain and the limit of 31 holds.
        name = trimmed(base.substr(0, kSheetNameMost - number.size())) + number;
    }
    taken.push_back(name);
    return name;
}

namespace {

// Draws the workbook of `reports` to the file at `path`; with `kept`,
// their sheets come after an empty one that stands for the kept sheets,
// named and numbered on from them, the formats and shared strings
// numbered as they numbered them. What the new sheets add goes to `added`.
void drawBook(const std::string& path, const KeptSheets* kept, const std::vector<doc::Report>& reports, Paper paper,
              KeptSheets::Added* added) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) throw std::runtime_error("workbook: cannot be made");
    lxw_doc_properties properties{};
    std::string creator = kDocumentCreator;
    properties.author = creator.data();
    std::string title = kDocumentTitle;
    properties.title = title.data();
    workbook_set_properties(book, &properties);
    try {
        Formats formats(book);
        std::vector<std::string> taken;
        if (kept) {
            // The formats and shared strings numbered as the kept sheets
            // numbered them.
            for (const std::string& key : kept->formats()) lxw_format_get_xf_index(formats.get(key));
            for (const std::string& s : kept->strings())
                if (!lxw_get_sst_index(book->sst, s.c_str(), LXW_FALSE))
                    throw std::runtime_error("workbook: shared string: out of memory");
            book->sst->string_count = static_cast<uint32_t>(kept->references());
            for (const SheetOutline& o : kept->sheets()) taken.push_back(o.name);
        }
        std::vector<std::string> names;
        for (const doc::Report& r : reports) names.push_back(sheetName(r.name, taken));
        if (kept) {
            // Empty, and first, so the new sheets are not the selected one.
            std::string standIn = "KEPT";
            for (int k = 2; std::any_of(taken.begin(), taken.end(), [&](const std::string& t) {
                     return strcasecmp(t.c_str(), standIn.c_str()) == 0;
                 });
                 ++k)
                standIn = "KEPT " + std::to_string(k);
            if (!workbook_add_worksheet(book, standIn.c_str()))
                throw std::runtime_error("workbook: a sheet cannot be added");
        }
        for (size_t k = 0; k < reports.size(); ++k) {
            const doc::Report& r = reports[k];
            const std::string& name = names[k];
            lxw_worksheet* ws = workbook_add_worksheet(book, name.c_str());
            if (!ws) throw std::runtime_error("workbook: sheet " + name + " cannot be added");
            Sheet sheet(book, ws, name, formats, paper);
            sheet.write(r);
            if (added) {
                added->sheets.push_back(sheet.outline());
                added->sheets.back().name = name;
            }
        }
        if (reports.empty() && taken.empty() && !workbook_add_worksheet(book, nullptr))
            throw std::runtime_error("workbook: an empty sheet cannot be added");
        if (added) {
            const size_t known = kept ? kept->strings().size() : 0;
            struct sst_element* e;
            STAILQ_FOREACH(e, book->sst->order_list, sst_order_pointers)
            if (e->index >= known) added->strings.emplace_back(e->string);
            added->references = book->sst->string_count - (kept ? kept->references() : 0);
            const auto& order = formats.order();
            added->formats.assign(order.begin() + static_cast<long>(kept ? kept->formats().size() : 0), order.end());
        }
    } catch (...) {
        workbook_close(book);
        throw;
    }
    check(workbook_close(book), "writing");
}

std::string readBack(int fd) {
    std::string bytes;
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error(std::string("workbook: ") + std::strerror(errno));
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        at += n;
    }
    return bytes;
}

std::string memoryPath(const Fd& f) {
    if (f.fd < 0) throw std::runtime_error(std::string("workbook: ") + std::strerror(errno));
    return "/proc/self/fd/" + std::to_string(f.fd);
}

}  // namespace

std::string renderWorkbook(const std::vector<doc::Report>& reports, Paper paper) {
    // The library writes to a named file: one in memory, read back whole.
    Fd out{memfd_create("workbook", MFD_CLOEXEC)};
    drawBook(memoryPath(out), nullptr, reports, paper, nullptr);
    return readBack(out.fd);
}

void writeRunWorkbook(KeptSheets& kept, const std::vector<doc::Report>& reports, Paper paper, int out,
                      uint64_t recordsEnd) {
    Fd drawn{memfd_create("workbook", MFD_CLOEXEC)};
    KeptSheets::Added added;
    const bool first = kept.sheets().empty();
    drawBook(memoryPath(drawn), first ? nullptr : &kept, reports, paper, &added);
    std::string bytes = readBack(drawn.fd);
    if (first && reports.empty()) {
        // Nothing to keep: the workbook of one empty sheet.
        writeOut(out, bytes, "writing the workbook");
        return;
    }
    writeJoinedBook(bytes, !first, kept, added, out);
    if (!reports.empty()) kept.keep(added, recordsEnd);
}

}  // namespace pw
