/*
 * Stores the compressed parts of drawn sheets in a file and joins them with a newly drawn workbook
 * into one xlsx stream. KeptSheets reads the file's chunks into an index of names, outlines and
 * offsets, while the parts' data stays in the file. writeJoinedBook reads the new workbook's zip,
 * renumbers its sheets, charts and drawings to follow the kept ones, makes the parts that list
 * every sheet again and copies the sheets themselves as they were compressed. It also fills
 * `added` with the new sheets' parts and names, which `keep` can then append as the next chunk.
 */
#include "pdfwriter/keptbook.h"
#include "pdfwriter/fileio.h"

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <tuple>

namespace pw {

namespace {

[[noreturn]] void failed(const std::string& what) { throw std::runtime_error("workbook: " + what); }
[[noreturn]] void failedErrno(const char* what) { failed(std::string(what) + ": " + std::strerror(errno)); }

// The index of a kept chunk: numbers of eight bytes, texts as their length
// and bytes.
class Out {
public:
    // The eight bytes stand in the machine's own order, so a chunk can only be read back on a
    // machine of the same order.
    void number(uint64_t v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const std::string& s) {
        number(s.size());
        bytes += s;
    }
    std::string bytes;
};

// Reads back what Out wrote, in the same sequence. It holds a reference to the bytes, so they must
// outlive it.
class In {
public:
    explicit In(const std::string& bytes) : bytes_(bytes) {}
    uint64_t number() {
        uint64_t v;
        // `at_` never passes the size, so this subtraction cannot wrap, whereas `at_` plus a huge
        // length from a damaged index could.
        if (bytes_.size() - at_ < sizeof v) bad();
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::string text() {
        const uint64_t n = number();
        if (bytes_.size() - at_ < n) bad();
        std::string s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    // For the length of a list. Each counted item takes at least eight bytes, so a count above the
    // size of the whole index is damage and is refused before a loop starts on it.
    uint64_t count() {
        const uint64_t n = number();
        if (n > bytes_.size()) bad();
        return n;
    }
    [[noreturn]] static void bad() { failed("the kept sheets are cut short"); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

// Opens each chunk. Two numbers of eight bytes follow, the sizes of the index and of the data,
// then the index and the data themselves.
constexpr char kMagic[8] = {'P', 'W', 'B', 'O', 'O', 'K', '2', '\n'};

// A zip in memory, for the zip library's file functions.
struct MemoryFile {
    // Not owned: this is the string given to readZip, which arrives as `opaque`.
    std::string* bytes;
    uint64_t at = 0;
};

// The library hands this object back as `stream` in the later calls, and memoryClose frees it.
voidpf memoryOpen(voidpf opaque, const void*, int) { return new MemoryFile{static_cast<std::string*>(opaque)}; }
uLong memoryRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    // At or past the end nothing is read; otherwise the read is cut to what is left, so 100 bytes
    // asked for at 950 of 1000 give 50.
    const uint64_t n = f->at >= f->bytes->size() ? 0 : std::min<uint64_t>(size, f->bytes->size() - f->at);
    std::memcpy(buf, f->bytes->data() + f->at, n);
    f->at += n;
    return static_cast<uLong>(n);
}
// The zip is only read here, so a write reports that no bytes were taken.
uLong memoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T memoryTell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->at; }
long memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<MemoryFile*>(stream);
    const uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? f->at : f->bytes->size();
    f->at = base + offset;
    return 0;
}
int memoryClose(voidpf, voidpf stream) {
    delete static_cast<MemoryFile*>(stream);
    return 0;
}
int memoryError(voidpf, voidpf) { return 0; }

// The parts of a zip in memory, in their order, each as it was compressed.
std::vector<ZipEntry> readZip(std::string& bytes) {
    zlib_filefunc64_def f{};
    f.zopen64_file = memoryOpen;
    f.zread_file = memoryRead;
    f.zwrite_file = memoryWrite;
    f.ztell64_file = memoryTell;
    f.zseek64_file = memorySeek;
    f.zclose_file = memoryClose;
    f.zerror_file = memoryError;
    f.opaque = &bytes;
    unzFile in = unzOpen2_64("memory", &f);
    if (!in) failed("the drawn workbook cannot be read");
    // Closes the zip on every way out, the throws below included; through memoryClose this also
    // frees the MemoryFile.
    struct Close {
        unzFile f;
        ~Close() { unzClose(f); }
    } closeIn{in};
    std::vector<ZipEntry> parts;
    // The end of the list comes back as a return code too, so the loop ends on that one and takes
    // any other code but UNZ_OK as a failure.
    for (int rc = unzGoToFirstFile(in); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(in)) {
        if (rc != UNZ_OK) failed("the drawn workbook cannot be read");
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            failed("the drawn workbook cannot be read");
        ZipEntry e;
        e.name = name;
        e.version = info.version;
        e.needed = info.version_needed;
        e.flag = info.flag;
        e.method = info.compression_method;
        e.dosDate = info.dosDate;
        e.crc = info.crc;
        e.internal = info.internal_fa;
        e.external = info.external_fa;
        e.size = info.uncompressed_size;
        int method = 0, level = 0;
        // The last argument asks for raw data: the reads below give the compressed bytes, so a
        // part that is only copied is never inflated.
        if (unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK) failed("the drawn workbook cannot be read");
        e.data.resize(info.compressed_size);
        // One read may give less than asked; a read of nothing before the compressed size is
        // reached means the part is cut short.
        for (size_t done = 0; done < e.data.size();) {
            const int n = unzReadCurrentFile(in, e.data.data() + done, static_cast<unsigned>(e.data.size() - done));
            if (n <= 0) failed("the drawn workbook cannot be read");
            done += static_cast<size_t>(n);
        }
        unzCloseCurrentFile(in);
        // The size is held apart from `data` because entries indexed from the kept file have a
        // size and a place but no data in memory.
        e.stored = e.data.size();
        parts.push_back(std::move(e));
    }
    return parts;
}

// A drawn part's text.
std::string unpacked(const ZipEntry& e) {
    if (e.method == 0) return e.data;
    if (e.method != Z_DEFLATED) failed("a part of the drawn workbook is compressed in an unknown way: " + e.name);
    std::string text(e.size, '\0');
    z_stream z{};
    // Negative window bits choose raw deflate, the form used inside a zip, without zlib's own
    // header and checksum.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) failed("out of memory");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
    z.avail_in = static_cast<uInt>(e.data.size());
    z.next_out = reinterpret_cast<Bytef*>(text.data());
    z.avail_out = static_cast<uInt>(text.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // The text has exactly the size the zip states, so one call must end the stream and fill it.
    // An empty text leaves inflate no room for output, hence Z_BUF_ERROR is accepted for that case
    // alone.
    if ((rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && text.empty())) || z.total_out != text.size())
        failed("a part of the drawn workbook cannot be read: " + e.name);
    return text;
}

// `like` with the text `text` under the name `name`, compressed again.
ZipEntry packed(const ZipEntry& like, std::string name, const std::string& text) {
    // The copy carries over the versions, flags, date and attributes; what depends on the name or
    // the text is set anew below.
    ZipEntry e = like;
    e.name = std::move(name);
    e.method = Z_DEFLATED;
    e.size = text.size();
    e.crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        failed("out of memory");
    // deflateBound gives the most the output can take, so a single Z_FINISH call is enough. The
    // string is cut to the real length afterwards.
    e.data.resize(deflateBound(&z, static_cast<uLong>(text.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(e.data.data());
    z.avail_out = static_cast<uInt>(e.data.size());
    const int rc = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) failed("compressing " + e.name);
    e.data.resize(z.total_out);
    e.stored = e.data.size();
    return e;
}

// A zip written front to back to a descriptor that may be a pipe: each
// part's header, its data, and at the end the directory of them all.
class ZipStream {
public:
    explicit ZipStream(int fd) : fd_(fd) {}
    // `data` is called with a sink for the part's compressed bytes.
    template <typename Data>
    void add(const ZipEntry& e, Data data) {
        // Sizes and offsets have 32 bits in a plain zip, and 0xffffffff is reserved to mark zip64,
        // so 0xfffffffe is the largest value let through.
        if (e.size > 0xfffffffeu || e.stored > 0xfffffffeu || at_ > 0xfffffffeu) failed("the workbook is too large");
        // Taken before `put` moves `at_`, as the directory entry must point to the start of the
        // part's header.
        const uint64_t offset = at_;
        std::string h;
        u32(h, 0x04034b50);
        u16(h, e.needed);
        common(h, e);
        h += e.name;
        put(h.data(), h.size());
        uint64_t written = 0;
        data([&](const char* bytes, size_t n) {
            put(bytes, n);
            written += n;
        });
        // The header has already gone out with its size and cannot be changed in a pipe, so a sink
        // that got more or fewer bytes ends the whole write.
        if (written != e.stored) failed("writing " + e.name);
        u32(directory_, 0x02014b50);
        u16(directory_, e.version);
        u16(directory_, e.needed);
        common(directory_, e);
        u16(directory_, 0);  // comment
        u16(directory_, 0);  // disk
        u16(directory_, e.internal);
        u32(directory_, e.external);
        u32(directory_, offset);
        directory_ += e.name;
        ++count_;
    }
    // To be called once, after the last part: until then the directory exists only in memory and
    // the last buffered bytes are unwritten.
    void finish() {
        const uint64_t start = at_;
        put(directory_.data(), directory_.size());
        // The end record counts the parts in 16 bits and holds the directory's offset in 32.
        if (count_ > 0xffff || at_ > 0xfffffffeu) failed("the workbook is too large");
        std::string end;
        u32(end, 0x06054b50);
        u16(end, 0);
        u16(end, 0);
        // The count stands twice, for this disk and for the whole archive, which are the same
        // here.
        u16(end, count_);
        u16(end, count_);
        u32(end, directory_.size());
        u32(end, start);
        u16(end, 0);
        put(end.data(), end.size());
        flush();
    }

private:
    // Low byte first whatever the machine's order, as zip wants it: 0x1234 is written as 34 12.
    static void u16(std::string& s, uint64_t v) {
        s += char(v & 0xff);
        s += char((v >> 8) & 0xff);
    }
    static void u32(std::string& s, uint64_t v) {
        u16(s, v & 0xffff);
        u16(s, (v >> 16) & 0xffff);
    }
    // What the part's header and its directory entry share: no data
    // descriptor, as the sizes are known before the data.
    static void common(std::string& s, const ZipEntry& e) {
        // Bit 3 announces a data descriptor and is cleared, while the other flags stay: 0x0808
        // becomes 0x0800.
        u16(s, e.flag & ~uint64_t(8));
        u16(s, e.method);
        u32(s, e.dosDate);
        u32(s, e.crc);
        u32(s, e.stored);
        u32(s, e.size);
        u16(s, e.name.size());
        u16(s, 0);  // extra field
    }
    // Gathers small pieces into larger writes. With 60,000 bytes waiting, 10,000 more would pass
    // the 65,536 of a block, so the buffer goes out first. A piece of a whole block or more skips
    // the buffer, and flushing before it keeps the bytes in order.
    void put(const char* bytes, size_t n) {
        at_ += n;
        if (buffer_.size() + n > kBlock) flush();
        if (n >= kBlock) writeOut(fd_, std::string_view(bytes, n), "writing the workbook");
        else buffer_.append(bytes, n);
    }
    // With an empty buffer this makes no system call.
    void flush() {
        writeOut(fd_, buffer_, "writing the workbook");
        buffer_.clear();
    }
    static constexpr size_t kBlock = 1 << 16;
    int fd_;
    std::string buffer_, directory_;
    // `at_` counts the bytes put so far, buffered ones included, so it is the offset in the zip
    // and not what the descriptor has taken.
    uint64_t at_ = 0, count_ = 0;
};

// Where a part goes in the zip, in the library's order; -1 for a part
// this join does not know.
int rank(const std::string& name) {
    static const char* const order[] = {"[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels",
                                        "xl/worksheets/sheet", "xl/workbook.xml", "xl/charts/chart",
                                        "xl/drawings/drawing", "xl/sharedStrings.xml", "xl/theme/theme1.xml",
                                        "xl/styles.xml", "xl/worksheets/_rels/sheet", "xl/drawings/_rels/drawing",
                                        "docProps/core.xml", "docProps/app.xml"};
    // An entry with a dot must match the whole name. One without is the start of a numbered name,
    // so "xl/worksheets/sheet12.xml" gives 3.
    for (int k = 0; k < int(std::size(order)); ++k)
        if (name == order[k] || (std::strchr(order[k], '.') == nullptr && name.rfind(order[k], 0) == 0)) return k;
    return -1;
}
// Places in the `order` list of `rank`; a change to that list must be made here as well.
enum Rank { kSheets = 3, kCharts = 5, kDrawings = 6, kSheetRels = 10, kDrawingRels = 11 };

// The number in a part's name after `prefix`: "xl/charts/chart12.xml" is 12.
unsigned numbered(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) failed("unexpected part " + name);
    size_t end = prefix.size();
    unsigned n = 0;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') n = n * 10 + unsigned(name[end++] - '0');
    // At least one digit is required, so a name that merely starts like a numbered part is refused
    // rather than read as 0.
    if (end == prefix.size()) failed("unexpected part " + name);
    return n;
}
// What follows the number is kept: "xl/charts/chart3.xml" with 7 becomes "xl/charts/chart7.xml".
// The name must begin with `prefix`, which callers have checked through `numbered`.
std::string renumbered(const std::string& name, const std::string& prefix, unsigned n) {
    size_t end = prefix.size();
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    return prefix + std::to_string(n) + name.substr(end);
}
// Every `prefix` and number in `text` with the number moved by `by`.
std::string moved(const std::string& text, const std::string& prefix, unsigned by) {
    // With `by` 4, "../charts/chart2.xml" becomes "../charts/chart6.xml". A prefix with no digits
    // after it counts as 0 and so gets `by` itself as its number.
    std::string out;
    size_t at = 0;
    for (size_t hit; (hit = text.find(prefix, at)) != std::string::npos;) {
        size_t end = hit + prefix.size();
        unsigned n = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') n = n * 10 + unsigned(text[end++] - '0');
        out.append(text, at, hit - at);
        out += prefix + std::to_string(n + by);
        at = end;
    }
    return out + text.substr(at);
}

// The elements `<tag ...>...</tag>` or `<tag .../>` of `text`, in order.
std::vector<std::string> elements(const std::string& text, const std::string& tag) {
    std::vector<std::string> found;
    const std::string open = "<" + tag, close = "</" + tag + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        // A search for "sheet" also hits "<sheets>"; only a space, ">" or "/" right after the tag
        // makes it the tag wanted.
        if (next != ' ' && next != '>' && next != '/') continue;
        const size_t gt = text.find('>', at);
        if (gt == std::string::npos) failed("a part of the drawn workbook is cut short");
        size_t end = gt + 1;
        // A "/" before the ">" ends the element there. Otherwise it runs to the first closing tag,
        // which is right only for tags that do not nest within themselves.
        if (text[gt - 1] != '/') {
            const size_t c = text.find(close, gt);
            if (c == std::string::npos) failed("a part of the drawn workbook is cut short");
            end = c + close.size();
        }
        found.push_back(text.substr(at, end - at));
    }
    return found;
}
// The space in the key keeps `Id` from matching the end of `sheetId`. The value is returned with
// its XML escapes, so it can be written into XML again unchanged.
std::string attribute(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos) failed("the drawn workbook lacks " + name);
    const size_t end = element.find('"', at + key.size());
    return element.substr(at + key.size(), end - at - key.size());
}
std::string content(const std::string& element) {
    const size_t gt = element.find('>');
    const size_t lt = element.rfind('<');
    // In "<a/>" the last "<" comes before the first ">", which gives an empty text.
    return lt > gt ? element.substr(gt + 1, lt - gt - 1) : std::string();
}
// XML's escapes undone, and lower case as the library sorts names.
std::string sortKey(const std::string& xml) {
    // "A&amp;B" becomes "a&b"; an escape not in the list stays as its characters.
    std::string s;
    for (size_t at = 0; at < xml.size(); ++at) {
        if (xml[at] == '&') {
            static const std::pair<const char*, char> escapes[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [e, ch] : escapes)
                if (xml.compare(at, std::strlen(e), e) == 0) {
                    s += ch;
                    // One less than the escape's length, as the loop's own step passes the last
                    // character.
                    at += std::strlen(e) - 1;
                    done = true;
                    break;
                }
            if (done) continue;
        }
        // The cast is needed because tolower is undefined for negative values, which bytes above
        // 127 can be as plain char.
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(xml[at])));
    }
    return s;
}

