/*
 * Builds printed pages and carries them through a plain string. encodePages puts a count or length
 * before each part, and decodePages reads them back in the same order. Lengths, not line ends,
 * mark where a line's text stops, so it may hold any byte.
 */
#include "platform/printing/pages.h"

#include <stdexcept>

namespace pw {

void PrintedPages::line(std::string_view text) {
    if (!open_ || pages_.back().size() >= static_cast<size_t>(kLines)) {
        pages_.emplace_back();
        open_ = true;
    }
    pages_.back().emplace_back(text.substr(0, kColumns));
}

void PrintedPages::formFeed() {
    if (!open_) pages_.emplace_back();  // a page with nothing on it
    open_ = false;
}

void PrintedPages::addPage(Page page) {
    pages_.push_back(std::move(page));
    open_ = false;
}

// One page with the single line "AB" becomes "1", "1" and "2", each with a line end, then "AB"
// with none.
std::string encodePages(const PrintedPages& pages) {
    std::string out = std::to_string(pages.pages().size()) + "\n";
    for (const auto& page : pages.pages()) {
        out += std::to_string(page.size()) + "\n";
        for (const auto& line : page) {
            out += std::to_string(line.size()) + "\n";
            out += line;
        }
    }
    return out;
}

PrintedPages decodePages(std::string_view text) {
    size_t at = 0;
    auto number = [&](size_t most) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos || end == at || end - at > 9) throw std::runtime_error("bad page data");
        size_t n = 0;
        for (size_t i = at; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9') throw std::runtime_error("bad page data");
            n = n * 10 + static_cast<size_t>(text[i] - '0');
        }
        if (n > most) throw std::runtime_error("bad page data");
        at = end + 1;
        return n;
    };
    PrintedPages out;
    const size_t pages = number(text.size());
    for (size_t p = 0; p < pages; ++p) {
        // The limit is checked before the page is allocated, so a bad count cannot ask for more
        // than 66 lines.
        PrintedPages::Page page(number(PrintedPages::kLines));
        for (auto& line : page) {
            const size_t n = number(PrintedPages::kColumns);
            if (text.size() - at < n) throw std::runtime_error("bad page data");
            line = text.substr(at, n);
            at += n;
        }
        out.addPage(std::move(page));
    }
    // Bytes left over mean the counts do not fit the data, so the whole text is refused.
    if (at != text.size()) throw std::runtime_error("bad page data");
    return out;
}

}  // namespace pw
