#pragma once
// The document writer's workbook: one sheet per printed report, through
// libxlsxwriter.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printing/document.h"

namespace pw {

// The workbook as bytes. Throws std::runtime_error when the library fails.
// Each sheet prints one page wide, its heads on every page, its charts
// whole on a page after the table.
std::string renderWorkbook(const std::vector<doc::Report>& reports, Paper paper = Paper::Letter);

// A defined name of a sheet (its filter, print area or print titles) as
// the workbook lists it: `head`, the sheet's index and `tail`, sorted by
// `primary` and `secondary` as the library sorts them; `app` its entry in
// the document's properties, empty for a filter.
struct DefinedName {
    std::string primary, secondary, head, tail, app;
};

// What of a sheet the workbook's other parts name: its name (as given,
// as the workbook and the properties write it), its defined names and its
// charts.
struct SheetOutline {
    std::string name, xmlName, appName;
    std::vector<DefinedName> names;
    uint32_t charts = 0;
};

// A part of the workbook's zip as it was compressed.
struct ZipEntry {
    std::string name;
    uint64_t version = 0, needed = 20, flag = 0, method = 0, dosDate = 0, crc = 0, internal = 0, external = 0;
    uint64_t size = 0;  // uncompressed
    std::string data;   // compressed; empty in an index of kept ones
    uint64_t at = 0;    // where a kept one's data is in its file
    uint64_t stored = 0;  // its compressed size
};

// The sheets kept for the rest of a run in the file `fd` (read and
// written), drawn once: their parts, and what the whole workbook needs of
// them to be made again with a new sheet (their outlines, the shared
// strings and formats in the order they were numbered).
class KeptSheets {
public:
    // Reads the index of what `fd` holds. Throws std::runtime_error when it
    // is not such a file.
    explicit KeptSheets(int fd);
    KeptSheets(const KeptSheets&) = delete;
    KeptSheets& operator=(const KeptSheets&) = delete;
    uint64_t recordsEnd() const { return recordsEnd_; }

    struct Added {
        std::vector<SheetOutline> sheets;
        std::vector<std::string> strings, formats;
        uint64_t references = 0;  // of shared strings, in the new sheets' cells
        std::vector<ZipEntry> entries;  // the new sheets' parts
    };
    // Adds what the reports up to `recordsEnd` made.
    void keep(const Added& added, uint64_t recordsEnd);

    const std::vector<SheetOutline>& sheets() const { return sheets_; }
    const std::vector<std::string>& strings() const { return strings_; }
    const std::vector<std::string>& formats() const { return formats_; }
    uint64_t references() const { return references_; }
    // The kept parts in the order they were kept, their data left in the
    // file.
    const std::vector<ZipEntry>& entries() const { return entries_; }
    int fd() const { return fd_; }

private:
    void index(const std::string& meta, uint64_t dataAt);
    int fd_;
    uint64_t size_ = 0, recordsEnd_ = 0, references_ = 0;
    std::vector<SheetOutline> sheets_;
    std::vector<std::string> strings_, formats_;
    std::vector<ZipEntry> entries_;
};

// The workbook of the sheets `kept` holds and a sheet for each of
// `reports`, to `out`; the new sheets are added to `kept`, as made of the
// records up to `recordsEnd`. Only the new sheets are drawn, as a workbook
// of their own; the kept sheets' parts are copied as they were compressed
// and the parts that list every sheet made again. Throws
// std::runtime_error when the library fails.
void writeRunWorkbook(KeptSheets& kept, const std::vector<doc::Report>& reports, Paper paper, int out,
                      uint64_t recordsEnd);

// A sheet's name from the report's: what comes before "$PENNYWIT", 31
// characters at most, numbered from the second of a name on.
std::string sheetName(const std::string& reportName, std::vector<std::string>& taken);

}  // namespace pw
