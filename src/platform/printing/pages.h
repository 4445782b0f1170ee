#pragma once
// The pages a line printer would have made (66 lines of 80 columns, a form
// feed starts a new page), and their form on the PDF writer's input. The
// calculator and the PDF writer program share this and nothing else.
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class Paper { Letter, A4 };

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

private:
    std::vector<Page> pages_;
    bool open_ = false;  // the last page still takes lines
};

// The pages as the PDF writer program reads them on its input: the page
// count, then each page's line count, then each line's length and bytes,
// so any byte of a line comes through.
std::string encodePages(const PrintedPages& pages);
// Throws std::runtime_error on input that is not such a text.
PrintedPages decodePages(std::string_view text);

}  // namespace pw
