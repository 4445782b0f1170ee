#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pw {

namespace {

FileReplacement::Hook& hook() {
    static FileReplacement::Hook h;
    return h;
}

using Step = FileReplacement::Step;

std::filesystem::path directoryOf(const std::filesystem::path& p) {
    auto dir = p.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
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

void FileReplacement::setHook(Hook h) { hook() = std::move(h); }

// Zero to go on, or the errno the test hook wants this step to fail with.
int FileReplacement::injected(Step step) const {
    if (hook_) return hook_(step);
    return hook() ? hook()(step) : 0;
}

FileReplacement::FileReplacement(std::filesystem::path target, Hook h)
    : target_(std::move(target)), hook_(std::move(h)) {
    if (int e = injected(Step::Create)) fail(Step::Create, e);
    struct stat old{};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail(Step::Create, EISDIR);

    // Hidden, beside the target, so the rename stays on one file system.
    temp_ = directoryOf(target_) / ("." + target_.filename().string() + ".new");
    do fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        const int e = errno;
        temp_.clear();
        fail(Step::Create, e);
    }
    // The new file keeps the permissions the user gave the old one.
    if (exists && S_ISREG(old.st_mode)) (void)::fchmod(fd_, old.st_mode & 07777);
}

FileReplacement::~FileReplacement() { removeTemporary(); }

void FileReplacement::removeTemporary() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!committed_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void FileReplacement::fail(Step step, int error) {
    removeTemporary();
    throw Error(step, error, target_.string() + ": " + stepName(step) + ": " + std::strerror(error));
}

void FileReplacement::write(std::string_view bytes) {
    if (int e = injected(Step::Write)) fail(Step::Write, e);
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
    if (int e = injected(Step::Flush)) fail(Step::Flush, e);
    if (fd_ < 0) fail(Step::Flush, EBADF);
    // Full devices may report themselves only here.
    if (::fsync(fd_) != 0) fail(Step::Flush, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(Step::Flush, errno);

    if (int e = injected(Step::Rename)) fail(Step::Rename, e);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(Step::Rename, errno);
    committed_ = true;
    temp_.clear();

    // The new name is only durable once the directory is on disk too. The
    // file is in place whatever happens now; a failure is still reported.
    if (int e = injected(Step::FlushDir)) fail(Step::FlushDir, e);
    const int dir = ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) fail(Step::FlushDir, errno);
    // Some file systems cannot flush a directory; they say so with EINVAL.
    const int rc = ::fsync(dir);
    const int e = errno;
    ::close(dir);
    if (rc != 0 && e != EINVAL) fail(Step::FlushDir, e);
}

}  // namespace pw
