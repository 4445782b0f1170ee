#include "platform/printing/pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/files/replace_file.h"
#include "platform/printing/command.h"
#include "platform/process/signals.h"

namespace pw {

namespace {

// A file in memory for the writer's output, read back from its start.
int memoryFile(const char* name) {
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error(std::string("document writer: ") + std::strerror(errno));
    return fd;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

void writeDocument(int records, DocumentKind kind, Paper paper, const std::string& writer, FileReplacement& file,
                   int kept) {
    Fd out{memoryFile("document")}, err{memoryFile("document-errors")};
    if (lseek(records, 0, SEEK_SET) != 0)
        throw std::runtime_error(std::string("document writer: ") + std::strerror(errno));
    // Started as the printer starts a command: its input, output and
    // errors ours to give, SIGPIPE at its default, nothing blocked.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, records, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd, 2);
    if (kept >= 0) posix_spawn_file_actions_adddup2(&actions, kept, 3);
    spawnWithDefaultSignals(attr);
    std::string paperArg = paper == Paper::A4 ? "--paper=a4" : "--paper=letter";
    std::string formatArg = kind == DocumentKind::Workbook ? "--format=xlsx" : "--format=pdf";
    std::string keptArg = "--kept=3";
    std::string program = writer;
    char* argv[] = {program.data(), paperArg.data(), formatArg.data(), kept >= 0 ? keptArg.data() : nullptr, nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::runtime_error("document writer " + writer + ": " + std::strerror(rc));
    // A long run takes the writer a while: a termination ends it and us,
    // a stop is followed meanwhile.
    int status = 0;
    while (!reapWithin(pid, 1L << 30, status)) {
        if (const int sig = terminationSignal()) {
            ::kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            throw Terminate{sig};
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string why = firstLine(err.fd);
        if (why.empty())
            why = WIFSIGNALED(status) ? std::string("killed by signal ") + strsignal(WTERMSIG(status))
                                      : "exit status " + std::to_string(WEXITSTATUS(status));
        throw std::runtime_error("document writer " + writer + ": " + why);
    }
    // Copied across a block at a time: the calculator's memory stays what
    // it is however long the document grows.
    char block[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(out.fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error(std::string("document writer: ") + std::strerror(errno));
        if (n == 0) break;
        if (at == 0) {
            const std::string_view head(block, static_cast<size_t>(n));
            const bool ok = kind == DocumentKind::Pdf ? head.substr(0, 5) == "%PDF-"
                                                      : head.substr(0, 4) == std::string_view("PK\3\4", 4);
            if (!ok) break;
        }
        file.write(std::string_view(block, static_cast<size_t>(n)));
        at += n;
    }
    if (at == 0) throw std::runtime_error("document writer " + writer + " wrote no document");
}

}  // namespace pw
