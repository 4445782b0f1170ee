/*
 * Carries reports as one byte stream that holds both their printed lines and their data, and
 * rebuilds pages and tables from it. Stream appends tagged records in call order; decode walks
 * them with a Reader and fills a Document. Lines and form feeds go to PrintedPages, which splits
 * them into pages, while the other records go to the latest report, so a report record has to
 * precede its data. Both sides rely on the same field order, so a change in one needs the same
 * change in the other. A record that does not parse ends the decoding with std::runtime_error.
 */
#include "platform/printing/document.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/utf8.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace pw {

// A page is added only when a line needs it, so a form feed right after a full page merely closes
// that page and leaves no blank one behind. Text beyond kColumns is cut off, not wrapped.
void PrintedPages::line(std::string_view text) {
    if (!open_ || pages_.back().size() >= static_cast<size_t>(kLines)) {
        pages_.emplace_back();
        open_ = true;
    }
    pages_.back().emplace_back(text.substr(0, kColumns));
}

// After a line this only closes the page; a second form feed in a row finds none open and adds an
// empty page.
void PrintedPages::formFeed() {
    if (!open_) pages_.emplace_back();  // a page with nothing on it
    open_ = false;
}

// The added page counts as finished: the next line starts another page, even if this one has room
// left.
void PrintedPages::addPage(Page page) {
    pages_.push_back(std::move(page));
    open_ = false;
}

