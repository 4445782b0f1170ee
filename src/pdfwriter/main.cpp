// pennywit-pdf: the calculator's document writer. Reads the records of the
// printed reports on its input (as doc::Stream writes them) and writes the
// document of them all on its output: a PDF of their pages, or a workbook
// of their values. It is a program of its own so that the calculator loads
// neither library at start-up; the calculator runs it from its own folder
// only.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "pdfwriter/render.h"
#include "pdfwriter/workbook.h"

int main(int argc, char** argv) {
    pw::Paper paper = pw::Paper::Letter;
    bool workbook = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--paper=a4") paper = pw::Paper::A4;
        else if (a == "--paper=letter") paper = pw::Paper::Letter;
        else if (a == "--format=pdf") workbook = false;
        else if (a == "--format=xlsx") workbook = true;
        else {
            std::fprintf(stderr,
                         "pennywit-pdf: unknown option '%s'; usage: pennywit-pdf [--paper=letter|a4] [--format=pdf|xlsx]\n",
                         argv[i]);
            return 2;
        }
    }
    std::string input;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(0, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::fprintf(stderr, "reading the reports: %s\n", std::strerror(errno));
            return 1;
        }
        if (n == 0) break;
        input.append(buf, static_cast<size_t>(n));
    }
    try {
        pw::doc::Document document = pw::doc::decode(input);
        std::string().swap(input);
        const std::string bytes =
            workbook ? pw::renderWorkbook(document.reports, paper) : pw::renderDocument(document, paper);
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(1, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                std::fprintf(stderr, "writing the document: %s\n", std::strerror(n < 0 ? errno : EIO));
                return 1;
            }
            done += static_cast<size_t>(n);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
