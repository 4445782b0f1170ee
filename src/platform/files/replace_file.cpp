#include "platform/files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pw {

namespace {

#ifdef PENNYWIT_FAULT_HOOK
FileReplacement::Hook& hook() {
    static FileReplacement::Hook h;
    return h;
}

bool& namedOnly() {
    static bool on = false;
    return on;
}
bool tmpfileUnavailable() { return namedOnly(); }
#else
constexpr bool tmpfileUnavailable() { return false; }
#endif

using Step = FileReplacement::Step;

constexpr std::string_view kMarker = ".new-";
constexpr size_t kRandomChars = 16;

std::filesystem::path directoryOf(const std::filesystem::path& p) {
    auto dir = p.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

bool alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Hidden, beside the target, and not to be guessed by whoever shares the
// directory.
std::string hiddenName(const std::string& target) {
    static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    unsigned char bytes[kRandomChars];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < sizeof bytes) {
        // No kernel randomness: O_EXCL still refuses a planted name.
        const unsigned long mix = static_cast<unsigned long>(::getpid()) * 2654435761UL ^
                                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&got));
        for (size_t k = got; k < sizeof bytes; ++k) bytes[k] = static_cast<unsigned char>(mix >> (k % 8 * 8));
    }
    std::string name = "." + target + std::string(kMarker);
    for (unsigned char b : bytes) name += kChars[b % (sizeof kChars - 1)];
    return name;
}

}  // namespace

const char* FileReplacement::stepName(Step step) {
    switch (step) {
        case Step::Create: return "create";
        case Step::Write: return "write";
        case Step::Flush: return "flush";
        case Step::Rename: return "rename";
        case Step::FlushDir: return "flush directory";
    }
    return "?";
}

#ifdef PENNYWIT_FAULT_HOOK
void FileReplacement::setHook(Hook h) { hook() = std::move(h); }
void FileReplacement::setNamedOnly(bool on) { namedOnly() = on; }
#endif

bool FileReplacement::isLeftoverOf(std::string_view entry, std::string_view target) {
    if (entry.size() < target.size() + 1 || entry[0] != '.' || entry.substr(1, target.size()) != target) return false;
    const std::string_view rest = entry.substr(1 + target.size());
    if (rest == ".new") return true;  // the fixed name of earlier versions
    if (rest.size() != kMarker.size() + kRandomChars || rest.substr(0, kMarker.size()) != kMarker) return false;
    for (char c : rest.substr(kMarker.size()))
        if (!alnum(c)) return false;
    return true;
}

// The test hook first: it may fail the step, throw or stop the process.
void FileReplacement::step([[maybe_unused]] Step s) {
#ifdef PENNYWIT_FAULT_HOOK
    if (hook())
        if (int e = hook()(s)) fail(s, e);
#endif
}

FileReplacement::FileReplacement(std::filesystem::path target) : target_(std::move(target)) {
    step(Step::Create);
    const std::string name = target_.filename().string();
    if (name.empty()) fail(Step::Create, EISDIR);
    // The name itself, never what a link points to: a link is replaced, not
    // written through, and nothing of its target is copied.
    struct stat old{};
    const bool exists = ::lstat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail(Step::Create, EISDIR);
    if (const int e = refusal(target_)) fail(Step::Create, e);

    // Every later step works relative to this descriptor, so the directory
    // cannot be swapped under the replacement.
    do dir_ = ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (dir_ < 0 && errno == EINTR);
    if (dir_ < 0) fail(Step::Create, errno);
    removeLeftovers();

    const mode_t createMode = exists ? 0600 : 0666;  // a new target gets what the umask leaves
    if (tmpfileUnavailable()) {
        fd_ = -1;
        errno = EOPNOTSUPP;
    } else {
        do fd_ = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
        while (fd_ < 0 && errno == EINTR);
    }
    if (fd_ >= 0) {
        // Linked in through /proc at the end; without /proc the file could
        // never get a name, so it is given up for a named one at once.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::access(self.c_str(), F_OK) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        fail(Step::Create, errno);
    }
    if (fd_ < 0) {
        fd_ = createNamed(createMode);
        if (fd_ < 0) fail(Step::Create, errno);
    } else {
        temp_ = directoryOf(target_) / hiddenName(name);  // the name it is to get
    }
    tempName_ = temp_.filename().string();

    if (exists && S_ISREG(old.st_mode)) carryOver(old);
}

int FileReplacement::refusal(const std::filesystem::path& target) {
    struct stat st{};
    return ::lstat(target.c_str(), &st) == 0 ? refusal(st, target) : 0;
}

int FileReplacement::refusal(const struct stat& file, const std::filesystem::path& target) {
    if (file.st_uid == ::geteuid()) return 0;
    struct stat dir{};
    if (::stat(directoryOf(target).c_str(), &dir) != 0) return 0;  // the creation says why
    return (dir.st_mode & S_ISVTX) ? EACCES : 0;
}

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The names of a file's extended attributes, not following a link.
std::vector<std::string> attributeNames(const std::filesystem::path& p) {
    std::vector<std::string> names;
    for (;;) {
        const ssize_t size = ::llistxattr(p.c_str(), nullptr, 0);
        if (size <= 0) return names;
        std::string list(static_cast<size_t>(size), '\0');
        const ssize_t got = ::llistxattr(p.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got <= 0) return names;
        list.resize(static_cast<size_t>(got));
        for (size_t at = 0; at < list.size();) {
            const size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end == std::string::npos ? list.size() : end + 1;
        }
        return names;
    }
}

