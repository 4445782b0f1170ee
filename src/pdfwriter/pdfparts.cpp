/*
 * Turns libharu documents into numbered object runs, stores those runs in a file, and joins them
 * into one PDF. Serializer parses a rendered PDF with qpdf and writes out the objects its pages
 * reach under new numbers, with offsets relative to the part's body. KeptParts reads the stored
 * parts back and appends new ones; the parts' numbers must follow on without gaps, since
 * writeJoined derives a number from a position in its offset list. writeJoined copies the bodies
 * through unchanged, shifts their offsets to file positions, and only then writes the catalogue,
 * page tree and cross-reference table.
 */
#include "pdfwriter/pdfparts.h"
#include "pdfwriter/chartpage.h"
#include "pdfwriter/fileio.h"
#include "pdfwriter/properties.h"
#include "pdfwriter/render.h"

#include <hpdf_version.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace pw {

namespace {

// The first objects of every document: its catalogue, page tree and
// information; the parts' objects follow.
constexpr uint64_t kCatalog = 1, kPages = 2, kInfo = 3, kFirstPart = 4;

// A libharu document's pages as objects of the whole document: every
// object a page reaches, renumbered, each page's parent the document's
// page tree. Stream data is copied as it was compressed.
class Serializer {
public:
    // Numbers are given out from `first` in the order objects are met, so queue_[i] has the number
    // first + i.
    explicit Serializer(uint64_t first) : next_(first) { part_.first = first; }

    // Good for one call, as it moves part_ out. qpdf reads from `pdf` without copying it, so the
    // string must stay alive until this returns.
    PdfPart take(const std::string& pdf) {
        QPDF q;
        q.setSuppressWarnings(true);
        q.processMemoryFile("part", pdf.data(), pdf.size());
        // Pages are numbered before anything they refer to: with first 4 and three pages, they
        // become 4, 5 and 6, and their fonts and contents start at 7. It also fills pages_ before
        // object() looks there.
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages()) {
            QPDFObjectHandle h = page.getObjectHandle();
            pages_.insert(h.getObjGen());
            part_.pages.push_back(id(h));
        }
        // Writing an object can queue the ones it refers to, so the size is read again on each
        // turn and the loop ends when no new object turns up. An iterator would not survive that
        // growth.
        for (size_t i = 0; i < queue_.size(); ++i) object(queue_[i], part_.first + i);
        return std::move(part_);
    }

private:
    // The number of an indirect object, given and queued at its first mention. Later mentions find
    // the same number, so shared objects are written once and reference cycles end.
    uint64_t id(QPDFObjectHandle h) {
        const auto [it, fresh] = ids_.emplace(h.getObjGen(), next_);
        if (fresh) {
            ++next_;
            queue_.push_back(h);
        }
        return it->second;
    }

    // An indirect value becomes a reference under its new number; direct containers are walked, as
    // they may hold references still carrying the old numbers.
    void value(std::string& out, QPDFObjectHandle h) {
        if (h.isIndirect()) {
            out += std::to_string(id(h));
            out += " 0 R";
        } else if (h.isDictionary()) {
            dictionary(out, h, {});
        } else if (h.isArray()) {
            array(out, h);
        } else {
            out += h.unparse();
        }
    }

    void array(std::string& out, QPDFObjectHandle h) {
        out += '[';
        for (QPDFObjectHandle item : h.aitems()) {
            out += ' ';
            value(out, item);
        }
        out += " ]";
    }

    // `extra` replaces the keys it names.
    void dictionary(std::string& out, QPDFObjectHandle h, const std::map<std::string, std::string>& extra) {
        out += "<<";
        for (const std::string& key : h.getKeys()) {
            if (extra.count(key)) continue;
            out += '\n';
            // getKeys gives names in decoded form; unparse puts back the escapes a name needs in
            // the file.
            out += QPDFObjectHandle::newName(key).unparse();
            out += ' ';
            value(out, h.getKey(key));
        }
        for (const auto& [key, text] : extra) {
            out += '\n';
            out += key;
            out += ' ';
            out += text;
        }
        out += "\n>>";
    }