// The text before the first of `from` and after the end of the last of
// `upTo` (or of `from`), for parts made again around their middle.
std::pair<std::string, std::string> around(const std::string& text, const std::string& from, const std::string& upTo) {
    // Both marks are left out of the two results, so callers write them again along with the new
    // middle.
    const size_t a = text.find(from), b = text.rfind(upTo);
    if (a == std::string::npos || b == std::string::npos || b < a) failed("a part of the drawn workbook is not as expected");
    return {text.substr(0, a), text.substr(b + upTo.size())};
}

// A defined name of the drawn workbook: the sheet it belongs to and how it
// sorts.
struct Named {
    unsigned sheet;
    DefinedName name;
};

}  // namespace

// Goes through the file chunk by chunk, reading each head and index and stepping over the data. An
// empty file is valid and holds no sheets.
KeptSheets::KeptSheets(int fd) : fd_(fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) failedErrno("the kept sheets");
    size_ = static_cast<uint64_t>(st.st_size);
    for (uint64_t at = 0; at < size_;) {
        char head[sizeof kMagic + 16];
        // A head takes 24 bytes; fewer left over means the last chunk was not fully written.
        if (size_ - at < sizeof head) In::bad();
        readAt(fd, head, sizeof head, at, "workbook: reading the kept sheets");
        if (std::memcmp(head, kMagic, sizeof kMagic) != 0) failed("the kept sheets are not ours");
        uint64_t metaSize, dataSize;
        std::memcpy(&metaSize, head + sizeof kMagic, 8);
        std::memcpy(&dataSize, head + sizeof kMagic + 8, 8);
        at += sizeof head;
        // Compared by subtraction, as the sum of two sizes from a damaged head could wrap around
        // and pass.
        if (metaSize > size_ - at || dataSize > size_ - at - metaSize) In::bad();
        std::string meta(metaSize, '\0');
        readAt(fd, meta.data(), meta.size(), at, "workbook: reading the kept sheets");
        index(meta, at + metaSize);
        at += metaSize + dataSize;
    }
}

