#pragma once
// A run's PDF made of parts: each part the pages of one or more reports,
// drawn once by libharu and kept as the objects they make, numbered for
// the whole document; a document is the parts so far with a page tree and
// cross-reference table of its own around them. So a report of a long run
// costs what one report costs, however many came before.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printing/document.h"

namespace pw {

// A part's objects, serialized, numbered from `first`.
struct PdfPart {
    uint64_t first = 0;
    std::vector<uint64_t> offsets;  // of each object in `body`
    std::vector<uint64_t> pages;    // the page objects, in order
    std::string body;
};

// The pages of `document` as a part whose objects are numbered from
// `first`. Empty for a document without pages and charts.
PdfPart pdfPart(const doc::Document& document, Paper paper, uint64_t first);
// Chart pages come after its last text page.
bool endsWithCharts(const doc::Document& document);

// The parts kept for the rest of a run in the file `fd` (read and
// written), each with the end of the report records it was made of.
class KeptParts {
public:
    // Reads the index of what `fd` holds. Throws std::runtime_error when it
    // is not such a file.
    explicit KeptParts(int fd);
    // Where the records not yet in a kept part start.
    uint64_t recordsEnd() const;
    // The number the next part's objects start from.
    uint64_t nextObject() const;
    // Leaves out the last part when chart pages end it, for it to be drawn
    // again with what follows: a report's chart page comes after what the
    // next prints before its own records start. False when it is not so.
    bool forgetLast();
    // Adds a part, made of the records from `recordsStart` to `recordsEnd`.
    void keep(const PdfPart& part, uint64_t recordsStart, uint64_t recordsEnd, bool chartsLast);

    struct Kept {
        uint64_t at;  // where its body starts in the file
        uint64_t recordsStart, recordsEnd;
        bool chartsLast;
        uint64_t first, size;
        std::vector<uint64_t> offsets, pages;
    };
    const std::vector<Kept>& parts() const { return parts_; }
    int fd() const { return fd_; }

private:
    int fd_;
    uint64_t size_ = 0;
    std::vector<Kept> parts_;
};

// Writes the whole document to `out`: the kept parts (none when `kept` is
// null), then `last`, one blank page when they hold no page. Throws
// std::runtime_error when writing fails.
void writeJoined(int out, const KeptParts* kept, const PdfPart& last, Paper paper);

}  // namespace pw