    // The handle is taken by value because queue_ may reallocate while this object's references
    // are being added to it.
    void object(QPDFObjectHandle h, uint64_t number) {
        std::string& out = part_.body;
        part_.offsets.push_back(out.size());
        out += std::to_string(number);
        out += " 0 obj\n";
        if (h.isStream()) {
            // The raw bytes are still encoded, which keeps the copied filter entries true. /Length
            // is written as a direct number, so a separate length object is not followed through
            // that key.
            const std::shared_ptr<Buffer> data = h.getRawStreamData();
            dictionary(out, h.getDict(), {{"/Length", std::to_string(data->getSize())}});
            out += "\nstream\r\n";
            out.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            out += "\nendstream";
        } else if (h.isDictionary() && pages_.count(h.getObjGen())) {
            // Replacing /Parent also keeps value() from following it into the part's own page
            // tree, which would bring that tree's objects along.
            dictionary(out, h, {{"/Parent", std::to_string(kPages) + " 0 R"}});
        } else if (h.isDictionary()) {
            dictionary(out, h, {});
        } else if (h.isArray()) {
            array(out, h);
        } else {
            // unparse() on an indirect object would give only its old reference, not its value.
            out += h.unparseResolved();
        }
        out += "\nendobj\n";
    }

    uint64_t next_;
    PdfPart part_;
    std::map<QPDFObjGen, uint64_t> ids_;
    std::set<QPDFObjGen> pages_;
    std::vector<QPDFObjectHandle> queue_;
};

// Asked before rendering, because renderDocument makes a blank page of an empty document and that
// page would be kept as part of the run.
bool hasPages(const doc::Document& d) {
    return !d.pages.empty() || std::any_of(d.reports.begin(), d.reports.end(), hasChartPage);
}

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void failed(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A PDF string of plain text.
std::string pdfString(const std::string& s) {
    // A bare parenthesis or backslash could alter where the string ends or what it says, so a(b)
    // is written as (a\(b\)).
    std::string out = "(";
    for (char c : s) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out + ")";
}

// Each kept part: a header of eight-byte numbers (where its records start
// and end, whether chart pages end it, its first object, its object and
// page counts, its body's size), the object offsets and page objects, then
// the body. A part whose records start before the end of those kept
// before it replaces the parts it starts in.
constexpr char kMagic[8] = {'P', 'W', 'P', 'A', 'R', 'T', '1', '\n'};
// Must match the array in keep() and the indexes the constructor reads. With the eight magic bytes
// a header takes 64 bytes; the numbers are in the machine's own byte order.
constexpr size_t kHeadNumbers = 7;

}  // namespace

PdfPart pdfPart(const doc::Document& document, Paper paper, uint64_t first) {
    if (!hasPages(document)) {
        // The empty part still carries `first`, so a part numbered after it starts from the same
        // number.
        PdfPart none;
        none.first = first;
        return none;
    }
    return Serializer(first).take(renderDocument(document, paper));
}

bool endsWithCharts(const doc::Document& d) {
    // A report's `pages` is the count of text pages at its end. With two text pages, a chart
    // report at 2 ends the document, while one at 1 has its chart drawn between them.
    return std::any_of(d.reports.begin(), d.reports.end(), [&](const doc::Report& r) {
        return r.pages == d.pages.pages().size() && hasChartPage(r);
    });
}

