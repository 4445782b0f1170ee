#pragma once
// The page model the calculator and the document writer program share: a
// printed report as its text lines and form feeds, and as its values (the
// inputs, the table, the totals and messages), in one stream of records.
// The PDF is made from the lines, the workbook from the values.
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class Paper { Letter, A4 };

// The pages a line printer would have made: 66 lines of 80 columns, a form
// feed starts a new page.
class PrintedPages {
public:
    static constexpr int kLines = 66;
    static constexpr int kColumns = 80;
    using Page = std::vector<std::string>;

    // A line longer than 80 columns is cut there; the 67th line of a page
    // goes to the top of the next one.
    void line(std::string_view text);
    // Ends the page. A page is only made once a line is put on it, so a
    // final form feed leaves no empty page; two in a row leave one, as on
    // paper.
    void formFeed();

    const std::vector<Page>& pages() const { return pages_; }
    // A page as it was printed: for reading a document back in.
    void addPage(Page page);
    bool empty() const { return pages_.empty(); }
    // The last page still takes lines: what is printed next goes on it.
    bool lastPageOpen() const { return open_; }

private:
    std::vector<Page> pages_;
    bool open_ = false;  // the last page still takes lines
};

namespace doc {

// A value as a report shows it: a number, as the decimal its text shows
// ("457.37", "-2.07", "1235", "1.234568E+07"), with the spreadsheet format
// that shows it the same way (empty: the general one); or text.
struct Cell {
    bool number = false;
    std::string text;
    std::string format;
};

// A label and its value: an input of the report, or a total after its
// table. A message is a label without a value.
struct Labelled {
    std::string label;
    Cell value;
    std::string unit;  // text shown after the value ("WEEKLY")
};

// A chart beside the table: the series are table columns (counted from 0),
// over the categories in its first `categories` columns.
struct Chart {
    std::string title;
    bool bars = false;  // columns instead of lines
    int categories = 1;
    std::vector<int> series;
    int labelEvery = 1;  // a category label on every n-th row (12: a year of months)
};

// One report's records in the order they came; each appended record is
// complete, so a stream can be cut after any of them.
class Stream {
public:
    void report(std::string_view name);
    void line(std::string_view text);
    void formFeed();
    void heading(std::string_view text);
    void input(const Labelled& value);
    void columns(const std::vector<std::string>& heads);
    void chart(const Chart& chart);
    void row(const std::vector<Cell>& cells);
    void total(const Labelled& value);
    void message(std::string_view text);

    const std::string& bytes() const { return out_; }
    bool empty() const { return out_.empty(); }
    // Empty again, and its memory given back.
    void clear() { std::string().swap(out_); }

private:
    // A record's tag and field count; its fields follow.
    void begin(char tag, std::size_t fields);
    void record(char tag, std::initializer_list<std::string_view> fields);
    void labelled(char tag, const Labelled& value);
    std::string out_;
};

// A report as the workbook shows it.
struct Report {
    std::string name, heading;
    std::vector<Labelled> inputs;  // before the table
    std::vector<std::string> heads;
    std::vector<Chart> charts;
    std::vector<std::vector<Cell>> rows;
    std::vector<Labelled> after;  // totals and messages
    size_t pages = 0;  // the printed pages when its records ended
};

struct Document {
    PrintedPages pages;
    std::vector<Report> reports;
};

// Throws std::runtime_error on bytes that are not such records.
Document decode(std::string_view bytes);

// Code page 437 as UTF-8, for the documents that hold Unicode text.
std::string toUtf8(std::string_view cp437);

// A field without the blanks that pad it on the page.
std::string trimmed(std::string_view s);

}  // namespace doc
}  // namespace pw
