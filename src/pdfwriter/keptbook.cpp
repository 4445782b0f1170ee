#include "pdfwriter/keptbook.h"
#include "pdfwriter/fileio.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pw {

namespace {

[[noreturn]] void failed(const std::string& what) { throw std::runtime_error("workbook: " + what); }
[[noreturn]] void failedErrno(const char* what) { failed(std::string(what) + ": " + std::strerror(errno)); }

// The index of a kept chunk: numbers of eight bytes, texts as their length
// and bytes.
class Out {
public:
    void number(uint64_t v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const std::string& s) {
        number(s.size());
        bytes += s;
    }
    std::string bytes;
};

class In {
public:
    explicit In(const std::string& bytes) : bytes_(bytes) {}
    uint64_t number() {
        uint64_t v;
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

constexpr char kMagic[8] = {'P', 'W', 'B', 'O', 'O', 'K', '1', '\n'};

// The parts of one sheet: its own, its drawing's and its charts'.
bool sheetsOwn(const std::string& name) {
    return name.rfind("xl/worksheets/", 0) == 0 || name.rfind("xl/drawings/", 0) == 0 ||
           name.rfind("xl/charts/", 0) == 0;
}

// A zip in memory, for the zip library's file functions: the parts are
// copied across without a system call each.
struct MemoryFile {
    std::string* bytes;
    uint64_t at = 0;
};

voidpf memoryOpen(voidpf opaque, const void*, int) { return new MemoryFile{static_cast<std::string*>(opaque)}; }
uLong memoryRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    const uint64_t n = f->at >= f->bytes->size() ? 0 : std::min<uint64_t>(size, f->bytes->size() - f->at);
    std::memcpy(buf, f->bytes->data() + f->at, n);
    f->at += n;
    return static_cast<uLong>(n);
}
uLong memoryWrite(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    if (f->at == f->bytes->size()) {
        f->bytes->append(static_cast<const char*>(buf), size);
    } else {
        if (f->bytes->size() < f->at + size) f->bytes->resize(f->at + size);
        std::memcpy(f->bytes->data() + f->at, buf, size);
    }
    f->at += size;
    return size;
}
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

zlib_filefunc64_def inMemory(std::string& bytes) {
    zlib_filefunc64_def f{};
    f.zopen64_file = memoryOpen;
    f.zread_file = memoryRead;
    f.zwrite_file = memoryWrite;
    f.ztell64_file = memoryTell;
    f.zseek64_file = memorySeek;
    f.zclose_file = memoryClose;
    f.zerror_file = memoryError;
    f.opaque = &bytes;
    return f;
}

class ZipWriter {
public:
    explicit ZipWriter(std::string& bytes) {
        zlib_filefunc64_def f = inMemory(bytes);
        zip_ = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &f);
        if (!zip_) failed("the zip cannot be made");
    }
    ~ZipWriter() {
        if (zip_) zipClose(zip_, nullptr);
    }
    // A part as it was compressed: `data` is called for its bytes until
    // they are all written.
    template <typename Data>
    void add(const ZipEntry& e, Data data) {
        zip_fileinfo info{};
        info.dosDate = e.dosDate;
        info.internal_fa = e.internal;
        info.external_fa = e.external;
        if (zipOpenNewFileInZip4_64(zip_, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    static_cast<int>(e.method), Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, e.version, e.flag, 0) != ZIP_OK)
            failed("the zip cannot take " + e.name);
        data([&](const char* bytes, size_t n) {
            if (zipWriteInFileInZip(zip_, bytes, static_cast<unsigned>(n)) != ZIP_OK) failed("writing " + e.name);
        });
        if (zipCloseFileInZipRaw64(zip_, e.size, e.crc) != ZIP_OK) failed("writing " + e.name);
    }
    void close() {
        const int rc = zipClose(zip_, nullptr);
        zip_ = nullptr;
        if (rc != ZIP_OK) failed("writing the zip");
    }

private:
    zipFile zip_;
};

}  // namespace

KeptSheets::KeptSheets(int fd) : fd_(fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) failedErrno("the kept sheets");
    size_ = static_cast<uint64_t>(st.st_size);
    map();
    for (uint64_t at = 0; at < size_;) {
        char head[sizeof kMagic + 16];
        if (size_ - at < sizeof head) In::bad();
        readAt(fd, head, sizeof head, at, "workbook: reading the kept sheets");
        if (std::memcmp(head, kMagic, sizeof kMagic) != 0) failed("the kept sheets are not ours");
        uint64_t metaSize, dataSize;
        std::memcpy(&metaSize, head + sizeof kMagic, 8);
        std::memcpy(&dataSize, head + sizeof kMagic + 8, 8);
        at += sizeof head;
        if (metaSize > size_ - at || dataSize > size_ - at - metaSize) In::bad();
        std::string meta(metaSize, '\0');
        readAt(fd, meta.data(), meta.size(), at, "workbook: reading the kept sheets");
        index(meta, at + metaSize);
        at += metaSize + dataSize;
    }
}

