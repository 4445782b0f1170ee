#include "platform/files/files.h"

#include "platform/ascii.h"

#include "platform/fault.h"
#include "platform/files/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pw {

namespace detail {

struct OpenFile {
    int fd = -1;
    bool live = true;      // until closed
    bool buffered = false;  // written to `out`, for a replacement to take
    std::string out;
    FileMode mode = FileMode::Read;
    std::string name;  // as the user sees it
    fs::path path;
    // Reading: a window on the file and where the next byte is.
    std::string buf;
    size_t pos = 0;
    bool atEnd = false;
    bool midLine = false;  // a comma was just passed: a line end now ends an empty field

    ~OpenFile() { close(); }
    void close() noexcept {
        if (fd >= 0) ::close(fd);
        fd = -1;
        live = false;
    }
};

}  // namespace detail

namespace {

using detail::OpenFile;

std::string reason(const std::string& what, int e) {
    return what + ": " + std::strerror(e);
}

[[noreturn]] void fail(const std::string& what, int e) {
    switch (e) {
    case ENOSPC:
    case EDQUOT: throw PlatformError(Fault::DiskFull, reason(what, e));
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case EEXIST:
    case ETXTBSY: throw PlatformError(Fault::Refused, reason(what, e));
    default: throw PlatformError(Fault::DeviceIO, reason(what, e));
    }
}

// What keeps an open file from being read as records, or null.
const char* notPlain(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return nullptr;  // the read then says why
    if (S_ISDIR(st.st_mode)) return " is a directory";
    return S_ISREG(st.st_mode) ? nullptr : " is not a plain file";
}

char upper(char c) { return static_cast<char>(capital(static_cast<unsigned char>(c))); }

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

std::string upperCopy(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = upper(c);
    return r;
}

// Characters a DOS name may hold, beyond letters and digits. Blanks, dots,
// path separators, wildcards and the rest are refused, so a typed name can
// never leave its directory.
bool nameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("$%'-_@~`!(){}^#&").find(c) != std::string_view::npos;
}

bool validBase(std::string_view base, size_t maxLen) {
    if (base.empty() || base.size() > maxLen) return false;
    return std::all_of(base.begin(), base.end(), nameChar);
}

bool validExt(std::string_view ext) {
    return ext.empty() || (ext[0] == '.' && ext.size() >= 2 && validBase(ext.substr(1), 3));
}

// Splits "A:NAME" into the drive letter (0 for the current directory) and
// the base name.
char splitDrive(std::string_view& name) {
    if (name.size() >= 2 && name[1] == ':') {
        char d = upper(name[0]);
        if (d == 'A' || d == 'B') {
            name.remove_prefix(2);
            return d;
        }
    }
    return 0;
}

// DOS names ignore case: an existing file that differs only in case is the
// same file. Without one, the name as given.
fs::path locate(const fs::path& dir, const std::string& file) {
    fs::path exact = dir / file;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    std::vector<std::string> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (sameNoCase(n, file)) found.push_back(n);
    }
    if (found.empty()) return exact;
    std::sort(found.begin(), found.end());
    return dir / found.front();
}