// Adds one chunk to the lists in memory. The constructor calls it for chunks found in the file and
// `keep` for the one just written, so both lead to the same state. The reads must follow the order
// in which `keep` writes, field by field.
void KeptSheets::index(const std::string& meta, uint64_t dataAt) {
    In in(meta);
    // Replaced by each chunk, so the last one's value holds, while the references are added up
    // over all chunks.
    recordsEnd_ = in.number();
    references_ += in.number();
    for (uint64_t n = in.count(); n > 0; --n) strings_.push_back(in.text());
    for (uint64_t n = in.count(); n > 0; --n) formats_.push_back(in.text());
    for (uint64_t n = in.count(); n > 0; --n) {
        SheetOutline o;
        o.name = in.text();
        o.xmlName = in.text();
        o.appName = in.text();
        for (uint64_t k = in.count(); k > 0; --k) {
            DefinedName d;
            for (std::string* s : {&d.primary, &d.secondary, &d.head, &d.tail, &d.app}) *s = in.text();
            o.names.push_back(std::move(d));
        }
        o.charts = uint32_t(in.number());
        sheets_.push_back(std::move(o));
    }
    for (uint64_t n = in.count(); n > 0; --n) {
        ZipEntry e;
        e.name = in.text();
        for (uint64_t* v : {&e.version, &e.needed, &e.flag, &e.method, &e.dosDate, &e.crc, &e.internal, &e.external,
                            &e.size, &e.stored})
            *v = in.number();
        // The place of each part follows from the sizes before it: with data at 1000, parts of 300
        // and 200 bytes lie at 1000 and 1300. The order of entries in the index must therefore be
        // that of their data.
        e.at = dataAt;
        dataAt += e.stored;
        if (dataAt > size_) In::bad();
        entries_.push_back(std::move(e));
    }
}