bool attributeValue(const std::filesystem::path& p, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(p.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(p.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return false;
        value.resize(static_cast<size_t>(got));
        return true;
    }
}

// An access ACL as the kernel stores it: a 4-byte version, then entries of
// tag (16 bits), permissions (16 bits) and id (32 bits). The owning group's
// entry loses its permissions.
void clearOwningGroup(std::string& acl) {
    constexpr uint16_t kGroupObj = 0x04;
    for (size_t at = 4; at + 8 <= acl.size(); at += 8) {
        uint16_t tag;
        std::memcpy(&tag, acl.data() + at, sizeof tag);
        if (tag == kGroupObj) std::memset(acl.data() + at + 2, 0, 2);
    }
}

}  // namespace

// What the old file's user chose for it: its group and permissions, its
// ACL and extended attributes. Never its owner: a file of another user's
// would hand him what this user writes.
void FileReplacement::carryOver(const struct stat& old) {
    // Set-id bits are the owner's to give: not carried onto a file of this user's.
    mode_t mode = old.st_mode & (old.st_uid == ::geteuid() ? 07777 : 01777);
    struct stat now{};
    if (::fstat(fd_, &now) != 0) fail(Step::Create, errno);
    bool groupKept = now.st_gid == old.st_gid || ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) == 0;
    // Where the group cannot be kept, the file's own group would get the old
    // group's rights: it gets none.
    if (!groupKept) mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
    const std::vector<std::string> names = attributeNames(target_);
    // An ACL inherited from the directory is not the old file's.
    if (std::find(names.begin(), names.end(), kAccessAcl) == names.end()) ::fremovexattr(fd_, kAccessAcl);
    if (::fchmod(fd_, mode) != 0) fail(Step::Create, errno);
    for (const std::string& name : names) {
        std::string value;
        if (!attributeValue(target_, name, value)) continue;
        const bool acl = name == kAccessAcl;
        if (acl && !groupKept) clearOwningGroup(value);
        if (::fsetxattr(fd_, name.c_str(), value.data(), value.size(), 0) == 0) continue;
        // Without its ACL the file would be open to whom it was closed to.
        if (acl) fail(Step::Create, errno);
        // Attributes only a privileged process may set (security., trusted.)
        // stay behind.
    }
}

// O_EXCL under a fresh name: never opens what someone else made.
int FileReplacement::createNamed(mode_t createMode) {
    const std::string base = target_.filename().string();
    for (int tries = 0; tries < 100; ++tries) {
        temp_ = directoryOf(target_) / hiddenName(base);
        const std::string name = temp_.filename().string();
        int fd;
        do fd = ::openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            named_ = true;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The nameless file gets its hidden name just before the rename.
void FileReplacement::linkIn() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const std::string base = target_.filename().string();
    for (int tries = 0; tries < 100; ++tries) {
        if (tries > 0) {
            temp_ = directoryOf(target_) / hiddenName(base);
            tempName_ = temp_.filename().string();
        }
        if (::linkat(AT_FDCWD, self.c_str(), dir_, tempName_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named_ = true;
            return;
        }
        if (errno != EEXIST) fail(Step::Rename, errno);
    }
    fail(Step::Rename, EEXIST);
}

// Hidden files a killed replacement of this target left: only plain files
// of this user's own, judged without following or opening anything.
void FileReplacement::removeLeftovers() noexcept {
    const int fd = ::fcntl(dir_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    const std::string base = target_.filename().string();
    while (const dirent* e = ::readdir(d)) {
        if (!isLeftoverOf(e->d_name, base)) continue;
        struct stat st{};
        if (::fstatat(dir_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1) ::unlinkat(dir_, e->d_name, 0);
    }
    ::closedir(d);
}

FileReplacement::~FileReplacement() {
    removeTemporary();
    if (dir_ >= 0) ::close(dir_);
}

void FileReplacement::removeTemporary() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (named_ && !committed_) {
        ::unlinkat(dir_, tempName_.c_str(), 0);
        named_ = false;
    }
}

void FileReplacement::fail(Step step, int error) {
    removeTemporary();
    throw Error(step, error, target_.string() + ": " + stepName(step) + ": " + std::strerror(error));
}

void FileReplacement::write(std::string_view bytes) {
    step(Step::Write);
    if (fd_ < 0) fail(Step::Write, EBADF);
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(Step::Write, errno);
        if (n == 0) fail(Step::Write, ENOSPC);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void FileReplacement::commit() {
    step(Step::Flush);
    if (fd_ < 0) fail(Step::Flush, EBADF);
    // Full devices may report themselves only here.
    if (::fsync(fd_) != 0) fail(Step::Flush, errno);

    step(Step::Rename);
    if (!named_) linkIn();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(Step::Rename, errno);
    const std::string name = target_.filename().string();
    if (::renameat(dir_, tempName_.c_str(), dir_, name.c_str()) != 0) fail(Step::Rename, errno);
    committed_ = true;
    named_ = false;

    // The new name is only durable once the directory is on disk too. The
    // file is in place whatever happens now; a failure is still reported.
    step(Step::FlushDir);
    // Some file systems cannot flush a directory; they say so with EINVAL.
    if (::fsync(dir_) != 0 && errno != EINVAL) fail(Step::FlushDir, errno);
}

}  // namespace pw