bool globMatch(std::string_view pat, std::string_view s) {
    // Iterative * and ? match with one backtrack point.
    size_t p = 0, i = 0, star = std::string_view::npos, mark = 0;
    while (i < s.size()) {
        if (p < pat.size() && (pat[p] == '?' || upper(pat[p]) == upper(s[i]))) {
            ++p; ++i;
        } else if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = i;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

void writeAll(OpenFile& f, std::string_view data) {
    if (f.buffered) {
        f.out += data;
        return;
    }
    while (!data.empty()) {
        ssize_t n = ::write(f.fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(f.path.string(), errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
}

std::string quoted(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    for (char c : text) s += (c == '"') ? '\'' : c;
    s += '"';
    return s;
}

}  // namespace

// ---- Field ---------------------------------------------------------------

Field::Field(std::string_view text) : text_(quoted(text)) {}

// ---- DataFile ------------------------------------------------------------

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        close();
        f_ = std::move(other.f_);
    }
    return *this;
}

DataFile::~DataFile() { close(); }

bool DataFile::isOpen() const { return f_ && f_->live; }

const std::string& DataFile::name() const {
    static const std::string none;
    return f_ ? f_->name : none;
}

void DataFile::close() noexcept {
    if (f_) f_->close();
}

detail::OpenFile& DataFile::use(FileMode want) {
    if (!isOpen())
        throw PlatformError(Fault::NotOpen, (f_ ? f_->name : std::string("file")) + ": not open");
    bool reading = f_->mode == FileMode::Read;
    if (reading != (want == FileMode::Read))
        throw PlatformError(Fault::WrongMode, f_->name + ": " + (reading ? "open for reading" : "open for writing"));
    return *f_;
}

void DataFile::writeRecord(std::initializer_list<Field> fields) {
    writeRecord(std::vector<Field>(fields));
}

void DataFile::writeRecord(const std::vector<Field>& fields) {
    OpenFile& f = use(FileMode::Write);
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += fields[i].text();
    }
    line += "\r\n";
    writeAll(f, line);  // one write per record, so a full disk shows at the record that failed
}

namespace {

// Next byte without taking it; -1 at the end of the file.
int peek(OpenFile& f) {
    while (f.pos >= f.buf.size()) {
        if (f.atEnd) return -1;
        char chunk[4096];
        ssize_t n = ::read(f.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(f.path.string(), errno);
        }
        if (n == 0) {
            f.atEnd = true;
            return -1;
        }
        f.buf.assign(chunk, static_cast<size_t>(n));
        f.pos = 0;
    }
    return static_cast<unsigned char>(f.buf[f.pos]);
}

int get(OpenFile& f) {
    int c = peek(f);
    if (c >= 0) ++f.pos;
    return c;
}

bool isLineEnd(int c) { return c == '\r' || c == '\n'; }

// Takes the comma or the line end (CR LF, CR or LF) that ends a field.
void takeDelimiter(OpenFile& f) {
    int c = get(f);
    if (c == ',') {
        f.midLine = true;
        return;
    }
    f.midLine = false;
    if (c == '\r' && peek(f) == '\n') get(f);
}

// Skips what may stand before a field: blanks, and line ends unless a comma
// has just been passed (then a line end closes an empty last field).
void skipLead(OpenFile& f) {
    for (int c = peek(f); c == ' ' || (!f.midLine && isLineEnd(c)); c = peek(f)) get(f);
}

}  // namespace

bool DataFile::eof() {
    OpenFile& f = use(FileMode::Read);
    skipLead(f);
    return peek(f) < 0;
}

DataFile::RawField DataFile::readRaw() {
    OpenFile& f = use(FileMode::Read);
    skipLead(f);
    if (peek(f) < 0)
        throw PlatformError(Fault::PastEnd, f.name + ": input past end of file");
    RawField field;
    std::string& text = field.text;
    if (peek(f) == '"') {
        field.quoted = true;
        get(f);
        for (int c = get(f); c >= 0 && c != '"'; c = get(f)) text += static_cast<char>(c);
        // Anything between the closing quote and the delimiter is dropped.
        for (int c = peek(f); c >= 0 && c != ',' && !isLineEnd(c); c = peek(f)) get(f);
    } else {
        for (int c = peek(f); c >= 0 && c != ',' && !isLineEnd(c); c = peek(f)) text += static_cast<char>(get(f));
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    takeDelimiter(f);
    return field;
}

std::string DataFile::readText() { return readRaw().text; }

// ---- FileSystem ----------------------------------------------------------

FileSystem::FileSystem(fs::path currentDir) : current_(std::move(currentDir)) {}

FileSystem::~FileSystem() { closeAll(); }

void FileSystem::setDrive(char letter, fs::path dir) {
    switch (upper(letter)) {
    case 'A': driveA_ = std::move(dir); break;
    case 'B': driveB_ = std::move(dir); break;
    default: break;
    }
}

bool FileSystem::validName(std::string_view name) {
    splitDrive(name);
    return validBase(name, 8);
}

fs::path FileSystem::directoryFor(char drive) const {
    if (!drive) return current_;
    const fs::path& dir = drive == 'A' ? driveA_ : driveB_;
    std::string label = std::string(1, drive) + ":";
    if (dir.empty()) throw PlatformError(Fault::NotReady, "drive " + label + " is not mapped");
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        throw PlatformError(Fault::NotReady, "drive " + label + " (" + dir.string() + "): " +
                                              (ec ? ec.message() : std::string("not a directory")));
    return dir;
}

fs::path FileSystem::resolve(std::string_view name, std::string_view ext) {
    std::string shown = std::string(name) + std::string(ext);
    std::string_view base = name;
    char drive = splitDrive(base);
    if (!validBase(base, 8) || !validExt(ext)) throw PlatformError(Fault::BadName, "bad file name: " + shown);
    return locate(directoryFor(drive), std::string(base) + std::string(ext));
}

DataFile FileSystem::open(std::string_view name, std::string_view ext, FileMode mode) {
    return openAt(resolve(name, ext), std::string(name) + std::string(ext), mode);
}

DataFile FileSystem::openPath(const fs::path& path) { return openAt(path, path.string(), FileMode::Read); }

DataFile FileSystem::openAt(const fs::path& named, const std::string& shown, FileMode mode) {
    const fs::path path = followPermittedLinks(named, shown);
    // A link that appeared since then is not followed.
    int flags = O_CLOEXEC | O_NOFOLLOW;
    switch (mode) {
    // Without waiting: a FIFO planted under the name would hold the open.
    case FileMode::Read: flags |= O_RDONLY | O_NONBLOCK; break;
    case FileMode::Write: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    }
    int fd;
    do fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT && mode == FileMode::Read) throw PlatformError(Fault::NotFound, reason(path.string(), ENOENT));
        if (errno == ELOOP) throw PlatformError(Fault::BadName, shown + ": a link that may not be followed");
        // A file this user may not read is refused as one he may not write.
        if (mode == FileMode::Read && (errno == EACCES || errno == EPERM))
            throw PlatformError(Fault::BadName, reason(shown + " may not be read", errno));
        fail(path.string(), errno);
    }
    if (mode == FileMode::Read) {
        // Reading a directory would fail only at the first record, and a
        // FIFO or device would wait for its writer.
        if (const char* what = notPlain(fd)) {
            ::close(fd);
            throw PlatformError(Fault::BadName, shown + what);
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    // Errors name the file as the user named it.
    return track(fd, mode, shown, named);
}

namespace {

// The kernel's protected-symlinks rule: in a sticky directory that anyone
// may write, a link is followed only when it belongs to the follower or to
// the directory's owner; anywhere else, always.
bool mayFollow(const struct stat& link, const fs::path& dir) {
    if (link.st_uid == ::geteuid()) return true;
    struct stat d {};
    if (::stat(dir.c_str(), &d) != 0) return false;
    const bool shared = (d.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == d.st_uid;
}

fs::path directoryOf(const fs::path& p) {
    fs::path dir = p.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

bool permissionRefused(int e) { return e == EACCES || e == EPERM || e == EROFS; }

// The rest of an open file.
std::string readAll(int fd, const fs::path& path) {
    std::string bytes;
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(path.string(), errno);
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
}

// The lock every update of a data file holds while it reads and replaces
// the file, so no two sessions replace it from the same old content.
class UpdateLock {
public:
    // The file the path stands for, open for reading under the lock; none
    // when there is no file yet. The lock is on the file, not the name: a
    // file replaced while the lock was awaited is opened again.
    UpdateLock(const fs::path& path, const std::string& shown) {
        for (;;) {
            do fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            while (fd_ < 0 && errno == EINTR);
            if (fd_ < 0) {
                if (errno == ENOENT) return;
                if (errno == ELOOP) throw PlatformError(Fault::BadName, shown + ": a link that may not be followed");
                if (permissionRefused(errno))
                    throw PlatformError(Fault::BadName, reason(shown + " may not be read", errno));
                fail(path.string(), errno);
            }
            if (const char* what = notPlain(fd_)) {
                close();
                throw PlatformError(Fault::BadName, shown + what);
            }
            int r;
            do r = ::flock(fd_, LOCK_EX);
            while (r != 0 && errno == EINTR);
            // A file system without locks still gets its updates.
            if (r != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL) {
                const int e = errno;
                close();
                fail(path.string(), e);
            }
            struct stat held {}, named {};
            if (::fstat(fd_, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino)
                return;
            close();
        }
    }
    ~UpdateLock() { close(); }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    int fd() const { return fd_; }

private:
    void close() noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

}  // namespace

fs::path followPermittedLinks(fs::path path, const std::string& shown) {
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (links == 8) throw PlatformError(Fault::BadName, shown + ": too many links");
        const fs::path dir = directoryOf(path);
        if (!mayFollow(st, dir)) throw PlatformError(Fault::BadName, shown + ": a link of another user");
        std::error_code ec;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) fail(path.string(), ec.value());
        path = (to.is_absolute() ? to : dir / to).lexically_normal();
    }
}

int openUserFileToAppend(const fs::path& named, const std::string& shown) {
    const fs::path path = followPermittedLinks(named, shown);
    // Judged before it is opened: opening a device may already act.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw PlatformError(Fault::BadName, shown + (S_ISDIR(st.st_mode) ? " is a directory" : " is not a plain file"));
    // Without waiting: a FIFO put there meanwhile would hold the open.
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ELOOP) throw PlatformError(Fault::BadName, shown + ": a link that may not be followed");
        fail(path.string(), errno);
    }
    // What was opened, not what the name held before: a file another user
    // made there meanwhile is refused too.
    const char* refused = notPlain(fd);
    if (!refused && ::fstat(fd, &st) == 0 && FileReplacement::refusal(st, path) != 0)
        refused = ": a file of another user in a shared directory";
    if (refused) {
        ::close(fd);
        throw PlatformError(Fault::BadName, shown + refused);
    }
    return fd;
}

void FileSystem::checkWritable(std::string_view name, std::string_view ext) {
    writablePath(name, ext);
}

fs::path FileSystem::writablePath(std::string_view name, std::string_view ext) {
    const std::string shown = std::string(name) + std::string(ext);
    fs::path path = followPermittedLinks(resolve(name, ext), shown);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return path;  // made by the replacement
    if (S_ISDIR(st.st_mode)) throw PlatformError(Fault::BadName, shown + " is a directory");
    if (!S_ISREG(st.st_mode)) throw PlatformError(Fault::BadName, shown + " is not a plain file");
    if (FileReplacement::refusal(path) != 0)
        throw PlatformError(Fault::BadName, shown + ": a file of another user in a shared directory");
    // Updates read the file first; creating over it must not lose it either.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0 && permissionRefused(errno))
        throw PlatformError(Fault::BadName, reason(shown + " may not be read", errno));
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && permissionRefused(errno))
        throw PlatformError(Fault::BadName, reason(shown + " may not be written", errno));
    return path;
}

DataFile FileSystem::track(int fd, FileMode mode, std::string shown, fs::path path) {
    auto f = std::make_shared<detail::OpenFile>();
    f->fd = fd;
    f->mode = mode == FileMode::Read ? FileMode::Read : FileMode::Write;
    f->name = std::move(shown);
    f->path = std::move(path);
    // Forget files that are gone, so the list stays as long as what is open.
    std::erase_if(open_, [](const std::weak_ptr<detail::OpenFile>& w) {
        auto p = w.lock();
        return !p || !p->live;
    });
    open_.push_back(f);
    return DataFile(std::move(f));
}

void FileSystem::replaceFile(std::string_view name, std::string_view ext,
                             const std::function<void(DataFile&)>& write) {
    replaceWith(writablePath(name, ext), std::string(name) + std::string(ext), {}, write);
}

void FileSystem::appendFile(std::string_view name, std::string_view ext,
                            const std::function<void(DataFile&)>& write) {
    const std::string shown = std::string(name) + std::string(ext);
    const fs::path target = writablePath(name, ext);
    const UpdateLock lock(target, shown);
    std::string bytes = lock.fd() >= 0 ? readAll(lock.fd(), target) : std::string();
    // A last line without its line end would run into the first record added.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    replaceWith(target, shown, std::move(bytes), write);
}

void FileSystem::updateFile(std::string_view name, std::string_view ext,
                            const std::function<void(DataFile& in, DataFile& out)>& rewrite) {
    const std::string shown = std::string(name) + std::string(ext);
    const fs::path target = writablePath(name, ext);
    const UpdateLock lock(target, shown);
    if (lock.fd() < 0) throw PlatformError(Fault::NotFound, reason(target.string(), ENOENT));
    // A descriptor of its own, so closing the records keeps the lock.
    const int fd = ::fcntl(lock.fd(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) fail(target.string(), errno);
    DataFile in = track(fd, FileMode::Read, shown, target);
    replaceWith(target, shown, {}, [&](DataFile& out) { rewrite(in, out); });
}

void FileSystem::replaceWith(const fs::path& target, const std::string& shown, std::string start,
                             const std::function<void(DataFile&)>& write) {
    try {
        FileReplacement file(target);
        std::string bytes;
        {
            // The records gather in memory: the file gets them in one write.
            DataFile f = track(-1, FileMode::Write, shown, file.temporary());
            f.f_->buffered = true;
            f.f_->out = std::move(start);
            write(f);
            if (!f.isOpen()) throw PlatformError(Fault::NotOpen, shown + ": closed while it was written");
            bytes = std::move(f.f_->out);
        }
        file.write(bytes);
        file.commit();
    } catch (const FileReplacement::Error& e) {
        const std::string what = target.string() + " (" + FileReplacement::stepName(e.step()) + ")";
        // A directory in the way, or a file or directory this user may not write.
        if (permissionRefused(e.error()) || e.error() == EISDIR)
            throw PlatformError(Fault::BadName, reason(what, e.error()));
        fail(what, e.error());
    }
}

bool FileSystem::exists(std::string_view name, std::string_view ext) {
    fs::path path = resolve(name, ext);
    std::error_code ec;
    return fs::exists(path, ec);
}

void FileSystem::remove(std::string_view name, std::string_view ext) {
    fs::path path = resolve(name, ext);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) throw PlatformError(Fault::NotFound, reason(path.string(), ENOENT));
        fail(path.string(), errno);
    }
}