KeptParts::KeptParts(int fd) : fd_(fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) failed("the kept pages");
    size_ = static_cast<uint64_t>(st.st_size);
    for (uint64_t at = 0; at < size_;) {
        char magic[sizeof kMagic];
        uint64_t head[kHeadNumbers];
        // `at` is below size_ here, so the subtraction cannot wrap.
        if (size_ - at < sizeof magic + sizeof head) throw std::runtime_error("the kept pages are cut short");
        readAt(fd, magic, sizeof magic, at, "reading the kept pages");
        if (std::memcmp(magic, kMagic, sizeof magic) != 0) throw std::runtime_error("the kept pages are not ours");
        readAt(fd, reinterpret_cast<char*>(head), sizeof head, at + sizeof magic, "reading the kept pages");
        at += sizeof magic + sizeof head;
        Kept k;
        k.recordsStart = head[0];
        k.recordsEnd = head[1];
        k.chartsLast = head[2] != 0;
        while (!parts_.empty() && parts_.back().recordsStart >= k.recordsStart) parts_.pop_back();
        // Checked below against nextObject() after replaced parts are gone. If parts start at
        // records 0 and 100 and another starts at 100, the second is dropped and the newcomer must
        // reuse its first object number.
        k.first = head[3];
        const uint64_t objects = head[4], pages = head[5];
        k.size = head[6];
        // The counts are held to the file's size before they are multiplied and before the vectors
        // are sized from them, so a damaged header does not ask for a huge allocation.
        if (objects > size_ || pages > objects || k.size > size_ ||
            (objects + pages) * 8 + k.size > size_ - at || k.first != nextObject())
            throw std::runtime_error("the kept pages are cut short");
        k.offsets.resize(objects);
        k.pages.resize(pages);
        readAt(fd, reinterpret_cast<char*>(k.offsets.data()), objects * 8, at, "reading the kept pages");
        at += objects * 8;
        readAt(fd, reinterpret_cast<char*>(k.pages.data()), pages * 8, at, "reading the kept pages");
        at += pages * 8;
        k.at = at;
        at += k.size;
        parts_.push_back(std::move(k));
    }
}

uint64_t KeptParts::recordsEnd() const { return parts_.empty() ? 0 : parts_.back().recordsEnd; }

// Changes only the list in memory. The file keeps the part until one with the same or an earlier
// records start is appended, which makes the constructor drop it on the next read.
bool KeptParts::forgetLast() {
    if (parts_.empty() || !parts_.back().chartsLast) return false;
    parts_.pop_back();
    return true;
}

// A part numbered from 4 with ten objects uses 4 to 13, so the next starts at 14.
uint64_t KeptParts::nextObject() const {
    return parts_.empty() ? kFirstPart : parts_.back().first + parts_.back().offsets.size();
}

// part.first must equal nextObject(), or the constructor will refuse the file later. The list and
// size_ change only after both writes have returned.
void KeptParts::keep(const PdfPart& part, uint64_t recordsStart, uint64_t recordsEnd, bool chartsLast) {
    std::string head(kMagic, sizeof kMagic);
    const uint64_t numbers[kHeadNumbers] = {recordsStart, recordsEnd, chartsLast, part.first, part.offsets.size(),
                                            part.pages.size(), part.body.size()};
    head.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    head.append(reinterpret_cast<const char*>(part.offsets.data()), part.offsets.size() * 8);
    head.append(reinterpret_cast<const char*>(part.pages.data()), part.pages.size() * 8);
    writeAt(fd_, head, size_, "keeping the pages");
    writeAt(fd_, part.body, size_ + head.size(), "keeping the pages");
    Kept k{size_ + head.size(), recordsStart, recordsEnd, chartsLast, part.first, part.body.size(), part.offsets,
           part.pages};
    size_ += head.size() + part.body.size();
    parts_.push_back(std::move(k));
}