// Appends `added` as one chunk at the end of the file. The entries must hold their data and final
// names, and the sheets their names, as writeJoinedBook leaves them.
void KeptSheets::keep(const Added& added, uint64_t recordsEnd) {
    Out meta;
    meta.number(recordsEnd);
    meta.number(added.references);
    meta.number(added.strings.size());
    for (const auto& s : added.strings) meta.text(s);
    meta.number(added.formats.size());
    for (const auto& s : added.formats) meta.text(s);
    meta.number(added.sheets.size());
    for (const SheetOutline& o : added.sheets) {
        meta.text(o.name);
        meta.text(o.xmlName);
        meta.text(o.appName);
        meta.number(o.names.size());
        for (const DefinedName& d : o.names)
            for (const std::string* s : {&d.primary, &d.secondary, &d.head, &d.tail, &d.app}) meta.text(*s);
        meta.number(o.charts);
    }
    meta.number(added.entries.size());
    uint64_t dataSize = 0;
    for (const ZipEntry& e : added.entries) {
        meta.text(e.name);
        // The data's real length goes last, where `index` reads `stored`, so the offsets summed up
        // there match the bytes written below.
        for (uint64_t v : {e.version, e.needed, e.flag, e.method, e.dosDate, e.crc, e.internal, e.external, e.size,
                           uint64_t(e.data.size())})
            meta.number(v);
        dataSize += e.data.size();
    }
    std::string head(kMagic, sizeof kMagic);
    // The head comes first and states both sizes, which is why the index is built whole in memory
    // and the data added up before anything is written.
    const uint64_t sizes[2] = {meta.bytes.size(), dataSize};
    head.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
    writeAt(fd_, head, size_, "workbook: keeping the sheets");
    size_ += head.size();
    writeAt(fd_, meta.bytes, size_, "workbook: keeping the sheets");
    size_ += meta.bytes.size();
    for (const ZipEntry& e : added.entries) {
        writeAt(fd_, e.data, size_, "workbook: keeping the sheets");
        size_ += e.data.size();
    }
    // `size_` now lies past the data, so going back by its length gives its start. This must come
    // after the writes have moved `size_`, as `index` refuses parts that reach beyond it.
    index(meta.bytes, size_ - dataSize);
}