KeptSheets::~KeptSheets() {
    if (map_) ::munmap(map_, mapped_);
}

void KeptSheets::map() {
    if (map_) ::munmap(map_, mapped_);
    map_ = nullptr;
    mapped_ = size_;
    if (size_ == 0) return;
    void* p = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) failedErrno("the kept sheets");
    map_ = p;
}

const char* KeptSheets::data(const ZipEntry& e) const {
    if (e.at + e.stored > mapped_) failed("the kept sheets are cut short");
    return static_cast<const char*>(map_) + e.at;
}

void KeptSheets::index(const std::string& meta, uint64_t dataAt) {
    In in(meta);
    recordsEnd_ = in.number();
    references_ += in.number();
    for (uint64_t n = in.count(); n > 0; --n) strings_.push_back(in.text());
    for (uint64_t n = in.count(); n > 0; --n) formats_.push_back(in.text());
    for (uint64_t n = in.count(); n > 0; --n) {
        SheetOutline o;
        o.name = in.text();
        if (in.number()) o.filter = {uint32_t(in.number()), uint32_t(in.number()), uint32_t(in.number()), uint32_t(in.number())};
        for (uint32_t& v : o.area) v = uint32_t(in.number());
        if (in.number()) o.titles = {uint32_t(in.number()), uint32_t(in.number())};
        o.charts = uint32_t(in.number());
        sheets_.push_back(std::move(o));
    }
    for (uint64_t n = in.count(); n > 0; --n) {
        ZipEntry e;
        e.name = in.text();
        for (uint64_t* v : {&e.version, &e.flag, &e.method, &e.dosDate, &e.crc, &e.internal, &e.external, &e.size,
                            &e.stored})
            *v = in.number();
        e.at = dataAt;
        dataAt += e.stored;
        if (dataAt > size_) In::bad();
        entries_[e.name] = std::move(e);
    }
}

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
        meta.number(o.filter ? 1 : 0);
        if (o.filter)
            for (uint32_t v : *o.filter) meta.number(v);
        for (uint32_t v : o.area) meta.number(v);
        meta.number(o.titles ? 1 : 0);
        if (o.titles)
            for (uint32_t v : *o.titles) meta.number(v);
        meta.number(o.charts);
    }
    meta.number(added.entries.size());
    uint64_t dataSize = 0;
    for (const ZipEntry& e : added.entries) {
        meta.text(e.name);
        for (uint64_t v : {e.version, e.flag, e.method, e.dosDate, e.crc, e.internal, e.external, e.size,
                           uint64_t(e.data.size())})
            meta.number(v);
        dataSize += e.data.size();
    }
    std::string head(kMagic, sizeof kMagic);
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
    index(meta.bytes, size_ - dataSize);
}

void joinParts(std::string& drawn, std::string& joined, const KeptSheets& kept, std::vector<ZipEntry>& fresh) {
    zlib_filefunc64_def from = inMemory(drawn);
    unzFile in = unzOpen2_64("memory", &from);
    if (!in) failed("the drawn workbook cannot be read");
    struct Close {
        unzFile f;
        ~Close() { unzClose(f); }
    } closeIn{in};
    ZipWriter out(joined);
    size_t replaced = 0;
    for (int rc = unzGoToFirstFile(in); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(in)) {
        if (rc != UNZ_OK) failed("the drawn workbook cannot be read");
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            failed("the drawn workbook cannot be read");
        ZipEntry e;
        e.name = name;
        e.version = info.version;
        e.flag = info.flag;
        e.method = info.compression_method;
        e.dosDate = info.dosDate;
        e.crc = info.crc;
        e.internal = info.internal_fa;
        e.external = info.external_fa;
        e.size = info.uncompressed_size;
        const bool own = sheetsOwn(e.name);
        if (auto it = kept.entries().find(e.name); own && it != kept.entries().end()) {
            const ZipEntry& k = it->second;
            out.add(k, [&](auto write) { write(kept.data(k), k.stored); });
            ++replaced;
            continue;
        }
        int method = 0, level = 0;
        if (unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK) failed("the drawn workbook cannot be read");
        e.data.resize(info.compressed_size);
        for (size_t done = 0; done < e.data.size();) {
            const int n = unzReadCurrentFile(in, e.data.data() + done, static_cast<unsigned>(e.data.size() - done));
            if (n <= 0) failed("the drawn workbook cannot be read");
            done += static_cast<size_t>(n);
        }
        unzCloseCurrentFile(in);
        out.add(e, [&](auto write) { write(e.data.data(), e.data.size()); });
        if (own) fresh.push_back(std::move(e));
    }
    if (replaced != kept.entries().size()) failed("the kept sheets do not fit the workbook");
    out.close();
}

}  // namespace pw