void writeJoined(int out, const KeptParts* kept, const PdfPart& last, Paper paper) {
    static const std::string header = "%PDF-1.3\n%\xb7\xbe\xad\xaa\n";
    std::vector<uint64_t> offsets;  // of objects kFirstPart on
    std::vector<uint64_t> pages;
    // The position in the whole document, counting what is still in the buffer. The header is 15
    // bytes, so an object at offset 0 of the first body lands at 15; after a body of 500 bytes the
    // next starts at 515.
    uint64_t at = header.size();
    std::string buffer = header;
    auto flush = [&] {
        writeOut(out, buffer, "writing the document");
        buffer.clear();
    };
    // Call it once per body, in number order and with `at` still at the body's start: offsets[i]
    // stands for object kFirstPart + i.
    auto add = [&](const std::vector<uint64_t>& partOffsets, const std::vector<uint64_t>& partPages, uint64_t size) {
        for (uint64_t o : partOffsets) offsets.push_back(at + o);
        pages.insert(pages.end(), partPages.begin(), partPages.end());
        at += size;
    };
    if (kept) {
        std::vector<char> block(1 << 16);
        for (const KeptParts::Kept& k : kept->parts()) {
            // The buffered header must go out before the kept bytes, which bypass the buffer.
            flush();
            for (uint64_t done = 0; done < k.size;) {
                const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), k.size - done));
                readAt(kept->fd(), block.data(), n, k.at + done, "reading the kept pages");
                writeOut(out, std::string_view(block.data(), n), "writing the document");
                done += n;
            }
            add(k.offsets, k.pages, k.size);
        }
    }
    const PdfPart* tail = &last;
    PdfPart blank;
    if (pages.empty() && last.pages.empty()) {
        // A document has a page, if a blank one.
        blank = Serializer(last.first).take(renderDocument(PrintedPages{}, paper));
        tail = &blank;
    }
    buffer += tail->body;
    add(tail->offsets, tail->pages, tail->body.size());

    // Counts object 0 as well, so it is one above the highest number: ten part objects end at 13
    // and give 14.
    const uint64_t objects = kFirstPart + offsets.size();
    uint64_t fixed[3];
    auto object = [&](uint64_t number, const std::string& text) {
        fixed[number - 1] = at;
        const std::string s = std::to_string(number) + " 0 obj\n" + text + "\nendobj\n";
        buffer += s;
        at += s.size();
    };
    // The lowest numbers are written last, since the page tree needs the full list of pages; the
    // table lets objects stand in any order.
    object(kCatalog, "<<\n/Type /Catalog\n/Pages " + std::to_string(kPages) + " 0 R\n>>");
    std::string kids = "<<\n/Type /Pages\n/Kids [";
    for (uint64_t p : pages) kids += " " + std::to_string(p) + " 0 R";
    object(kPages, kids + " ]\n/Count " + std::to_string(pages.size()) + "\n>>");
    object(kInfo, "<<\n/Producer " + pdfString(std::string("Haru Free PDF Library ") + HPDF_VERSION_TEXT) +
                      "\n/Creator " + pdfString(kDocumentCreator) + "\n/Title " + pdfString(kDocumentTitle) +
                      "\n>>");
    // `at` is not advanced past this point, as nothing after the table's start needs an offset.
    const uint64_t xref = at;
    // Object 0 heads the free list. Readers find entries by arithmetic, so each must be exactly 20
    // bytes, line end included.
    buffer += "xref\n0 " + std::to_string(objects) + "\n0000000000 65535 f\r\n";
    char entry[32];
    auto row = [&](uint64_t offset) {
        std::snprintf(entry, sizeof entry, "%010llu 00000 n\r\n", static_cast<unsigned long long>(offset));
        buffer += entry;
        if (buffer.size() >= (1 << 16)) flush();
    };
    // The rows must run in object number order: 1 to 3, then the parts' objects from 4.
    for (uint64_t o : fixed) row(o);
    for (uint64_t o : offsets) row(o);
    buffer += "trailer\n<<\n/Root " + std::to_string(kCatalog) + " 0 R\n/Info " + std::to_string(kInfo) +
              " 0 R\n/Size " + std::to_string(objects) + "\n>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    flush();
}

}  // namespace pw
