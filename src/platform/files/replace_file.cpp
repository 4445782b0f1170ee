#include "platform/files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pw {

namespace {

#ifdef PENNYWIT_FAULT_HOOK
FileReplacement::Hook& hook() {
    static FileReplacement::Hook h;
    return h;
}

bool tmpfileUnavailable() {
    static const bool off = std::getenv("PENNYWIT_TEST_NO_TMPFILE") != nullptr;
    return off;
}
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
    struct stat old{};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail(Step::Create, EISDIR);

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
        fd_ = createNamed();
        if (fd_ < 0) fail(Step::Create, errno);
    } else {
        temp_ = directoryOf(target_) / hiddenName(name);  // the name it is to get
    }
    tempName_ = temp_.filename().string();

    if (exists && S_ISREG(old.st_mode)) {
        // Owner and group first: a change of owner clears the set-id bits.
        // Where this process may not give them (EPERM), the group alone, or
        // neither: the new file then stays this user's.
        const bool foreign = old.st_uid != ::geteuid() || old.st_gid != ::getegid();
        if (foreign && ::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0) {
        }
        if (::fchmod(fd_, old.st_mode & 07777) != 0) fail(Step::Create, errno);
    }
}

// O_EXCL under a fresh name: never opens what someone else made.
int FileReplacement::createNamed() {
    const std::string base = target_.filename().string();
    struct stat old{};
    const mode_t createMode = ::stat(target_.c_str(), &old) == 0 ? 0600 : 0666;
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
