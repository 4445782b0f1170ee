// pennywit-pdf: the calculator's document writer. Reads the records of the
// printed reports on its input (as doc::Stream writes them) and writes the
// document of them all on its output: a PDF of their pages, or a workbook
// of their values. Given --kept=FD (a file it reads and adds to, which
// the calculator keeps for the run), it draws only the reports that file
// does not yet hold, so a long run costs no more per report than a short
// one. It is a program of its own so that the calculator loads
// neither library at start-up; the calculator runs it from its own folder
// only.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pdfwriter/fileio.h"
#include "pdfwriter/pdfparts.h"
#include "pdfwriter/render.h"
#include "pdfwriter/workbook.h"

namespace {

// The records on the input; with `from`, the input is a kept run's
// records file, read from there on.
std::string readRecords(std::optional<uint64_t> from = std::nullopt) {
    std::string input;
    char buf[65536];
    for (off_t at = static_cast<off_t>(from.value_or(0));;) {
        const ssize_t n = from ? pread(0, buf, sizeof buf, at) : read(0, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error(std::string("reading the reports: ") + std::strerror(errno));
        if (n == 0) break;
        input.append(buf, static_cast<size_t>(n));
        at += n;
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    // The libraries free and take back large blocks all the time: keep
    // what is freed for the next one rather than hand it back each time.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    pw::Paper paper = pw::Paper::Letter;
    bool workbook = false;
    int kept = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--paper=a4") paper = pw::Paper::A4;
        else if (a == "--paper=letter") paper = pw::Paper::Letter;
        else if (a == "--format=pdf") workbook = false;
        else if (a == "--format=xlsx") workbook = true;
        else if (a.rfind("--kept=", 0) == 0 && a.size() > 7 && a.find_first_not_of("0123456789", 7) == a.npos)
            kept = std::atoi(argv[i] + 7);
        else {
            std::fprintf(stderr,
                         "pennywit-pdf: unknown option '%s'; usage: pennywit-pdf [--paper=letter|a4] [--format=pdf|xlsx] [--kept=FD]\n",
                         argv[i]);
            return 2;
        }
    }
    try {
        if (workbook) {
            if (kept >= 0) {
                pw::KeptSheets sheets(kept);
                const std::string input = readRecords(sheets.recordsEnd());
                const pw::doc::Document document = pw::doc::decode(input);
                pw::writeRunWorkbook(sheets, document.reports, paper, 1, sheets.recordsEnd() + input.size());
                return 0;
            }
            const pw::doc::Document document = pw::doc::decode(readRecords());
            pw::writeOut(1, pw::renderWorkbook(document.reports, paper), "writing the document");
            return 0;
        }
        std::optional<pw::KeptParts> parts;
        if (kept >= 0) parts.emplace(kept);
        // Only the records no kept part holds; and the last part's too when
        // the new records do not start a report, as its chart pages then
        // come after what they print.
        uint64_t from = parts ? parts->recordsEnd() : 0;
        std::string input = parts ? readRecords(from) : readRecords();
        if (parts && !input.empty() && input[0] != 'R' && parts->forgetLast()) {
            from = parts->recordsEnd();
            input = readRecords(from);
        }
        const pw::doc::Document document = pw::doc::decode(input);
        pw::PdfPart part = pw::pdfPart(document, paper, parts ? parts->nextObject() : 4);
        // Kept once its last page is done, as the next report then starts
        // a page of its own.
        if (parts && !document.pages.lastPageOpen()) {
            parts->keep(part, from, from + input.size(), pw::endsWithCharts(document));
            part = pw::PdfPart{parts->nextObject(), {}, {}, {}};
        }
        pw::writeJoined(1, parts ? &*parts : nullptr, part, paper);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