void FileSystem::rename(std::string_view from, std::string_view fromExt,
                        std::string_view to, std::string_view toExt) {
    fs::path src = resolve(from, fromExt);
    std::string target(to);
    std::string_view fromBase = from;
    char fromDrive = splitDrive(fromBase);
    std::string_view toBase = to;
    if (!splitDrive(toBase) && fromDrive) target = std::string(1, fromDrive) + ":" + target;
    fs::path dst = resolve(target, toExt);
    if (::rename(src.c_str(), dst.c_str()) != 0) {
        if (errno == ENOENT) throw PlatformError(Fault::NotFound, reason(src.string(), ENOENT));
        fail(src.string() + " -> " + dst.string(), errno);
    }
}

std::vector<DirEntry> FileSystem::list(std::string_view pattern) {
    char drive = splitDrive(pattern);
    std::string shown(pattern);
    if (pattern.empty() || pattern.find_first_of("/\\:") != std::string_view::npos)
        throw PlatformError(Fault::BadName, "bad file name: " + shown);
    fs::path dir = directoryFor(drive);
    std::vector<DirEntry> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) fail(dir.string(), ec.value());
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) fail(dir.string(), ec.value());
        std::string n = it->path().filename().string();
        if (!globMatch(pattern, n)) continue;
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        out.push_back(DirEntry{n, static_cast<std::uintmax_t>(st.st_size), st.st_mtime});
    }
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        std::string ua = upperCopy(a.name), ub = upperCopy(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    });
    return out;
}

void FileSystem::closeAll() noexcept {
    for (auto& w : open_)
        if (auto f = w.lock()) f->close();
    open_.clear();
}

}  // namespace pw