// Takes the new sheets' names from the drawn workbook, merges them with the kept ones, renumbers
// or remakes the parts and then streams the zip. On entry `added.sheets` must list the new sheets
// in drawn order with their chart counts; their names and the entries are filled in here.
void writeJoinedBook(std::string& drawn, bool placeholder, const KeptSheets& kept, KeptSheets::Added& added, int out) {
    std::vector<ZipEntry> parts = readZip(drawn);
    // A placeholder is the first drawn sheet and is left out of the result, so new sheet `k` is
    // drawn sheet `skip + k`.
    const unsigned skip = placeholder ? 1 : 0;
    const unsigned keptSheets = unsigned(kept.sheets().size());
    unsigned keptCharts = 0, keptDrawings = 0;
    for (const SheetOutline& o : kept.sheets()) {
        keptCharts += o.charts;
        // Drawings are counted per sheet with charts, not per chart: sheets with 2, 0 and 3 charts
        // have 5 charts and 2 drawings.
        keptDrawings += o.charts > 0 ? 1 : 0;
    }
    auto part = [&](const std::string& name) -> ZipEntry& {
        for (ZipEntry& e : parts)
            if (e.name == name) return e;
        failed("the drawn workbook lacks " + name);
    };

    // The new sheets' names and defined names as the library wrote them.
    const std::string book = unpacked(part("xl/workbook.xml")), app = unpacked(part("docProps/app.xml"));
    const std::vector<std::string> sheetTags = elements(book, "sheet");
    // Everything below pairs drawn and added sheets by position, which holds only if their counts
    // agree.
    if (sheetTags.size() != skip + added.sheets.size()) failed("the drawn workbook has other sheets than drawn");
    std::vector<std::string> titles;
    // The titles come in one run: the heading words, the sheets, then the defined names. Each
    // heading has two variants, a word and a count, so four variants mean two words to drop.
    for (const std::string& t : elements(app, "vt:lpstr")) titles.push_back(content(t));
    // Past the heading pairs' "Worksheets" and "Named Ranges".
    const size_t pairs = elements(app, "vt:variant").size() / 2;
    if (titles.size() < pairs + sheetTags.size()) failed("the drawn properties are not as expected");
    titles.erase(titles.begin(), titles.begin() + long(pairs));
    for (size_t k = 0; k < added.sheets.size(); ++k) {
        added.sheets[k].xmlName = attribute(sheetTags[skip + k], "name");
        added.sheets[k].appName = titles[skip + k];
        added.sheets[k].names.clear();
    }
    // From here the titles belong to defined names and are used up one by one in the loop below.
    size_t title = sheetTags.size();
    for (const std::string& d : elements(book, "definedName")) {
        const std::string name = attribute(d, "name");
        const std::string sheet = attribute(d, "localSheetId");
        const unsigned index = unsigned(std::stoul(sheet));
        // An index below `skip` is the placeholder's. Testing that first also keeps `index - skip`
        // from wrapping.
        if (index < skip || index - skip >= added.sheets.size()) failed("a defined name of no new sheet");
        const std::string key = " localSheetId=\"" + sheet + "\"";
        // The first digit of the sheet's index, found by stepping back from the key's end over the
        // quote and the digits. `head` then ends in localSheetId=" and `tail` starts with the
        // closing quote, so any join can put another index between them.
        const size_t at = d.find(key) + key.size() - 1 - sheet.size();
        DefinedName n;
        n.head = d.substr(0, at);
        n.tail = d.substr(at + sheet.size());
        // The built-in prefix has six characters: "_xlnm.Print_Titles" sorts as "print_titles".
        n.primary = sortKey(name.rfind("_xlnm.", 0) == 0 ? name.substr(6) : name);
        // A filter's range has no title in the properties, so its second key comes from its
        // formula: "Data!$A$1:$D$9" gives "data!_filterdatabase". `app` stays empty, which later
        // keeps it out of the properties, and `title` does not move on.
        if (n.primary == "_filterdatabase") {
            const std::string formula = content(d);
            n.secondary = sortKey(formula.substr(0, formula.rfind('!'))) + "!_filterdatabase";
        } else {
            if (title >= titles.size()) failed("the drawn properties lack a defined name");
            // Relies on the properties listing the other defined names in the same order as the
            // workbook part.
            n.app = titles[title++];
            n.secondary = sortKey(n.app);
        }
        added.sheets[index - skip].names.push_back(std::move(n));
    }

    // Every sheet's defined names in the library's order.
    std::vector<std::pair<const DefinedName*, unsigned>> names;
    // Kept sheets come first, so a sheet's place here is its final number less one. The pointers
    // need both lists of sheets to stay unchanged until the parts are made.
    std::vector<const SheetOutline*> sheets;
    for (const SheetOutline& o : kept.sheets()) sheets.push_back(&o);
    for (const SheetOutline& o : added.sheets) sheets.push_back(&o);
    for (unsigned k = 0; k < sheets.size(); ++k)
        for (const DefinedName& d : sheets[k]->names) names.emplace_back(&d, k);
    // Names equal in both keys stay in the order of their sheets.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first->primary, a.first->secondary) < std::tie(b.first->primary, b.first->secondary);
    });
    const unsigned allSheets = unsigned(sheets.size());
    unsigned allCharts = keptCharts, allDrawings = keptDrawings;
    for (const SheetOutline& o : added.sheets) {
        allCharts += o.charts;
        allDrawings += o.charts > 0 ? 1 : 0;
    }

    // The parts that list every sheet, made again.
    auto workbookXml = [&] {
        // If the drawn workbook has defined names, the cut reaches past them so that they are not
        // written twice. If it has none, the kept sheets may still bring some, and they go right
        // after the sheets.
        const auto [head, tail] = book.find("<definedNames>") != std::string::npos
                                      ? around(book, "<sheets>", "</definedNames>")
                                      : around(book, "<sheets>", "</sheets>");
        std::string s = head + "<sheets>";
        // The ids rId1, rId2 and so on must be those that `workbookRels` gives the same sheets.
        for (unsigned k = 0; k < allSheets; ++k)
            s += "<sheet name=\"" + sheets[k]->xmlName + "\" sheetId=\"" + std::to_string(k + 1) + "\" r:id=\"rId" +
                 std::to_string(k + 1) + "\"/>";
        s += "</sheets>";
        if (!names.empty()) {
            s += "<definedNames>";
            // The index of a name's sheet counts from 0, unlike the sheet ids above.
            for (const auto& [d, k] : names) s += d->head + std::to_string(k) + d->tail;
            s += "</definedNames>";
        }
        return s + tail;
    };
    auto appXml = [&] {
        const auto [head, tail] = around(app, "<HeadingPairs>", "</TitlesOfParts>");
        std::vector<const std::string*> ranges;
        // Only names with a title are listed, so the counts below come from `ranges` and not from
        // `names`.
        for (const auto& [d, k] : names)
            if (!d->app.empty()) ranges.push_back(&d->app);
        // Each heading takes two items, which makes 2 for the sheets alone and 4 with named
        // ranges.
        std::string s = head + "<HeadingPairs><vt:vector size=\"" + std::to_string(ranges.empty() ? 2 : 4) +
                        "\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant>"
                        "<vt:i4>" +
                        std::to_string(allSheets) + "</vt:i4></vt:variant>";
        if (!ranges.empty())
            s += "<vt:variant><vt:lpstr>Named Ranges</vt:lpstr></vt:variant><vt:variant><vt:i4>" +
                 std::to_string(ranges.size()) + "</vt:i4></vt:variant>";
        // The stated size must equal the items that follow: 3 sheets and 2 ranges make 5.
        s += "</vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"" +
             std::to_string(allSheets + ranges.size()) + "\" baseType=\"lpstr\">";
        for (const SheetOutline* o : sheets) s += "<vt:lpstr>" + o->appName + "</vt:lpstr>";
        for (const std::string* r : ranges) s += "<vt:lpstr>" + *r + "</vt:lpstr>";
        return s + "</vt:vector></TitlesOfParts>" + tail;
    };
    auto contentTypes = [&](const std::string& text) {
        const std::string first = "<Override PartName=\"/xl/worksheets/";
        size_t last = 0;
        // The sheets', charts' and drawings' entries are replaced as one stretch, from the first
        // sheet to whichever of the three kinds ends last. Any other entry standing between them
        // would be lost.
        for (const char* p : {"/xl/worksheets/", "/xl/charts/", "/xl/drawings/"}) {
            const size_t at = text.rfind(std::string("<Override PartName=\"") + p);
            if (at != std::string::npos) last = std::max(last, at);
        }
        const size_t a = text.find(first), b = text.find("/>", last);
        if (a == std::string::npos || b == std::string::npos) failed("the drawn content types are not as expected");
        std::string s = text.substr(0, a);
        auto add = [&](const char* part, unsigned n, const char* type) {
            for (unsigned k = 1; k <= n; ++k)
                s += std::string("<Override PartName=\"/xl/") + part + std::to_string(k) +
                     ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument." + type + "\"/>";
        };
        // The parts are numbered from 1 without gaps, which is what the renumbering further down
        // produces.
        add("worksheets/sheet", allSheets, "spreadsheetml.worksheet+xml");
        add("charts/chart", allCharts, "drawingml.chart+xml");
        add("drawings/drawing", allDrawings, "drawing+xml");
        return s + text.substr(b + 2);
    };
    auto workbookRels = [&](const std::string& text) {
        const std::vector<std::string> rels = elements(text, "Relationship");
        if (rels.empty()) failed("the drawn workbook's relationships are not as expected");
        std::string s = text.substr(0, text.find(rels.front()));
        for (unsigned k = 1; k <= allSheets; ++k)
            s += "<Relationship Id=\"rId" + std::to_string(k) +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet" +
                 std::to_string(k) + ".xml\"/>";
        // The other relationships keep their drawn order and are numbered after the sheets: with 5
        // sheets the first becomes rId6. Their old ids could collide with those of the added
        // sheets.
        unsigned id = allSheets;
        for (const std::string& r : rels) {
            if (r.find("/relationships/worksheet\"") != std::string::npos) continue;
            const std::string old = "Id=\"" + attribute(r, "Id") + "\"";
            std::string moved = r;
            moved.replace(moved.find(old), old.size(), "Id=\"rId" + std::to_string(++id) + "\"");
            s += moved;
        }
        // What follows the last drawn relationship is carried over as it was.
        const size_t end = text.rfind(rels.back()) + rels.back().size();
        return s + text.substr(end);
    };

    // A part to be written, its data either still in the kept file or held in `made`. `kept`
    // points into the index, which must not change until the zip is finished.
    struct Item {
        int rank;
        const ZipEntry* kept;  // or
        ZipEntry made;
    };
    std::vector<Item> items;
    // Kept parts were renumbered before they were kept, so their names are already final.
    for (const ZipEntry& e : kept.entries()) {
        const int r = rank(e.name);
        if (r < 0) failed("unexpected kept part " + e.name);
        items.push_back({r, &e, {}});
    }
    for (ZipEntry& e : parts) {
        const int r = rank(e.name);
        if (r < 0) failed("unexpected part " + e.name);
        if (r == kSheets || r == kSheetRels) {
            const std::string prefix = r == kSheets ? "xl/worksheets/sheet" : "xl/worksheets/_rels/sheet";
            const unsigned n = numbered(e.name, prefix);
            if (n <= skip) continue;  // the stand-in for the kept sheets
            // With a placeholder and 4 kept sheets, drawn sheet2.xml becomes sheet5.xml: 2 - 1 +
            // 4.
            const std::string name = renumbered(e.name, prefix, n - skip + keptSheets);
            if (r == kSheets) {
                // The sheet's own text can stay compressed, as the number of its drawing stands in
                // its relationships part, which is rewritten below.
                e.name = name;
            } else {
                e = packed(e, name, moved(unpacked(e), "../drawings/drawing", keptDrawings));
            }
            // A copy, because `e` is moved into `items` below while `keep` needs the data later.
            added.entries.push_back(e);
        } else if (r == kCharts) {
            // These numbers count charts and not sheets, so `skip` plays no part: after 5 kept
            // charts, chart1.xml becomes chart6.xml.
            e.name = renumbered(e.name, "xl/charts/chart", numbered(e.name, "xl/charts/chart") + keptCharts);
            added.entries.push_back(e);
        } else if (r == kDrawings) {
            e.name = renumbered(e.name, "xl/drawings/drawing", numbered(e.name, "xl/drawings/drawing") + keptDrawings);
            added.entries.push_back(e);
        } else if (r == kDrawingRels) {
            const std::string prefix = "xl/drawings/_rels/drawing";
            // The drawing's relationships name its charts by number, so they must move by the same
            // count as the charts themselves.
            e = packed(e, renumbered(e.name, prefix, numbered(e.name, prefix) + keptDrawings),
                       moved(unpacked(e), "../charts/chart", keptCharts));
            added.entries.push_back(e);
        } else if (e.name == "xl/workbook.xml") {
            // This part and the ones below list all sheets, so they are made again in each join
            // and never go into `added.entries`.
            e = packed(e, e.name, workbookXml());
        } else if (e.name == "docProps/app.xml") {
            e = packed(e, e.name, appXml());
        } else if (e.name == "[Content_Types].xml") {
            e = packed(e, e.name, contentTypes(unpacked(e)));
        } else if (e.name == "xl/_rels/workbook.xml.rels") {
            e = packed(e, e.name, workbookRels(unpacked(e)));
        }
        // Parts with no branch above, such as the styles and shared strings, come from the drawn
        // workbook unchanged.
        items.push_back({r, nullptr, std::move(e)});
    }
    // Each sheet's parts after the kept ones of their kind.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.rank < b.rank; });

    ZipStream zip(out);
    std::string block;
    for (const Item& item : items) {
        if (!item.kept) {
            zip.add(item.made, [&](auto write) { write(item.made.data.data(), item.made.data.size()); });
            continue;
        }
        const ZipEntry& k = *item.kept;
        zip.add(k, [&](auto write) {
            // Kept data passes through in blocks of 64 KiB, so memory use does not grow with the
            // size of a part. The bytes are copied still compressed, under the checksum and sizes
            // from the index.
            for (uint64_t done = 0; done < k.stored;) {
                const size_t n = size_t(std::min<uint64_t>(k.stored - done, 1 << 16));
                block.resize(n);
                readAt(kept.fd(), block.data(), n, k.at + done, "workbook: reading the kept sheets");
                write(block.data(), n);
                done += n;
            }
        });
    }
    zip.finish();
}

}  // namespace pw