namespace doc {

namespace {

// Each record: its tag, its field count and a line end, then each field as
// its length, a line end and its bytes, so any byte of a field comes
// through.
constexpr char kReport = 'R', kLine = 'L', kFormFeed = 'F', kHeading = 'H', kInput = 'I', kColumns = 'C',
               kChart = 'G', kRow = 'T', kTotal = 'S', kMessage = 'M';

// "Hi" becomes "2", a line end and "Hi", with nothing after it; a whole line record with that text
// is "L1", a line end, then this field.
void field(std::string& out, std::string_view f) {
    out += std::to_string(f.size());
    out += '\n';
    out += f;
}

}  // namespace

void Stream::begin(char tag, std::size_t fields) {
    out_ += tag;
    out_ += std::to_string(fields);
    out_ += '\n';
}

void Stream::record(char tag, std::initializer_list<std::string_view> fields) {
    begin(tag, fields.size());
    for (auto f : fields) field(out_, f);
}

void Stream::labelled(char tag, const Labelled& v) {
    record(tag, {v.label, v.value.number ? "n" : "t", v.value.text, v.value.format, v.unit});
}

void Stream::report(std::string_view name) { record(kReport, {name}); }
void Stream::line(std::string_view text) { record(kLine, {text}); }
void Stream::formFeed() { record(kFormFeed, {}); }
void Stream::heading(std::string_view text) { record(kHeading, {text}); }
void Stream::message(std::string_view text) { record(kMessage, {text}); }

void Stream::input(const Labelled& v) { labelled(kInput, v); }
void Stream::total(const Labelled& v) { labelled(kTotal, v); }

void Stream::columns(const std::vector<std::string>& heads) {
    begin(kColumns, heads.size());
    for (const auto& h : heads) field(out_, h);
}

// The four fixed fields come first, so the reader gets the length of the series from the field
// count minus 4.
void Stream::chart(const Chart& c) {
    begin(kChart, 4 + c.series.size());
    field(out_, c.title);
    field(out_, c.bars ? "1" : "0");
    field(out_, std::to_string(c.categories));
    field(out_, std::to_string(c.labelEvery));
    for (int s : c.series) field(out_, std::to_string(s));
}

// Cells are flattened to three fields each, so a row of 4 cells announces 12 fields.
void Stream::row(const std::vector<Cell>& cells) {
    begin(kRow, 3 * cells.size());
    for (const Cell& c : cells) {
        field(out_, c.number ? "n" : "t");
        field(out_, c.text);
        field(out_, c.format);
    }
}

namespace {

// Works on a view, so the bytes must outlive the reader and the fields it returns.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool done() const { return at_ == text_.size(); }
    char tag() {
        if (done()) bad();
        return text_[at_++];
    }
    // At most nine digits are taken, so the sum cannot overflow; an empty number or a missing line
    // end is refused.
    size_t number(size_t most) {
        const size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos || end == at_ || end - at_ > 9) bad();
        size_t n = 0;
        for (size_t i = at_; i < end; ++i) {
            if (text_[i] < '0' || text_[i] > '9') bad();
            n = n * 10 + static_cast<size_t>(text_[i] - '0');
        }
        if (n > most) bad();
        at_ = end + 1;
        return n;
    }
    std::string_view field() {
        const size_t n = number(text_.size());
        // Compared with what is left by subtraction, since substr would silently shorten a field
        // that runs past the end.
        if (text_.size() - at_ < n) bad();
        const std::string_view f = text_.substr(at_, n);
        at_ += n;
        return f;
    }
    // Takes 0 to 1000 with nothing after the digits: "12x" stops early and is refused, as is an
    // empty field. Chart numbers outside that range do not survive decoding.
    int small() {
        const std::string_view f = field();
        int v = 0;
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        if (ec != std::errc() || end != f.data() + f.size() || v < 0 || v > 1000) bad();
        return v;
    }
    Cell cell() {
        const std::string_view kind = field();
        if (kind != "n" && kind != "t") bad();
        Cell c;
        c.number = kind == "n";
        c.text = field();
        c.format = field();
        return c;
    }
    // The value's kind, text and format sit between label and unit, which makes the five fields
    // the callers check for.
    Labelled labelled() {
        Labelled v;
        v.label = field();
        v.value = cell();
        v.unit = field();
        return v;
    }
    [[noreturn]] static void bad() { throw std::runtime_error("bad report data"); }

private:
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

Document decode(std::string_view bytes) {
    Document d;
    Reader in(bytes);
    // Data that comes before the first report record gets a report without a name.
    auto report = [&d]() -> Report& {
        if (d.reports.empty()) d.reports.emplace_back();
        return d.reports.back();
    };
    // A wrong field count has to stop here, or leftover fields would be read as the next record's
    // tag.
    auto expect = [](size_t got, size_t want) {
        if (got != want) Reader::bad();
    };
    while (!in.done()) {
        const char tag = in.tag();
        const size_t n = in.number(bytes.size());
        switch (tag) {
            case kReport:
                expect(n, 1);
                // The count runs over the whole document: reports of 2 and 3 pages get 2 and 5.
                // The last report gets its count after the loop.
                if (!d.reports.empty()) d.reports.back().pages = d.pages.pages().size();
                d.reports.emplace_back().name = in.field();
                break;
            case kLine:
                expect(n, 1);
                d.pages.line(in.field());
                break;
            case kFormFeed:
                expect(n, 0);
                d.pages.formFeed();
                break;
            case kHeading:
                expect(n, 1);
                report().heading = in.field();
                break;
            case kMessage:
                expect(n, 1);
                // A message is kept as a label without value or unit, in the same list as the
                // totals, so their order on paper is kept.
                report().after.push_back({std::string(in.field()), {}, {}});
                break;
            case kInput:
                expect(n, 5);
                report().inputs.push_back(in.labelled());
                break;
            case kTotal:
                expect(n, 5);
                report().after.push_back(in.labelled());
                break;
            case kColumns: {
                Report& r = report();
                // A later columns record replaces the heads instead of adding to them.
                r.heads.clear();
                for (size_t i = 0; i < n; ++i) r.heads.emplace_back(in.field());
                break;
            }
            case kChart: {
                if (n < 4) Reader::bad();
                Chart c;
                c.title = in.field();
                c.bars = in.small() != 0;
                c.categories = in.small();
                c.labelEvery = in.small();
                for (size_t i = 4; i < n; ++i) c.series.push_back(in.small());
                report().charts.push_back(std::move(c));
                break;
            }
            case kRow: {
                if (n % 3 != 0) Reader::bad();
                std::vector<Cell> cells;
                for (size_t i = 0; i < n; i += 3) cells.push_back(in.cell());
                report().rows.push_back(std::move(cells));
                break;
            }
            default:
                Reader::bad();
        }
    }
    if (!d.reports.empty()) d.reports.back().pages = d.pages.pages().size();
    return d;
}

std::string toUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    // Unsigned, so that bytes from 128 up index the table's upper half and not a negative
    // position.
    for (unsigned char c : cp437) {
        appendUtf8(out, kCp437[c]);
    }
    return out;
}

// Strips spaces only, not tabs or line ends; a text of nothing but spaces gives an empty string.
std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace doc
}  // namespace pw
