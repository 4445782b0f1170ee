#pragma once
// Another user sharing a directory, for tests run as root (as in CI): files
// and links are made by root and handed to nobody (65534); code can be run
// as nobody in a child process. Without root the tests that need this skip.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace pw::test {

inline constexpr uid_t kNobody = 65534;

inline bool canActAsOthers() { return ::geteuid() == 0; }

// The file or link itself, not what a link points to.
inline void handToNobody(const std::filesystem::path& p) {
    if (::lchown(p.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "cannot give " << p << " to nobody";
}

// A sticky directory anyone may write, as /tmp is, inside `parent` (which
// is opened to everyone so that nobody reaches it).
inline std::filesystem::path sharedDir(const std::filesystem::path& parent) {
    ::chmod(parent.c_str(), 0755);
    const auto dir = parent / "shared";
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), 01777);
    return dir;
}

// `run` in a child process as nobody; its result is the child's exit
// status (-1 when the child did not end normally).
inline int asNobody(const std::function<int()>& run) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            _exit(100);
        _exit(run());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace pw::test
